/*
 * Forwards saving and loading to the terrain entity and hands its result back unchanged.
 */
#include "world/IslandFile.h"

#include "world/CTerrainEntity.h"

namespace OrbinFramework {

bool SaveIsland(CTerrainEntity& world, const std::string& path) {
    return world.Save(path);
}

bool LoadIsland(CTerrainEntity& world, const std::string& path) {
    return world.Load(path);
}

}  // namespace OrbinFramework
