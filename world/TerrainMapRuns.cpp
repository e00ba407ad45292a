/*
 * Scans each column downwards and writes a line whenever a run of one stored type ends.
 */
#include "world/TerrainMapRuns.h"

#include "app/ObjectType.h"
#include "world/CTerrainEntity.h"

namespace OrbinFramework {

void WriteTerrainMapRuns(const CTerrainEntity& world, TiXmlElement* map) {
    const int columns = world.GetColumns();
    const int rows = world.GetRows();
    for (int x = 0; x < columns; ++x) {
        int runType = NONE;
        int runStart = 0;
        for (int y = 0; y < rows; ++y) {
            const STerrainCell& cell = world.cells.cells[x + y * world.cells.width];
            const bool stored = (cell.type == IMPASSABILITY || cell.type == DEEP_WATER) && !cell.owner;
            if (stored && cell.type == runType) continue;
            // Closes the run at the row above: deep water in rows 2 to 4 is written as 2..4 when y
            // is 5.
            if (runType != NONE) world.WriteMapLine(map, runStart, y - 1, x, runType);
            runType = stored ? cell.type : NONE;
            runStart = y;
        }
        // A run reaching the bottom row has no later cell to close it.
        if (runType != NONE) world.WriteMapLine(map, runStart, rows - 1, x, runType);
    }
}

}  // namespace OrbinFramework
