// A gopher: a small animal on its own cell of the island that looks around,
// comes up, eats and ducks back, for ever. It blocks its cell and the cell to
// its left (type GOPHER) and, while the player is not looking at it, moves
// every 60 s to a free place of the island's gopher position list. It has no
// object description; only its body is drawn. Made by the world (AddGopher),
// kept in its gophers list until the world is reset.
#pragma once

#include "world/CObject.h"

#include <string>

namespace OrbinFramework {

class CAnimEntity;
class CTimer;

class CGopherEntity : public CObject {
public:
    static constexpr int kTimerId = 14;
    static constexpr int kMoveEvent = 101;
    static constexpr float kMoveSeconds = 60.0f;

    explicit CGopherEntity(const hgeVector& cell);
    ~CGopherEntity() override;

    // The next activity once the body's animation has stopped.
    void Update(float dt) override;
    // Clears the old cells' marks, then marks the new cell and its left
    // neighbour (only at a facing of 1 or -1).
    void SetCell(const hgeVector& c) override;
    // Appends "gopher" ("x", "y", "scaleX") to the world's "Gopher".
    bool Save(TiXmlElement* parent) override;
    // The "gopher" element itself.
    bool Load(const TiXmlElement* element) override;
    void OnTimer(int timerId, int eventId) override;

    // The members' order rule: rows first, then columns.
    void SetOrderFromCell();
    // Mirrors the body's hot spot along with the scale.
    void SetFacing(float facing);
    float GetFacing() const { return hscale; }
    int GetActivity() const { return activity; }

    void PlaySeek();
    void PlayEat();
    void PlayGetUp();
    void PlayDuckDown();

    // Children owned by the entity manager.
    CAnimEntity* body = nullptr;
    CTimer* moveTimer = nullptr;

private:
    void Play(const char* animationName, bool backwards);
    void MarkCell(int i, int j, int type, bool onlyGopher);
    void MoveToFreePosition();

    int activity;
};

}  // namespace OrbinFramework
