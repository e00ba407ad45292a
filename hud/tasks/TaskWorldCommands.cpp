/*
 * Carries out two task commands on the island's world and does nothing when that world is null.
 */
#include "hud/tasks/TaskWorldCommands.h"

#include "world/CTerrainEntity.h"
#include "world/CToolsEntity.h"

namespace OrbinFramework {

void OpenTaskTool(CTerrainEntity* world, int toolType) {
    CToolsEntity* tool = world ? world->FindTool(toolType) : nullptr;
    if (!tool) return;
    tool->Appear();
    // With no candidate cells the tool stays hidden, since front() needs a non-empty list.
    if (tool->IsHidden() && !tool->candidateCells.empty()) tool->ShowAt(tool->candidateCells.front());
}

void BringNewFamily(CTerrainEntity* world) {
    if (world) world->CreateFamily();
}

}  // namespace OrbinFramework
