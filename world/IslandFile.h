// Reading and writing the island for the play root and the autosave.
#pragma once

#include <string>

namespace OrbinFramework {

class CTerrainEntity;

bool SaveIsland(CTerrainEntity& world, const std::string& path);
// False leaves one error line naming the file and the reason.
bool LoadIsland(CTerrainEntity& world, const std::string& path);

}  // namespace OrbinFramework
