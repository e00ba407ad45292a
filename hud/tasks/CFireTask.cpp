#include "hud/tasks/CFireTask.h"

#include "app/ObjectType.h"
#include "world/CTerrainEntity.h"

namespace OrbinFramework {

void CFireTask::Update(float) {
    if (!world || !world->FindObjectOfType(CAMP)) return;
    // The camp's fire comes with the camp's own class; a plain camp object
    // has none, so the goal is not met until then.
}

}  // namespace OrbinFramework
