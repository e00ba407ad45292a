#include "hud/tasks/CCollectionMaizeTask.h"

#include "app/ObjectType.h"
#include "world/CTerrainEntity.h"

namespace OrbinFramework {

void CCollectionMaizeTask::Update(float) {
    if (done || !world) return;
    // Only a mill of the mill's own class counts, and the gardens' ripeness
    // is theirs too; a world of plain objects holds no such mill, so the
    // goal is not met until those classes exist.
    if (!world->FindObjectOfType(MILL)) return;
}

}  // namespace OrbinFramework
