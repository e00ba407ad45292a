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
    CPuzzleEntity* GetGrabbedPiece() const;
    float GetMaxOrder() const;
    // Takes the piece and its group to the top; the grab point becomes its hot spot.
    void Grab(CPuzzleEntity* piece);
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
    void GrabTop(bool turn);
    void Drop();
    // The piece and every piece joined to it, through others too.
    static std::vector<CPuzzleEntity*> GroupOf(CPuzzleEntity* piece);
    // The group of a piece let go across keepClear moves out below it (or
    // right of it, near the screen's foot).
    void MoveGroupOffKeepClear(CPuzzleEntity* piece);
};

}  // namespace OrbinFramework
