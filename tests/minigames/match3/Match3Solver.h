// A headless player that sees only what a player sees (pieces, stones,
// chains, the tiger's path): whenever the board is idle and full it makes one
// swap, preferring one whose line takes the piece in front of the tiger, then
// one whose line covers a stone's cell or a chained piece, lowest row first,
// else any possible move; it waits through refills.
#pragma once

#include "minigames/match3/CAimItem.h"
#include "minigames/match3/CCellEntity.h"
#include "minigames/match3/CCrabItem.h"
#include "minigames/match3/CItemEntity.h"
#include "minigames/match3/CReplaceField.h"
#include "minigames/match3/CStoneEntity.h"

#include <string>
#include <utility>
#include <vector>

namespace match3_test {

using namespace OrbinFramework;

class Match3Solver {
public:
    explicit Match3Solver(CReplaceField& f) : field(f) {}

    // The swap to make, or false when the board offers none.
    bool Choose(int& ax, int& ay, int& bx, int& by) {
        FindTigerTarget();
        int bestRow = -1;
        const int dx[] = {1, 0};
        const int dy[] = {0, 1};
        for (int y = 0; y < field.height; ++y)
            for (int x = 0; x < field.width; ++x)
                for (int d = 0; d < 2; ++d) {
                    const int x2 = x + dx[d], y2 = y + dy[d];
                    CItemEntity* a = field.GetItem(x, y);
                    CItemEntity* b = field.GetItem(x2, y2);
                    if (!a || !b || !a->CanSwap() || !b->CanSwap()) continue;
                    const int row = TargetRow(x, y, x2, y2);
                    if (row > bestRow) {
                        bestRow = row;
                        ax = x, ay = y, bx = x2, by = y2;
                    }
                }
        if (bestRow >= 0) return true;
        return field.FindPossibleMove(ax, ay, bx, by);
    }

private:
    int Char(int x, int y) const {
        if (x == sx1 && y == sy1) return Raw(sx2, sy2);
        if (x == sx2 && y == sy2) return Raw(sx1, sy1);
        return Raw(x, y);
    }
    int Raw(int x, int y) const {
        CItemEntity* p = field.GetItem(x, y);
        return p ? p->unitChar : 0;
    }
    // The piece on the tiger's next path cell, if any.
    void FindTigerTarget() {
        aheadX = aheadY = -9;
        for (int y = 0; y < field.height; ++y)
            for (int x = 0; x < field.width; ++x) {
                CItemEntity* p = field.GetItem(x, y);
                CCellEntity* cell = field.GetCell(x, y);
                if (!p || p->unitChar != CCrabItem::kUnitChar || !cell) continue;
                const char d = cell->pathChar;
                const int nx = x + (d == 'R') - (d == 'L'), ny = y + (d == 'D') - (d == 'U');
                CItemEntity* ahead = field.GetItem(nx, ny);
                if (ahead && ahead->unitChar != CAimItem::kUnitChar) aheadX = nx, aheadY = ny;
            }
    }
    bool Goal(int x, int y) const {
        CItemEntity* p = field.GetItem(x, y);
        return field.GetStone(x, y) || (p && p->GetKind() >= 4);
    }
    // The lowest row of a goal cell in the lines the swap would make; -1 for none.
    int TargetRow(int x1, int y1, int x2, int y2) {
        sx1 = x1, sy1 = y1, sx2 = x2, sy2 = y2;
        int best = -1;
        for (auto cell : {std::make_pair(x1, y1), std::make_pair(x2, y2)}) {
            const int c = Char(cell.first, cell.second);
            if (!c) continue;
            for (int d = 0; d < 2; ++d) {
                const int ddx = d == 0 ? 1 : 0, ddy = d == 0 ? 0 : 1;
                int lo = 0, hi = 0;
                while (Char(cell.first - (lo + 1) * ddx, cell.second - (lo + 1) * ddy) == c) ++lo;
                while (Char(cell.first + (hi + 1) * ddx, cell.second + (hi + 1) * ddy) == c) ++hi;
                if (lo + hi + 1 < 3) continue;
                for (int k = -lo; k <= hi; ++k) {
                    const int px = cell.first + k * ddx, py = cell.second + k * ddy;
                    // The swapped piece's goal moves with it; the stone stays.
                    if (Goal(px, py) && py > best) best = py;
                    // Clearing the tiger's way comes first.
                    if (px == aheadX && py == aheadY) best = field.height + 1;
                }
            }
        }
        sx1 = sy1 = sx2 = sy2 = -9;
        return best;
    }

    CReplaceField& field;
    int sx1 = -9, sy1 = -9, sx2 = -9, sy2 = -9;
    int aheadX = -9, aheadY = -9;
};

}  // namespace match3_test
