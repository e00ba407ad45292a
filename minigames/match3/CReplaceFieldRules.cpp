// The board rules of the swap field: filling without lines, finding and
// destroying lines, and finding a possible move.
#include "minigames/match3/CReplaceField.h"

#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"
#include "framework/engine/CHtmlLog.h"
#include "minigames/match3/CItemEntity.h"
#include "minigames/match3/Match3Parts.h"
#include "platform/hge/hge.h"
#include "platform/os/StdRandom.h"

#include <algorithm>
#include <string>
#include <utility>

namespace OrbinFramework {

namespace {

// The two cells of each pattern that would make a line with the new piece.
constexpr int kPatterns[6][4] = {
    {0, 1, 0, 2}, {0, -1, 0, -2}, {0, -1, 0, 1}, {1, 0, 2, 0}, {-1, 0, -2, 0}, {-1, 0, 1, 0},
};

}  // namespace

// True when the type would complete three in a row at (x, y). Both cells of one pattern must hold
// it: with equal pieces at (2, 4) and (2, 5), the first pattern refuses their type at (2, 3).
// Patterns on all sides are needed because pieces kept from before the fill may lie anywhere
// around the cell.
bool CReplaceField::Refused(int x, int y, int unitChar) const {
    for (const auto& p : kPatterns) {
        CItemEntity* a = GetItem(x + p[0], y + p[1]);
        CItemEntity* b = GetItem(x + p[2], y + p[3]);
        if (a && b && a->unitChar == unitChar && b->unitChar == unitChar) return true;
    }
    return false;
}

// Goes by the order of unitTypes, not by a draw; null means that each type would make a line here.
const SUnitType* CReplaceField::FirstUnrefused(int x, int y) const {
    for (const auto& u : unitTypes)
        if (!Refused(x, y, u->unitChar)) return u.get();
    return nullptr;
}

void CReplaceField::FillField() {
    if (engine && engine->hge) engine->hge->Random_Seed(0);
    bool warned = false;
    for (int y = height - 1; y >= 0; --y) {
        for (int x = width - 1; x >= 0; --x) {
            // Occupied cells are kept, so the same loop fills an empty board and completes a
            // partly cleared one.
            if (!GetCell(x, y) || GetItem(x, y)) continue;
            const SUnitType* unit = PickUnit();
            // With nothing to draw, the fill ends and the remaining cells stay empty.
            if (!unit) return;
            int refusals = 0;
            while (Refused(x, y, unit->unitChar)) {
                if (++refusals >= kFillGuard) {
                    // The rule would draw for ever on some boards; take what fits,
                    // or keep the last draw when nothing does.
                    if (const SUnitType* fits = FirstUnrefused(x, y)) unit = fits;
                    if (!warned) {
                        const std::string text = "Fill of match-3 level " + std::to_string(levelIndex + 1) +
                                                 " gave up drawing after " + std::to_string(kFillGuard) + " tries";
                        if (engine && engine->hge) engine->hge->System_Log("-WARNING: %s", text.c_str());
                        GetHtmlLog()->Warning(text);
                        warned = true;
                    }
                    break;
                }
                unit = PickUnit();
            }
            // A maximum over all fills: 0 while each first draw fitted, and kFillGuard at most.
            largestRedraw = std::max(largestRedraw, refusals);
            CreatePiece(x, y, *unit);
        }
    }
    ComputePathShapes();
}

// Empty cells and neighbours outside the grid have no piece and so end a line, as does a piece
// that is not idle.
bool CReplaceField::Qualifies(int x, int y, int c) const {
    CItemEntity* piece = GetItem(x, y);
    return piece && piece->IsIdle() && piece->unitChar != 0 && piece->unitChar == c;
}

// Marks from the given end until the type changes or a piece is missing or animated, so a run of
// five is marked whole although the caller tested only three.
void CReplaceField::MarkRun(int x, int y, int dx, int dy, int c) {
    for (CItemEntity* piece = GetItem(x, y); piece && !piece->moveAnimation; piece = GetItem(x, y)) {
        if (piece->appearAnimation || piece->destroyAnimation || piece->unitChar != c) break;
        piece->marked = true;
        x += dx;
        y += dy;
    }
}

// Marks first and hits afterwards, so a piece shared by a row and a column counts for both lines.
// Looking up and to the right is enough, because each run is met from its lower or left end.
void CReplaceField::DestroyMatches() {
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            CItemEntity* start = GetItem(x, y);
            if (!start || !Qualifies(x, y, start->unitChar)) continue;
            const int c = start->unitChar;
            if (Qualifies(x, y - 1, c) && Qualifies(x, y - 2, c)) MarkRun(x, y, 0, -1, c);
            if (Qualifies(x + 1, y, c) && Qualifies(x + 2, y, c)) MarkRun(x, y, 1, 0, c);
        }
    }
    bool hit = false;
    for (int y = 0; y < height && !dead; ++y) {
        for (int x = 0; x < width && !dead; ++x) {
            CItemEntity* piece = GetItem(x, y);
            if (!piece || !piece->marked) continue;
            piece->Hit();
            hit = true;
            ClearSelectionAt(x, y);
            // One hit piece is enough to accept the swap. All four coordinates are dropped, so
            // Update no longer undoes it.
            if ((x == swapX1 && y == swapY1) || (x == swapX2 && y == swapY2)) ClearPendingSwap();
        }
    }
    if (hit) {
        if (CAudioManager* audio = Match3Audio(engine)) audio->PlaySound("ItemDes", false);
    }
}

bool CReplaceField::IsHintCandidate(CItemEntity* piece) const {
    return piece && !piece->marked && piece->CanSwap();
}

// Needs a piece at (x, y). Counts outwards from it along the row, then starts again at 1 for the
// column, so two in a row plus two in a column make no line. Marked pieces break a run.
bool CReplaceField::MakesLine(const PieceTable& copy, int x, int y) const {
    const int c = copy[x][y]->unitChar;
    auto same = [&copy, c](int px, int py) {
        const CItemEntity* p = copy[px][py];
        return p && !p->marked && p->unitChar == c;
    };
    int run = 1;
    for (int k = x - 1; k >= 0 && same(k, y); --k) ++run;
    for (int k = x + 1; k < width && same(k, y); ++k) ++run;
    if (run > 2) return true;
    run = 1;
    for (int k = y - 1; k >= 0 && same(x, k); --k) ++run;
    for (int k = y + 1; k < height && same(x, k); ++k) ++run;
    return run > 2;
}

// Tries each swap on a copy of the grid and leaves the board alone. One of the pairs found is
// drawn at random, so repeated calls can name different moves; on false the four outputs are not
// written.
bool CReplaceField::FindPossibleMove(int& firstX, int& firstY, int& secondX, int& secondY) {
    PieceTable copy(width, std::vector<CItemEntity*>(height, nullptr));
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) copy[x][y] = pieces.At(x, y);

    struct SPair {
        int ax, ay, bx, by;
    };
    std::vector<SPair> found;
    auto tryPair = [&](int ax, int ay, int bx, int by) {
        std::swap(copy[ax][ay], copy[bx][by]);
        if (MakesLine(copy, ax, ay) || MakesLine(copy, bx, by)) found.push_back({ax, ay, bx, by});
        // Put back, so that the next pair is tried on the real layout.
        std::swap(copy[ax][ay], copy[bx][by]);
    };
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            if (!IsHintCandidate(copy[x][y])) continue;
            // Only the neighbours below and to the right are tried; pairs with those above and to
            // the left are covered from the other cell.
            if (y + 1 < height && IsHintCandidate(copy[x][y + 1])) tryPair(x, y, x, y + 1);
            if (x + 1 < width && IsHintCandidate(copy[x + 1][y])) tryPair(x, y, x + 1, y);
        }
    }
    if (found.empty()) return false;
    const SPair& pick = found[StdRand() % found.size()];
    firstX = pick.ax;
    firstY = pick.ay;
    secondX = pick.bx;
    secondY = pick.by;
    return true;
}

}  // namespace OrbinFramework
