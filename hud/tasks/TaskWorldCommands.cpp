#include "hud/tasks/TaskWorldCommands.h"

#include "framework/engine/CEngine.h"
#include "platform/hge/hge.h"
#include "world/CTerrainEntity.h"

namespace OrbinFramework {

namespace {

void LogOnce(bool& logged, const char* what) {
    if (logged) return;
    logged = true;
    CEngine* engine = GetEngine();
    if (engine && engine->hge) engine->hge->System_Log("-WARNING: Task: %s is not available yet.", what);
}

}  // namespace

void OpenTaskTool(CTerrainEntity* world, int) {
    static bool logged = false;
    if (world) LogOnce(logged, "tools on the island");
}

void BringNewFamily(CTerrainEntity* world) {
    if (world) world->CreateFamily();
}

}  // namespace OrbinFramework
