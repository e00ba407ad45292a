// The island's gophers: making them and emptying them with the world.
#include "world/CTerrainEntity.h"

#include "objects/CGopherEntity.h"

namespace OrbinFramework {

CGopherEntity* CTerrainEntity::AddGopher(const hgeVector& cell) {
    auto* gopher = new CGopherEntity(cell);
    gopher->AttachTo(this);
    AddToManager(gopher);
    gophers.push_back(gopher);
    return gopher;
}

void CTerrainEntity::KillGophers() {
    for (CGopherEntity* gopher : gophers) gopher->Kill();
    gophers.clear();
}

}  // namespace OrbinFramework
