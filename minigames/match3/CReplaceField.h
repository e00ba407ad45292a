#pragma once

#include "framework/gui/CTimerListener.h"
#include "minigames/match3/CMatch3Field.h"

#include <vector>

namespace OrbinFramework {

class CItemEntity;
class CTimer;

// The swap rule of match-3: the player swaps two neighbouring pieces; a
// swap that makes a line of three or more of one unit type destroys it, any
// other is undone. Also the move hint, the refill of a board without moves
// and the tutorial hints. Selection and pending swap are kept as grid
// coordinates only, never as pieces, because pieces die between frames.
class CReplaceField : public CMatch3Field, public CTimerListener {
public:
    // Past this many refused draws for one cell, the fill takes the first
    // unit type no line pattern refuses (the rule itself has no bound).
    static constexpr int kFillGuard = 10000;

    CReplaceField(const std::string& fieldName, CFieldListener* fieldListener);
    ~CReplaceField() override;

    void Update(float dt) override;
    bool IsLevelComplete() override;
    void FillField() override;

    void OnCellPressed(int x, int y) override;
    void OnCellReleased(int x, int y) override;
    void OnCellEnter(int x, int y) override;
    void OnCellLeave(int x, int y) override;
    void OnItemMoved(int x, int y) override;
    void OnItemDestroyed(int x, int y) override;
    void OnTimer(int timerId, int eventId) override;

    bool Swap(int x1, int y1, int x2, int y2);
    // True when (x, y) was the selected cell; always restarts the hint timer then.
    bool ClearSelectionAt(int x, int y);
    void DestroyMatches();
    bool FindPossibleMove(int& firstX, int& firstY, int& secondX, int& secondY);
    bool AreAllPiecesIdle() const;
    void StopHintShake();
    void ShowTutorialHints();
    bool IsChestOpen() const;

    // The tiger's walk along its path to the chest.
    void StepTiger();
    // Reserves the empty path cells from (x, y) on; a circular path stops
    // after width x height cells with a warning.
    void ReservePath(int x, int y);
    void ComputePathShapes();
    void ShakeStones();
    // A path trail from the tiger's start; none on a level without a tiger.
    void StartTrail();

    CTimer* trailTimer = nullptr;
    CTimer* hintTimer = nullptr;
    CTimer* reshuffleTimer = nullptr;
    bool reshufflePending = false;
    int selectedX = -1;
    int selectedY = -1;
    int swapX1 = -1;
    int swapY1 = -1;
    int swapX2 = -1;
    int swapY2 = -1;
    int movesOutstanding = 0;
    bool buttonHeld = false;
    bool tigerDone = false;
    // The most refused draws any one cell of a fill needed so far.
    int largestRedraw = 0;

private:
    using PieceTable = std::vector<std::vector<CItemEntity*>>;

    CTimer* MakeTimer(int id, float length, std::initializer_list<std::pair<int, float>> events);
    bool IsHintCandidate(CItemEntity* piece) const;
    bool MakesLine(const PieceTable& copy, int x, int y) const;
    bool Refused(int x, int y, int unitChar) const;
    const SUnitType* FirstUnrefused(int x, int y) const;
    bool Qualifies(int x, int y, int c) const;
    void MarkRun(int x, int y, int dx, int dy, int c);
    bool HasPendingSwap() const;
    void ClearPendingSwap();
    void Reshuffle();
    // Neither on a stone nor the tiger or the chest.
    bool IsLoosePiece(int x, int y) const;
    // The neighbour of (x, y) the path character points at; false for none.
    static bool NextPathCell(char pathChar, int x, int y, int& nx, int& ny);
    void OpenChest(int x, int y);
    void WarnCircularPath();
    bool circleWarned = false;
};

}  // namespace OrbinFramework
