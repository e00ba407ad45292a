#include "hud/tasks/CFireTask.h"

#include "app/CGameData.h"
#include "app/ObjectType.h"
#include "objects/CCampEntity.h"
#include "world/CTerrainEntity.h"
#include "world/CTerrainScreen.h"

namespace OrbinFramework {

void CFireTask::Update(float) {
    if (!world) return;
    const auto* camp = dynamic_cast<const CCampEntity*>(world->FindObjectOfType(CAMP));
    if (!camp || !camp->HasFire()) return;
    // The done flag stays as it is: the victory window moves the chain on.
    if (CTerrainScreen* screen = GetGameData()->GetTerrainScreen()) screen->ShowTaskScreen(true, false);
}

}  // namespace OrbinFramework
