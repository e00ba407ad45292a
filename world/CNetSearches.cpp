// The cell searches of the navigation grid: where a creature should go.
#include "world/CNet.h"

#include "app/ObjectType.h"
#include "objects/CGardenEntity.h"
#include "objects/CHutEntity.h"
#include "objects/CSwingEntity.h"
#include "objects/CNestPterodactlyEntity.h"
#include "tribe/CHumanEntity.h"
#include "world/CObject.h"
#include "world/CTerrainEntity.h"
#include "world/SCommand.h"
#include "world/STerrainCell.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace OrbinFramework {

namespace {

// Start value of every nearest search; any real distance is smaller.
constexpr int kFarAway = 1000000;
// Upper limit on draws in FindRandomPassableCell. The search may therefore fail even though a
// passable cell lies in range.
constexpr int kRandomTries = 49;

// The classes that answer these questions come with their own issues; until
// then an object of such a type is a plain CObject and never qualifies.
bool IsEmptyHut(const CObject* object) {
    // The cast gives null for an object that has a hut's type number but is not of this class, so
    // the type number alone never makes a hut count as empty.
    const auto* hut = dynamic_cast<const CHutEntity*>(object);
    return hut && !hut->HasOccupants();
}
bool IsFreeSwing(const CObject* object) {
    const auto* swing = dynamic_cast<const CSwingEntity*>(object);
    return swing && swing->IsFree();
}
bool IsRipeGarden(const CObject* o) {
    const auto* garden = dynamic_cast<const CGardenEntity*>(o);
    return garden && garden->IsRipe();
}
bool IsNestWithoutGold(const CObject* o) {
    const auto* nest = dynamic_cast<const CNestPterodactlyEntity*>(o);
    return nest && !nest->HasGold();
}

bool IsHutType(int type) { return type == HUT_1 || type == HUT_2 || type == HUT_3 || type == HUT_SHAMAN; }

// Cells lie row by row: in a world 10 cells wide, (3, 2) is entry 3 + 2 * 10 = 23. There is no
// bounds test, so callers either loop inside the grid after Ready() or ask InGrid first.
int CellTypeAt(const CTerrainEntity& world, int x, int y) {
    return world.cells.cells[static_cast<size_t>(x) + static_cast<size_t>(y) * world.cells.width].type;
}

// All eight neighbours without the centre. The order matters: ChooseCellAround replaces its choice
// only for a strictly smaller distance, so of equally near cells around one gather cell the
// earlier offset wins.
const hgeVector kNeighbourOffsets[8] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

}  // namespace

// Walks the world's object list and keeps the nearest match. Only distance counts, so the hut
// found need not be reachable; at equal distance the earlier object in the list stays.
bool CNet::FindNearestEmptyHut(CHumanEntity* human, hgeVector& cell) {
    if (!world || !human) return false;
    int best = kFarAway;
    bool found = false;
    for (CObject* object : world->objects) {
        if (!object || !IsHutType(object->GetType()) || !IsEmptyHut(object)) continue;
        const int d = human->DistanceTo(object->cell);
        if (d < best) {
            best = d;
            cell = object->cell;
            found = true;
        }
    }
    return found;
}

// Gathers the free swings in the member list, which is cleared on each call but keeps its storage,
// and then picks one of them at random, wherever it stands.
bool CNet::FindRandomSwing(hgeVector& cell) {
    if (!world) return false;
    swings.clear();
    for (CObject* object : world->objects)
        if (object && object->GetType() == SWING && IsFreeSwing(object)) swings.push_back(object);
    // Must come before the draw: with no swings the range would be 0 to -1 and the index would
    // point into an empty list.
    if (swings.empty()) return false;
    HGE* hge = hgeCreate(HGE_VERSION);
    // Random_Int includes both ends, hence the -1: three swings draw from 0 to 2.
    const int pick = hge->Random_Int(0, static_cast<int>(swings.size()) - 1);
    hge->Release();
    cell = swings[pick]->cell;
    return true;
}

bool CNet::FindNearestCellOfType(CHumanEntity* human, int type, hgeVector& cell) {
    // The single type is passed as an array of one, so both public searches share one scan.
    return NearestCellOfTypes(human, &type, 1, cell);
}

bool CNet::FindNearestCellOfTypes(CHumanEntity* human, const std::vector<int>& types, hgeVector& cell) {
    return NearestCellOfTypes(human, types.data(), types.size(), cell);
}

// Scans the whole grid column by column and compares distances from the human. Equal distances go
// to the smaller x, then to the smaller y. Whether the cell is passable or can be reached is left
// to the caller. An empty type list matches nothing and gives false.
bool CNet::NearestCellOfTypes(CHumanEntity* human, const int* types, size_t typeCount, hgeVector& cell) {
    // The loops below run over the net's own size but read the world's cells, so Ready() has to
    // confirm that both sizes agree.
    if (!world || !human || !Ready()) return false;
    ++gridScans;
    const int* typesEnd = types + typeCount;
    int best = kFarAway;
    bool found = false;
    for (int cx = 0; cx < width; ++cx) {
        for (int cy = 0; cy < height; ++cy) {
            if (std::find(types, typesEnd, CellTypeAt(*world, cx, cy)) == typesEnd) continue;
            const hgeVector candidate(static_cast<float>(cx), static_cast<float>(cy));
            const int d = human->DistanceTo(candidate);
            if (d < best) {
                best = d;
                cell = candidate;
                found = true;
            }
        }
    }
    return found;
}

// Sorts the spots by distance from the reference point, not from the human, and takes the first
// that is unclaimed and that the human can reach. Sorting first means the wave searches stop at
// the first success.
bool CNet::FindFishingSpot(CHumanEntity* human, const hgeVector& reference, SCommand& order) {
    if (!world || !human || !Ready()) return false;
    const std::vector<hgeVector>& spots = world->fishingSpots;
    // Nearest first; the list index keeps equal distances in list order.
    spotOrder.clear();
    // Pairs compare by distance first and by list index second, so a plain sort gives the order
    // wanted.
    for (size_t i = 0; i < spots.size(); ++i)
        spotOrder.emplace_back(ManhattanDistance(spots[i], reference), static_cast<int>(i));
    std::sort(spotOrder.begin(), spotOrder.end());
    for (const auto& entry : spotOrder) {
        const hgeVector spot = spots[entry.second];
        // The cheap test first: a claimed spot needs no wave.
        if (world->IsApproachPointTaken(spot) || !IsReachable(human->cell, spot)) continue;
        order.cell = spot;
        int sx, sy;
        if (CellOf(spot, sx, sy)) {
            // Looks for deep water to the west, then to the east, as the cell to aim at. With deep
            // water on both sides the east one wins because it is written last; with none,
            // order.target keeps the value it came in with.
            if (InGrid(sx - 1, sy) && CellTypeAt(*world, sx - 1, sy) == DEEP_WATER)
                order.target = hgeVector(spot.x - 1, spot.y);
            if (InGrid(sx + 1, sy) && CellTypeAt(*world, sx + 1, sy) == DEEP_WATER)
                order.target = hgeVector(spot.x + 1, spot.y);
        }
        return true;
    }
    return false;
}

// Tries every gather cell of each ripe garden shifted by each offset, and measures from the human
// to that standing cell. A garden with no passable standing cell is thus passed over, even if it
// is the closest. Reachability is not tested.
bool CNet::FindGardenCell(CHumanEntity* human, const std::vector<hgeVector>& offsets, SCommand& order) {
    if (!world || !human) return false;
    int best = kFarAway;
    bool found = false;
    for (CObject* garden : world->objects) {
        if (!garden || garden->GetType() != GARTEN || !IsRipeGarden(garden)) continue;
        for (const hgeVector& gather : garden->gatherCells) {
            for (const hgeVector& offset : offsets) {
                const hgeVector candidate = gather + offset;
                int cx, cy;
                // CellOf must come first: it sets cx and cy, and the passability test may read
                // them only when it succeeded.
                if (!CellOf(candidate, cx, cy) || !world->IsCellPassable(cx, cy)) continue;
                const int d = human->DistanceTo(candidate);
                if (d < best) {
                    best = d;
                    // The order goes to the garden; the walker finds its own cell there.
                    order.target = garden->cell;
                    found = true;
                }
            }
        }
    }
    return found;
}

// Searches square rings of growing radius around the centre. The centre itself is never tested, as
// the smallest radius is 1. The first passable cell in ring order wins, so a corner may be chosen
// over a cell of the same ring that is closer in a straight line.
bool CNet::FindNearestFreeCell(const hgeVector& centre, hgeVector& cell) {
    int cx, cy;
    if (!world || !CellOf(centre, cx, cy) || !Ready()) return false;
    ++gridScans;
    // The wider type keeps sums such as x0 + r from overflowing when the centre lies far outside
    // the grid.
    const long long x0 = cx;
    const long long y0 = cy;
    const long long w = width;
    const long long h = height;
    // Rings that miss the grid hold no candidate: start at the first that can
    // touch it, and stop once a ring encloses the whole grid.
    const long long gap = std::max({0LL, -x0, x0 - (w - 1), -y0, y0 - (h - 1)});
    // Writes the result only on success, so a failed search leaves the caller's cell as it was.
    auto tryCell = [&](long long px, long long py) {
        if (px < 0 || py < 0 || px >= w || py >= h) return false;
        if (!world->IsCellPassable(static_cast<int>(px), static_cast<int>(py))) return false;
        cell = hgeVector(static_cast<float>(px), static_cast<float>(py));
        return true;
    };
    for (long long r = std::max(1LL, gap);; ++r) {
        // A ring around the whole grid lies wholly outside it, and so do all
        // later ones: a world without a passable cell ends here.
        if (x0 - r < 0 && y0 - r < 0 && x0 + r >= w && y0 + r >= h) return false;
        // Top row, right column, bottom row, left column; each side clipped
        // to the grid in its own order.
        const long long top = y0 - r, bottom = y0 + r, left = x0 - r, right = x0 + r;
        // The four sides share no corner: the top row has both of its own, and the others start or
        // stop one cell short where needed. Ring 1 is therefore 3 + 2 + 2 + 1 = 8 cells, each
        // tested once. A side wholly off the grid is skipped.
        if (top >= 0)
            for (long long px = std::max(left, 0LL); px <= std::min(right, w - 1); ++px)
                if (tryCell(px, top)) return true;
        if (right < w)
            for (long long py = std::max(top + 1, 0LL); py <= std::min(bottom, h - 1); ++py)
                if (tryCell(right, py)) return true;
        if (bottom < h)
            for (long long px = std::max(left, 0LL); px <= std::min(right - 1, w - 1); ++px)
                if (tryCell(px, bottom)) return true;
        if (left >= 0)
            for (long long py = std::max(top + 1, 0LL); py <= std::min(bottom - 1, h - 1); ++py)
                if (tryCell(left, py)) return true;
    }
}

// Draws random cells from the square of the given radius, clipped to the grid, until one is
// passable. The centre can be drawn too, and with radius 0 it is the only candidate.
bool CNet::FindRandomPassableCell(const hgeVector& centre, unsigned radius, hgeVector& cell) {
    int cx, cy;
    if (!world || !CellOf(centre, cx, cy) || !Ready()) return false;
    // As a signed 64-bit value the radius can be subtracted from cx; with the unsigned parameter,
    // 3 - 5 would wrap to a huge number.
    const long long r = radius;
    // With width 50, cx = 3 and radius 5 the columns run from 0 to 8.
    const int xLow = static_cast<int>(std::max<long long>(cx - r, 0));
    const int xHigh = static_cast<int>(std::min<long long>(cx + r, width - 1));
    const int yLow = static_cast<int>(std::max<long long>(cy - r, 0));
    const int yHigh = static_cast<int>(std::min<long long>(cy + r, height - 1));
    // A centre so far off that no cell of the grid is in range: nothing to draw.
    if (xLow > xHigh || yLow > yHigh) return false;
    HGE* hge = hgeCreate(HGE_VERSION);
    bool found = false;
    for (int attempt = 0; attempt < kRandomTries && !found; ++attempt) {
        const int px = hge->Random_Int(xLow, xHigh);
        const int py = hge->Random_Int(yLow, yHigh);
        if (world->IsCellPassable(px, py)) {
            cell = hgeVector(static_cast<float>(px), static_cast<float>(py));
            found = true;
        }
    }
    // Reached after success and failure alike, so the reference taken by hgeCreate is always given
    // back.
    hge->Release();
    return found;
}

// Finds the nearest cell of a wanted type whose object can be worked on. The result is the cell of
// the object, not the place to stand, and the distance is likewise measured from the point to that
// cell.
bool CNet::FindNearestObjectCell(const hgeVector& point, const std::vector<int>& types,
                                 const std::vector<hgeVector>& offsets, hgeVector& cell) {
    if (!world || !Ready()) return false;
    int best = kFarAway;
    bool found = false;
    for (int cx = 0; cx < width; ++cx) {
        for (int cy = 0; cy < height; ++cy) {
            const int type = CellTypeAt(*world, cx, cy);
            if (std::find(types.begin(), types.end(), type) == types.end()) continue;
            CObject* object = world->GetObjectAt(cx, cy);
            if (!object) continue;
            // One passable standing cell is enough. The break leaves only the inner loop; the flag
            // in the outer loop's condition ends the rest.
            bool workable = false;
            for (size_t g = 0; g < object->gatherCells.size() && !workable; ++g) {
                for (const hgeVector& offset : offsets) {
                    int px, py;
                    const hgeVector candidate = object->gatherCells[g] + offset;
                    if (CellOf(candidate, px, py) && world->IsCellPassable(px, py)) {
                        workable = true;
                        break;
                    }
                }
            }
            if (!workable) continue;
            const hgeVector here(static_cast<float>(cx), static_cast<float>(cy));
            const int d = ManhattanDistance(here, point);
            if (d < best) {
                best = d;
                cell = here;
                found = true;
            }
        }
    }
    return found;
}

// On entry order.target names the object's cell; on success order.cell is where to stand and
// order.approach the gather cell it belongs to. Without a human, from must not be null and
// testReach must be false, since the reach test starts at the human's cell.
bool CNet::ChooseCellAround(const hgeVector* from, CHumanEntity* human, const hgeVector* offsets, int offsetCount,
                            bool skipTaken, bool testReach, SCommand& order) {
    int tx, ty;
    // The target is checked against the world's grid before it is used to look up the object.
    if (!world || !CellOf(order.target, tx, ty) || !world->IsCellInGrid(tx, ty)) return false;
    CObject* object = world->GetObjectAt(tx, ty);
    if (!object) return false;
    int best = kFarAway;
    bool found = false;
    for (const hgeVector& gather : object->gatherCells) {
        for (int k = 0; k < offsetCount; ++k) {
            const hgeVector candidate = gather + offsets[k];
            int cx, cy;
            if (!CellOf(candidate, cx, cy) || !world->IsCellPassable(cx, cy)) continue;
            // The claim is held on the gather cell, not on the standing cell, so a claimed one
            // rules out all the cells around it.
            if (skipTaken && world->IsApproachPointTaken(gather)) continue;
            const int d = human ? human->DistanceTo(candidate) : ManhattanDistance(candidate, *from);
            // The wave runs only for a candidate that would improve.
            if (d < best && (!testReach || IsReachable(human->cell, candidate))) {
                best = d;
                order.cell = candidate;
                order.approach = gather;
                found = true;
            }
        }
    }
    return found;
}

// The strict choice: skips claimed gather cells and accepts a cell only if a wave reaches it from
// the human.
bool CNet::ChooseApproachCell(CHumanEntity* human, SCommand& order) {
    if (!human) return false;
    return ChooseCellAround(nullptr, human, kNeighbourOffsets, 8, true, true, order);
}

// The loose choice: nearest passable cell by distance, even if claimed or cut off.
bool CNet::ChooseNearestApproachCell(CHumanEntity* human, SCommand& order) {
    if (!human) return false;
    return ChooseCellAround(nullptr, human, kNeighbourOffsets, 8, false, false, order);
}

// Like the loose choice, but measured from a point and with the caller's offsets in place of the
// eight neighbours.
bool CNet::ChooseApproachCellFrom(const hgeVector& point, const std::vector<hgeVector>& offsets, SCommand& order) {
    return ChooseCellAround(&point, nullptr, offsets.data(), static_cast<int>(offsets.size()), false, false, order);
}

// Picks, from the square ring three cells away from the other human, the passable cell nearest to
// the first one.
bool CNet::FindCellNearHuman(CHumanEntity* human, CHumanEntity* other, hgeVector& cell) {
    if (!world || !human || !other) return false;
    float best = 10000.0f;
    bool found = false;
    for (int i = -3; i <= 3; ++i) {
        for (int j = -3; j <= 3; ++j) {
            // Drops the inner 5 x 5 block: of the 49 offsets, the 24 with a 3 in either direction
            // remain.
            if (std::abs(i) != 3 && std::abs(j) != 3) continue;
            const hgeVector candidate(other->cell.x + i, other->cell.y + j);
            int cx, cy;
            if (!CellOf(candidate, cx, cy) || !world->IsCellPassable(cx, cy)) continue;
            const float d = static_cast<float>(human->DistanceTo(candidate));
            if (d < best) {
                best = d;
                cell = candidate;
                found = true;
            }
        }
    }
    return found;
}

// The distance is cut to a whole number, so nests at 4.2 and 4.9 count as equally near and the
// earlier one in the list is kept.
bool CNet::FindNearestPterodactylNest(const hgeVector& point, hgeVector& cell) {
    if (!world) return false;
    int best = kFarAway;
    bool found = false;
    for (CObject* nest : world->objects) {
        if (!nest || nest->GetType() != PTERODACTYL_NEST || !IsNestWithoutGold(nest)) continue;
        const int d = static_cast<int>(std::fabs(point.x - nest->cell.x) + std::fabs(point.y - nest->cell.y));
        if (d < best) {
            best = d;
            cell = nest->cell;
            found = true;
        }
    }
    return found;
}

}  // namespace OrbinFramework
