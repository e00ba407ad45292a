#pragma once

#include "framework/entity/CEntity.h"

#include <string>

namespace OrbinFramework {

class CAnimEntity;
class CAnimationEffector;

// One cell of the sprout grid: the seed, the end cell or a path piece
// (straight, corner, stone or shapeless). It turns a quarter turn at a
// time while the sprout has not reached it, grows as the screen advances
// it and draws the sprout inside itself. Owned by the entity manager; the
// game screen reads and writes the public fields directly.
class CPieceEntity : public CEntity {
public:
    enum { SIDE_NORTH = 8, SIDE_SOUTH = 9, SIDE_EAST = 10, SIDE_WEST = 11 };
    enum { ROLE_SEED = 0, ROLE_END = 1, ROLE_PATH = 2 };
    enum { KIND_SHAPELESS = 6, KIND_STONE = 7 };

    CPieceEntity(int pieceRole, int pieceKind);

    void Update(float dt) override;
    void Render() override;

    // A quarter turn clockwise; refused once grown into, while turning, on a
    // stone and on the end cell.
    void Turn(bool animate);
    // Returns the part beyond a full piece.
    float Grow(float amount);
    bool IsUnderCursor() const;
    int GetOppositeExit() const;
    void SwapSides();
    void SetKind(int newKind);
    bool IsCorner() const { return kind >= 2 && kind <= 5 && role == ROLE_PATH; }

    int role;
    int kind;
    int entry = 6;
    int exit = 6;
    std::string bonusKey;
    std::string mainSprite;
    std::string grassSprite;
    // A child; only corner pieces have one.
    CAnimEntity* cornerGrass = nullptr;
    // A child while a turn runs.
    CAnimationEffector* turnEffector = nullptr;
    float growth = 0.0f;
    // Only the end cell has one.
    std::string flowerSprite;

private:
    void OrientCornerGrass();
    void RenderSeed();
    void RenderEnd();
    void RenderPath();
};

}  // namespace OrbinFramework
