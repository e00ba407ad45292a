#include "world/IslandFile.h"

#include "platform/hge/hge.h"
#include "world/CTerrainEntity.h"

namespace OrbinFramework {

// The save format lands separately; until then nothing is read or written.
bool SaveIsland(CTerrainEntity&, const std::string& path) {
    HGE* hge = hgeCreate(HGE_VERSION);
    hge->System_Log("-WARNING: Island %s not saved: the save format is not available yet.", path.c_str());
    hge->Release();
    return false;
}

bool LoadIsland(CTerrainEntity&, const std::string& path) {
    HGE* hge = hgeCreate(HGE_VERSION);
    hge->System_Log("-WARNING: Island %s not loaded: the save format is not available yet.", path.c_str());
    hge->Release();
    return true;
}

}  // namespace OrbinFramework
