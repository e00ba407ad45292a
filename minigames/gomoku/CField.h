// The gomoku rules and the computer opponent: a square board of two sides,
// five in a row, the winning line and a one-ply negamax over a randomly
// thinned set of candidate cells, scored by five-cell windows. It draws
// nothing; the board entity mirrors every move into it.
#pragma once

#include <utility>
#include <vector>

namespace OrbinFramework {

class CField {
public:
    static constexpr int kPlayer = 0;
    static constexpr int kComputer = 1;
    static constexpr int kEmpty = 2;
    static constexpr int kMaxPly = 20;
    static constexpr int kMaxCandidates = 500;

    explicit CField(int size);
    virtual ~CField();

    bool IsInside(int x, int y) const;
    // False, changing nothing, outside the board or on a taken cell.
    bool SetCell(int x, int y, int side);
    bool IsFull() const;
    // The longest run through (x, y), the cell itself counted as side's.
    int GetLineLength(int x, int y, int side) const;
    bool IsFive(int x, int y, int side) const { return GetLineLength(x, y, side) > 4; }
    // Fills the candidate row of the ply; the count.
    int GenerateMoves(int ply);
    int Evaluate(int side) const;
    // Score for side to move; at ply 0 it sets the best move.
    int AlphaBeta(int side, int depthLeft, int ply, int alpha, int beta);
    // The cells of side's five through (x, y) and its direction 1..4, or 0 and an empty list.
    int FindLine(int side, int x, int y, std::vector<std::pair<int, int>>& list, int direction) const;

    std::vector<std::vector<int>> board;
    int n;
    int bestX = 0;
    int bestY = 0;
    // Plays and takes back in place: a search allocates nothing.
    std::pair<int, int> candidates[kMaxPly][kMaxCandidates] = {};
    int searchDepth = 1;
};

}  // namespace OrbinFramework
