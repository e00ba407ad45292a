/*
 * Keeps the stones in a square array and answers questions about runs of five, for the rules and
 * for the search. AlphaBeta takes its cells from GenerateMoves, tries each stone directly on the
 * board and takes it back, and scores the leaves with Evaluate. Its result at ply 0 is left in
 * bestX and bestY; the caller still has to place the stone with SetCell. The four line directions
 * are numbered 1 to 4 throughout, and the two step tables give their meaning.
 */
#include "minigames/gomoku/CField.h"

#include "platform/os/StdRandom.h"

#include <algorithm>

namespace OrbinFramework {

namespace {

constexpr int kInfinity = 999999;
// Direction d (1..4): the step of its second sense; the first sense is the opposite.
constexpr int kStepX[] = {0, 1, 0, -1, 1};
// Entry 0 is unused, which leaves 0 free to mean no direction. 1 runs along x, 2 along y, 3 along
// the diagonal where x and y change together, 4 along the one where they change oppositely.
constexpr int kStepY[] = {0, 0, 1, -1, -1};

int Other(int side) { return side == 0 ? 1 : 0; }

}  // namespace

CField::CField(int size) : board(size, std::vector<int>(size, kEmpty)), n(size) {}

CField::~CField() = default;

bool CField::IsInside(int x, int y) const { return x >= 0 && y >= 0 && x < n && y < n; }

bool CField::SetCell(int x, int y, int side) {
    if (!IsInside(x, y) || board[x][y] != kEmpty) return false;
    board[x][y] = side;
    return true;
}

bool CField::IsFull() const {
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            if (board[x][y] == kEmpty) return false;
    return true;
}

int CField::GetLineLength(int x, int y, int side) const {
    int longest = 0;
    for (int d = 1; d <= 4; ++d) {
        // The cell itself is counted without reading it, so the test works before a stone is
        // placed, as in AlphaBeta, and after, as in the board entity. With stones at x = 3, 4, 6
        // and 7, testing x = 5 gives 1 + 2 + 2 = 5.
        int count = 1;
        for (int sense : {1, -1}) {
            int cx = x + sense * kStepX[d], cy = y + sense * kStepY[d];
            while (IsInside(cx, cy) && board[cx][cy] == side) {
                ++count;
                cx += sense * kStepX[d];
                cy += sense * kStepY[d];
            }
        }
        longest = std::max(longest, count);
    }
    return longest;
}

int CField::GenerateMoves(int ply) {
    // The bounds start inside out, so maxX is still -1 after the scan if the board holds no stone.
    int minX = n, minY = n, maxX = -1, maxY = -1;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            if (board[x][y] != kEmpty) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    if (maxX < 0) return 0;
    int count = 0;
    // The search area is the box around the stones widened by one cell and clipped to the board. A
    // single stone at (0, 4) on a large board gives x 0 to 1 and y 3 to 5, five empty cells.
    for (int x = std::max(minX - 1, 0); x <= std::min(maxX + 1, n - 1); ++x) {
        for (int y = std::max(minY - 1, 0); y <= std::min(maxY + 1, n - 1); ++y) {
            if (board[x][y] != kEmpty) continue;
            // The first empty cell is always taken; each later one with one chance in three.
            if (count > 0 && StdRand() % 3 != 0) continue;
            if (count < kMaxCandidates) candidates[ply][count++] = {x, y};
        }
    }
    return count;
}

int CField::Evaluate(int side) const {
    const int other = Other(side);
    int own[10] = {};
    int opposing[10] = {};
    // Counts the stones in five cells centred on (cx, cy). A window holding both sides can no
    // longer become a five and counts for neither; the loops below keep the centre two cells from
    // the edge along the moving axis.
    auto window = [&](int cx, int cy, int dx, int dy) {
        int a = 0, b = 0;
        for (int c = -2; c <= 2; ++c) {
            const int v = board[cx + c * dx][cy + c * dy];
            if (v == side) ++a;
            else if (v == other) ++b;
        }
        if (a > 0 && b == 0) ++own[a];
        else if (a == 0 && b > 0) ++opposing[b];
    };
    for (int x = 0; x < n; ++x)
        for (int y = 2; y <= n - 3; ++y) window(x, y, 0, 1);
    for (int y = 0; y < n; ++y)
        for (int x = 2; x <= n - 3; ++x) window(x, y, 1, 0);
    for (int x = 2; x <= n - 3; ++x)
        for (int y = 2; y <= n - 3; ++y) {
            window(x, y, 1, 1);
            window(x, y, 1, -1);
        }
    int score = 0;
    // Single stones are ignored, and side's windows weigh a hundred times the other's. Two own
    // windows of three and one opposing window of four give 2 * 300 - 4 = 596.
    for (int k = 2; k <= 9; ++k) score += 100 * k * own[k] - k * opposing[k];
    return score;
}

int CField::AlphaBeta(int side, int depthLeft, int ply, int alpha, int beta) {
    // With a depth of 1 the leaf is scored for the opponent of whoever just moved and then
    // negated, so breaking up the opponent's windows outweighs building one's own.
    if (depthLeft == 0) return Evaluate(side);
    int best = -kInfinity;
    const int count = ply < kMaxPly ? GenerateMoves(ply) : 0;
    for (int i = 0; i < count; ++i) {
        const int x = candidates[ply][i].first, y = candidates[ply][i].second;
        if (IsFive(x, y, side)) {
            if (ply == 0) bestX = x, bestY = y;
            // Subtracting the ply makes a nearer win better: 999999 at ply 0, 999997 at ply 2.
            return kInfinity - ply;
        }
        board[x][y] = side;
        const int v = -AlphaBeta(Other(side), depthLeft - 1, ply + 1, -beta, -alpha);
        board[x][y] = kEmpty;
        if (v > best) {
            if (v >= beta) return v;
            best = v;
            if (v > alpha) alpha = v;
            if (ply == 0) bestX = x, bestY = y;
        }
    }
    // Without candidates the score is a neutral 0, and at ply 0 bestX and bestY keep their earlier
    // values.
    return best == -kInfinity ? 0 : best;
}

int CField::FindLine(int side, int x, int y, std::vector<std::pair<int, int>>& list, int direction) const {
    for (int d = 1; d <= 4; ++d) {
        if (direction != 0 && direction != d) continue;
        list.clear();
        // First sense: the opposite of the second's step.
        for (int cx = x - kStepX[d], cy = y - kStepY[d]; IsInside(cx, cy) && board[cx][cy] == side;
             cx -= kStepX[d], cy -= kStepY[d])
            list.emplace_back(cx, cy);
        // The first walk goes outward from (x, y), so it is reversed to leave the list in order
        // from end to end. For stones at x = 3 to 7 and x = 5 given, 4, 3 becomes 3, 4, then 5, 6,
        // 7 follow. DrawLine relies on this to find the two ends.
        std::reverse(list.begin(), list.end());
        list.emplace_back(x, y);
        for (int cx = x + kStepX[d], cy = y + kStepY[d]; IsInside(cx, cy) && board[cx][cy] == side;
             cx += kStepX[d], cy += kStepY[d])
            list.emplace_back(cx, cy);
        if (list.size() >= 5) return d;
    }
    list.clear();
    return 0;
}

}  // namespace OrbinFramework
