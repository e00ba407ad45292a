// What the island can hold where the editor's user clicks: a member, a
// creature or a thing on the ground needs a free land cell of the island,
// a building every cell of its footprint, a dinosaur the 3 x 3 cells it
// marks. The first reason a place is refused, or None.
#pragma once

#include "framework/hge/hgeVector.h"

#include <set>
#include <utility>

namespace OrbinFramework {

class CHumanEntity;
class CObject;
class CTerrainEntity;

enum class EPlaceRefusal { None, OffIsland, Water, Impassable, Taken };

// Rows from this one down lie below the island pictures (2048 pixels high).
constexpr int kIslandPictureRows = 102;

EPlaceRefusal CellRefusal(const CTerrainEntity& world, const hgeVector& cell);
// A member's figure stands about a cell and a half wide and five cells tall
// above his cell: two members this many columns and rows apart or nearer
// would stand on each other's figures.
constexpr int kMemberFigureColumns = 1;
constexpr int kMemberFigureRows = 4;
bool MembersOverlap(const hgeVector& a, const hgeVector& b);
// Where a member may be placed: CellRefusal, and not on another member
// (`self`, when given, is not counted).
EPlaceRefusal MemberRefusal(const CTerrainEntity& world, const hgeVector& cell, const CHumanEntity* self = nullptr);
// Off the island or in the water only: a gopher's place may be its own cell.
EPlaceRefusal GroundRefusal(const CTerrainEntity& world, const hgeVector& cell);
EPlaceRefusal AreaRefusal(const CTerrainEntity& world, const hgeVector& centre);
EPlaceRefusal ObjectRefusal(const CTerrainEntity& world, int descriptionId, const hgeVector& anchor);
// Off the island only: a pterodactyl flies over water and land.
EPlaceRefusal FlightRefusal(const CTerrainEntity& world, const hgeVector& cell);

// Where a member read from a file stands: off the island, in water, on
// impassable ground or on a building refuse it; its own mark, as on other
// land, does not.
EPlaceRefusal StandingRefusal(const CTerrainEntity& world, const hgeVector& cell);
// The cell nearest to `from` that MemberRefusal accepts, `self` not
// counted; false when the island has none.
bool NearestMemberCell(const CTerrainEntity& world, const hgeVector& from, const CHumanEntity* self, hgeVector& found);

// Cells as (column, row).
using CellSet = std::set<std::pair<int, int>>;
// Where an object read from a file stands, by ObjectRefusal's rule, with
// the objects of the file other than those that took `kept` counted as not
// there (of two that overlap, the first read keeps its place); water the
// file puts under an object counts as water.
EPlaceRefusal StandingObjectRefusal(const CTerrainEntity& world, const CObject& object, const CellSet& kept);
// The anchor and footprint cells of an object.
CellSet ObjectCells(const CTerrainEntity& world, const CObject& object);
// The anchor nearest to `from` where ObjectRefusal accepts an object of the
// description; false when the island has none.
bool NearestAcceptedAnchor(const CTerrainEntity& world, int descriptionId, const hgeVector& from, hgeVector& found);

}  // namespace OrbinFramework
