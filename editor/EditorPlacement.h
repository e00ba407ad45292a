// What the island can hold where the editor's user clicks: a member, a
// creature or a thing on the ground needs a free land cell of the island,
// a building every cell of its footprint, a dinosaur the 3 x 3 cells it
// marks. The first reason a place is refused, or None.
#pragma once

#include "framework/hge/hgeVector.h"

namespace OrbinFramework {

class CEngine;
class CTerrainEntity;

enum class EPlaceRefusal { None, OffIsland, Water, Impassable, Taken };

// Rows from this one down lie below the island pictures (2048 pixels high).
constexpr int kIslandPictureRows = 102;

EPlaceRefusal CellRefusal(const CTerrainEntity& world, const hgeVector& cell);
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
// The cell nearest to `from` that CellRefusal accepts; false when the
// island has none.
bool NearestAcceptedCell(const CTerrainEntity& world, const hgeVector& from, hgeVector& found);

// The message shown at the place, from the string table ("" for None).
const char* PlaceRefusalText(CEngine* engine, EPlaceRefusal refusal);

}  // namespace OrbinFramework
