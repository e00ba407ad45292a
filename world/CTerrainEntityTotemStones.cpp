#include "world/CTerrainEntity.h"

namespace OrbinFramework {

// Until the precious stones lie on the island, no totem waits for them and
// there is nothing to remove; these bodies go over the stone list once the
// stones exist.
bool CTerrainEntity::AreTotemStonesFound(int /*totem*/) const { return true; }

void CTerrainEntity::RemovePreciousStonesOfTotem(int /*totem*/) {}

}  // namespace OrbinFramework
