// The puzzle's playing field: its pieces, the mouse (drag with the left
// button, drag and turn with the right), and the report to its screen 3 s
// after the last join. Draws nothing itself.
#pragma once

#include "framework/entity/CEntity.h"
#include "framework/gui/CTimerListener.h"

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
    // Links grid neighbours, scatters and turns the pieces, orders them.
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

private:
    // One mouse button's press and release of this frame, in the order
    // they came, each at the place where it happened: a slow frame that
    // saw a whole drag still takes the piece pressed and lays it where the
    // button came up. Returns whether the button went up.
    bool FollowButton(int key, bool turn);
    void GrabTop(float x, float y, bool turn);
    // Lets go of the grabbed piece with its grab point at (x, y).
    void Drop(float x, float y);
};

}  // namespace OrbinFramework
