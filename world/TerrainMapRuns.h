// The run-length form of the island's ground in a save file: only unowned
// impassable and deep-water cells are stored, column by column, each run of
// one type as a "line" of the "Map" element. Every other cell comes back from
// the objects that own it or stays NONE.
#pragma once

class TiXmlElement;

namespace OrbinFramework {

class CTerrainEntity;

void WriteTerrainMapRuns(const CTerrainEntity& world, TiXmlElement* map);

}  // namespace OrbinFramework
