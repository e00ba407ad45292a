// The puzzle's playing field: its pieces, the mouse (drag with the left
// button, drag and turn with the right), and the report to its screen 3 s
// after the last join. Draws nothing itself.
#pragma once

#include "framework/entity/CEntity.h"
#include "framework/gui/CTimerListener.h"
#include "framework/hge/hgeRect.h"

#include <string>
#include <vector>

namespace OrbinFramework {

class CFieldListener;
class CPuzzleEntity;
class CTimer;

class CPuzzleField : public CEntity, public CTimerListener {
public:
    static constexpr int kWinTimerId = 1;
    static constexpr int kWinEvent = 101;
    static constexpr float kWinDelay = 3.0f;

    explicit CPuzzleField(CFieldListener* fieldListener);
    ~CPuzzleField() override;

    void Update(float dt) override;
    void OnTimer(int timerId, int eventId) override;

    CPuzzleEntity* AddPiece(const std::string& textureName, int kx, int ky);
    CPuzzleEntity* FindPiece(int kx, int ky) const;
    // Links grid neighbours, scatters and turns the pieces, orders them. The
    // pieces land whole on the 800 x 600 screen and off both keep-clear boxes.
    void Shuffle();
    bool IsComplete() const;
    void FadeOutAll();
    CPuzzleEntity* GetTopPieceUnderCursor() const;
    // The piece drawn on top at (x, y), or null.
    CPuzzleEntity* GetTopPieceAt(float x, float y) const;
    CPuzzleEntity* GetGrabbedPiece() const;
    float GetMaxOrder() const;
    // Takes the piece and its group to the top; the grab point (x, y)
    // becomes its hot spot.
    void Grab(CPuzzleEntity* piece, float x, float y);
    // After a join: once every piece is joined, aligns the picture and starts the win timer.
    void CheckComplete();

    std::vector<CPuzzleEntity*> pieces;
    CFieldListener* listener;
    CTimer* winTimer = nullptr;
    bool finishing = false;
    // Screen box no piece starts on or is let go on (the Skip button, so
    // that grabbing a piece never presses it and none lies under it);
    // empty: none.
    hgeRect keepClear;
    // The picture of the finished puzzle, kept clear likewise so that it
    // shows at the start; empty: none.
    hgeRect pictureBox;

private:
    // One mouse button's press and release of this frame, in the order
    // they came, each at the place where it happened.
    void FollowButton(int key, bool turn);
    bool GrabTop(float x, float y, bool turn);
    // Lets go of the held piece with its grab point at (x, y).
    void Drop(float x, float y);
    // The piece and every piece joined to it, through others too.
    static std::vector<CPuzzleEntity*> GroupOf(CPuzzleEntity* piece);
    // The button that took the held piece; 0: none held. Only its release
    // lets go, and no other press takes a second piece meanwhile.
    int heldButton = 0;
    // The group of a piece let go across keepClear moves out below it (or
    // right of it, near the screen's foot).
    void MoveGroupOffKeepClear(CPuzzleEntity* piece);
};

}  // namespace OrbinFramework
