/*
 * Decides whether something may stand at a cell and answers with the reason against it, None
 * meaning accepted. The checks are layered: the island's bounds, then the ground, then whatever
 * occupies the cell, and the public functions combine these layers for members, areas, objects and
 * flyers. The two nearest-place searches feed those same refusals to one ring search, so a place
 * they find passes the matching check. The world is taken as const throughout; placing is left to
 * the caller.
 */
#include "editor/EditorPlacement.h"

#include "app/ObjectType.h"
#include "objects/CGopherEntity.h"
#include "tribe/CHumanEntity.h"
#include "world/CObject.h"
#include "world/CTerrainEntity.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace OrbinFramework {

namespace {

// The grid can have more rows than the island's picture shows; rows from kIslandPictureRows on
// count as off the island.
bool OnIsland(const CTerrainEntity& world, int i, int j) {
    return world.IsCellInGrid(i, j) && j < kIslandPictureRows;
}

EPlaceRefusal GroundOf(const CTerrainEntity& world, int i, int j) {
    // Must come first, since the cell array is indexed right below. A None from this function
    // speaks for the ground alone; a building on the cell is for the caller to notice.
    if (!OnIsland(world, i, j)) return EPlaceRefusal::OffIsland;
    // A building's own impassable and deep cells count as the building.
    if (world.cells.At(i, j).owner || world.GetObjectAt(i, j)) return EPlaceRefusal::None;
    const int type = world.GetCellType(i, j);
    if (type == DEEP_WATER) return EPlaceRefusal::Water;
    if (type == IMPASSABILITY) return EPlaceRefusal::Impassable;
    return EPlaceRefusal::None;
}

// A gopher covers its cell and its left neighbour, as the game marks them;
// in the editor, which has no game around the world, it marks none.
bool GopherCovers(const CTerrainEntity& world, int i, int j) {
    for (const CGopherEntity* gopher : world.gophers) {
        // A gopher at (12, 5) is found for i = 12 and for i = 11 in row 5.
        const hgeVector& at = gopher->GetCell();
        if (static_cast<int>(at.y) == j && (static_cast<int>(at.x) == i || static_cast<int>(at.x) - 1 == i))
            return true;
    }
    return false;
}

// Ground reasons win over Taken, so an occupied deep-water cell that belongs to no building is
// reported as Water.
EPlaceRefusal FreeCell(const CTerrainEntity& world, int i, int j) {
    const EPlaceRefusal ground = GroundOf(world, i, j);
    if (ground != EPlaceRefusal::None) return ground;
    // A member, a dinosaur, a building, a tool, a stone, skins, a fern or a gopher.
    if (world.GetObjectAt(i, j) || !world.IsCellFree(i, j) || GopherCovers(world, i, j))
        return EPlaceRefusal::Taken;
    return EPlaceRefusal::None;
}

// The cell nearest to `from` that `accept` takes, ring by ring.
bool NearestAccepted(const CTerrainEntity& world, const hgeVector& from, hgeVector& found,
                     const std::function<bool(const hgeVector&)>& accept) {
    const int columns = world.GetColumns(), rows = world.GetRows();
    if (columns <= 0 || rows <= 0) return false;
    // A place far off the grid searches from the grid's nearest edge.
    const int fi = static_cast<int>(std::clamp(from.x, 0.0f, static_cast<float>(columns - 1)));
    const int fj = static_cast<int>(std::clamp(from.y, 0.0f, static_cast<float>(rows - 1)));
    // Holds the squared distance of the best cell, -1 while there is none. A hit at offset (3, 3)
    // gives 18, so ring 4 is still searched (16 <= 18) and ring 5 is not (25 > 18).
    int best = -1;
    // Rings reach past the grid's edges, so accept is also asked about cells outside it and must
    // refuse them; both callers do so through OnIsland. The distance is compared first, which
    // spares the dearer accept call, and on a tie the earlier cell stays.
    auto consider = [&](int di, int dj) {
        const int d = di * di + dj * dj;
        const hgeVector cell(static_cast<float>(fi + di), static_cast<float>(fj + dj));
        if ((best >= 0 && d >= best) || !accept(cell)) return;
        best = d;
        found = cell;
    };
    // Ring by ring: once a ring lies farther than the best cell, no later
    // ring holds a nearer one.
    for (int r = 0; r <= std::max(columns, rows) && (best < 0 || r * r <= best); ++r) {
        for (int di = -r; di <= r; ++di) {
            consider(di, -r);
            // In ring 0 both rows are the same cell, which is thus asked about once.
            if (r) consider(di, r);
        }
        // The corners were covered with the rows above, so the sides leave them out; for ring 0
        // this range is empty.
        for (int dj = -r + 1; dj <= r - 1; ++dj) {
            consider(-r, dj);
            consider(r, dj);
        }
    }
    return best >= 0;
}

}  // namespace

EPlaceRefusal CellRefusal(const CTerrainEntity& world, const hgeVector& cell) {
    return FreeCell(world, static_cast<int>(cell.x), static_cast<int>(cell.y));
}

// Looks beyond the cell itself, because a member's figure is larger than one cell. Members in a
// hut or dead do not block, and self is skipped in this figure check, though its own cell still
// goes through CellRefusal like any other.
EPlaceRefusal MemberRefusal(const CTerrainEntity& world, const hgeVector& cell, const CHumanEntity* self) {
    const EPlaceRefusal own = CellRefusal(world, cell);
    if (own != EPlaceRefusal::None) return own;
    for (const CHumanEntity* other : world.humans)
        if (other != self && !other->inHut && !other->dead && MembersOverlap(other->cell, cell))
            return EPlaceRefusal::Taken;
    return EPlaceRefusal::None;
}

// The limits are inclusive: two members exactly kMemberFigureColumns apart in the same row still
// overlap.
bool MembersOverlap(const hgeVector& a, const hgeVector& b) {
    return std::abs(static_cast<int>(a.x) - static_cast<int>(b.x)) <= kMemberFigureColumns &&
           std::abs(static_cast<int>(a.y) - static_cast<int>(b.y)) <= kMemberFigureRows;
}

// Lets impassable ground through, leaving OffIsland and Water as possible refusals. Occupants are
// not looked at.
EPlaceRefusal GroundRefusal(const CTerrainEntity& world, const hgeVector& cell) {
    const EPlaceRefusal ground = GroundOf(world, static_cast<int>(cell.x), static_cast<int>(cell.y));
    return ground == EPlaceRefusal::Impassable ? EPlaceRefusal::None : ground;
}

// The centre is asked first so that its own reason is the one reported; after that the first
// refusing neighbour decides. A centre in column 0 is refused as OffIsland, because its left
// neighbours have column -1.
EPlaceRefusal AreaRefusal(const CTerrainEntity& world, const hgeVector& centre) {
    const EPlaceRefusal own = CellRefusal(world, centre);
    if (own != EPlaceRefusal::None) return own;
    for (int dj = -1; dj <= 1; ++dj)
        for (int di = -1; di <= 1; ++di) {
            const EPlaceRefusal around =
                FreeCell(world, static_cast<int>(centre.x) + di, static_cast<int>(centre.y) + dj);
            if (around != EPlaceRefusal::None) return around;
        }
    return EPlaceRefusal::None;
}

EPlaceRefusal ObjectRefusal(const CTerrainEntity& world, int descriptionId, const hgeVector& anchor) {
    const int ai = static_cast<int>(anchor.x), aj = static_cast<int>(anchor.y);
    if (!OnIsland(world, ai, aj)) return EPlaceRefusal::OffIsland;
    // Two objects on one anchor would share its place in the object grid.
    if (world.GetObjectAt(ai, aj)) return EPlaceRefusal::Taken;
    for (const hgeVector& cell : world.GetFootprintCells(descriptionId, anchor)) {
        const EPlaceRefusal refusal = CellRefusal(world, cell);
        if (refusal != EPlaceRefusal::None) return refusal;
    }
    return EPlaceRefusal::None;
}

// Something in the air needs just a cell on the island; water, buildings and occupants below do
// not matter.
EPlaceRefusal FlightRefusal(const CTerrainEntity& world, const hgeVector& cell) {
    return OnIsland(world, static_cast<int>(cell.x), static_cast<int>(cell.y)) ? EPlaceRefusal::None
                                                                               : EPlaceRefusal::OffIsland;
}

// For someone already standing there, so a cell of type HUMAN is accepted where CellRefusal might
// call it Taken. The bounds are compared as floats before the casts, and the negated form refuses
// NaN too, since every comparison with it is false.
EPlaceRefusal StandingRefusal(const CTerrainEntity& world, const hgeVector& cell) {
    // A place read from a file may lie beyond what an int holds.
    if (!(cell.x >= 0.0f && cell.x < static_cast<float>(world.GetColumns()) && cell.y >= 0.0f &&
          cell.y < static_cast<float>(world.GetRows())))
        return EPlaceRefusal::OffIsland;
    const int i = static_cast<int>(cell.x), j = static_cast<int>(cell.y);
    const EPlaceRefusal ground = GroundOf(world, i, j);
    if (ground != EPlaceRefusal::None) return ground;
    if (world.GetObjectAt(i, j)) return EPlaceRefusal::Taken;
    const int type = world.GetCellType(i, j);
    return type == HUMAN || world.IsCellTypePassable(i, j) ? EPlaceRefusal::None : EPlaceRefusal::Taken;
}

bool NearestMemberCell(const CTerrainEntity& world, const hgeVector& from, const CHumanEntity* self, hgeVector& found) {
    return NearestAccepted(world, from, found, [&world, self](const hgeVector& cell) {
        return MemberRefusal(world, cell, self) == EPlaceRefusal::None;
    });
}

// Judges an object that is already in the world, so its own marks must not count against it.
// Conflicts with other objects are found through kept instead: sharing a single cell with that set
// is Taken. The bounds are checked before the cell array is indexed.
EPlaceRefusal StandingObjectRefusal(const CTerrainEntity& world, const CObject& object, const CellSet& kept) {
    const int ai = static_cast<int>(object.cell.x), aj = static_cast<int>(object.cell.y);
    if (!OnIsland(world, ai, aj)) return EPlaceRefusal::OffIsland;
    if (kept.count({ai, aj})) return EPlaceRefusal::Taken;
    for (const hgeVector& cell : world.GetFootprintCells(object.descriptionId, object.cell)) {
        const int i = static_cast<int>(cell.x), j = static_cast<int>(cell.y);
        if (!OnIsland(world, i, j)) return EPlaceRefusal::OffIsland;
        if (kept.count({i, j})) return EPlaceRefusal::Taken;
        const STerrainCell& c = world.cells.At(i, j);
        // Under an object the file gives its marks, or water it was put on.
        if (c.owner) {
            // Owned cells are not sent on to FreeCell, which would report the object's own
            // presence as Taken; deep water is the one thing still refused here.
            if (c.type == DEEP_WATER) return EPlaceRefusal::Water;
            continue;
        }
        const EPlaceRefusal free = FreeCell(world, i, j);
        if (free != EPlaceRefusal::None) return free;
    }
    return EPlaceRefusal::None;
}

// The anchor is put in explicitly, as a footprint need not contain it; if it does, the set holds
// it once. The integer pairs match the form StandingObjectRefusal looks up in kept.
CellSet ObjectCells(const CTerrainEntity& world, const CObject& object) {
    CellSet cells{{static_cast<int>(object.cell.x), static_cast<int>(object.cell.y)}};
    for (const hgeVector& cell : world.GetFootprintCells(object.descriptionId, object.cell))
        cells.emplace(static_cast<int>(cell.x), static_cast<int>(cell.y));
    return cells;
}

// Moves the anchor rather than single cells: a candidate passes when its whole footprint does.
// When the search fails, found keeps its earlier value.
bool NearestAcceptedAnchor(const CTerrainEntity& world, int descriptionId, const hgeVector& from, hgeVector& found) {
    return NearestAccepted(world, from, found, [&](const hgeVector& anchor) {
        return ObjectRefusal(world, descriptionId, anchor) == EPlaceRefusal::None;
    });
}

}  // namespace OrbinFramework
