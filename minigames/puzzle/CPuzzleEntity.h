// One puzzle piece: a whole texture with its cell in the picture's grid and
// its home, the place of its centre in the finished picture. Pieces that
// have joined keep their home offsets and move as one group.
#pragma once

#include "framework/entity/CEntity.h"
#include "framework/hge/hgeRect.h"

#include <memory>
#include <string>
#include <vector>

class hgeSprite;

namespace OrbinFramework {

class CAnimationEffector;
class CPuzzleField;

class CPuzzleEntity : public CEntity {
public:
    CPuzzleEntity(CPuzzleField* owner, const std::string& textureName, int cellX, int cellY);
    ~CPuzzleEntity() override;

    // JoinNearNeighbour.
    void Update(float dt) override;
    // Joins the first unturned neighbour whose corner lies within 4 px (x and
    // y errors added) of its home distance and returns it, or null. Joining
    // moves nothing: the next move of the group sets it in place.
    CPuzzleEntity* JoinNearNeighbour();
    // Follows the mouse while grabbed, then draws.
    void Render() override;
    // Raises this piece and every lower-ordered piece of its group.
    virtual void SetGroupOrder(float newOrder);

    void SetHome(float hx, float hy);
    void AddNeighbour(CPuzzleEntity* piece);
    void SetGrabbed(bool flag);
    // The box its sprite is drawn in at the absolute transform.
    hgeRect DrawnBox() const;
    // Top-left corner of the box drawn at the absolute transform.
    void GetCorner(float& cx, float& cy) const;
    bool IsUnderCursor() const;
    bool IsUnder(float x, float y) const;
    // Puts the grab point at (x, y), kept 30 px inside the screen's edges,
    // and its group with it.
    void DragTo(float x, float y);
    void Rotate();
    void Join(CPuzzleEntity* piece);
    void MoveGroup();
    void FadeOut();

    bool grabbed = false;
    std::unique_ptr<hgeSprite> sprite;
    int kx;
    int ky;
    float homeX = 0.0f;
    float homeY = 0.0f;
    CAnimationEffector* fadeEffector = nullptr;
    CPuzzleField* field;
    std::vector<CPuzzleEntity*> neighbours;
    std::vector<CPuzzleEntity*> joined;
    bool moved = false;
};

}  // namespace OrbinFramework
