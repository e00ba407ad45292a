// The world's tools and waves: made, found and removed through the world so
// its lists stay in step with the entity manager.
#include "world/CTerrainEntity.h"

#include "app/ObjectType.h"
#include "app/ToolType.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "objects/CLassoEntity.h"
#include "objects/CStableEntity.h"
#include "world/CToolsEntity.h"
#include "world/CWaveEntity.h"

#include <algorithm>

namespace OrbinFramework {

namespace {

constexpr float kWaveOrder = 0.1f;
constexpr float kToolLayer = 7.0f;

}  // namespace

// Only angle and absolute position are taken over from the template; everything else is that of a
// fresh wave. Without an entity manager the wave still enters the world's list.
CWaveEntity* CTerrainEntity::AddWave(const CWaveEntity& templateWave) {
    auto* wave = new CWaveEntity;
    wave->AttachTo(this);
    wave->SetOrder(kWaveOrder);
    wave->SetAngle(templateWave.GetAbsoluteAngle());
    wave->SetAbsolutePosition(templateWave.GetAbsoluteX(), templateWave.GetAbsoluteY());
    if (engine && engine->entityManager) engine->entityManager->Add(wave);
    waves.push_back(wave);
    return wave;
}

// Removes only the first wave in list order that the point hits; overlapping ones need further
// calls.
void CTerrainEntity::RemoveWaveAt(const hgeVector& point) {
    for (auto it = waves.begin(); it != waves.end(); ++it) {
        if (!(*it)->HitTest(point.x, point.y)) continue;
        (*it)->Kill();
        waves.erase(it);
        return;
    }
}

// Keeps one tool per type: an existing one is returned as it is, and only a missing one is made.
CToolsEntity* CTerrainEntity::FindOrAddTool(int toolType) {
    if (CToolsEntity* tool = FindTool(toolType)) return tool;
    auto* tool = new CToolsEntity(toolType);
    tool->SetLayer(kToolLayer);
    // Set only when the constructor has not already given the tool a world.
    if (!tool->world) tool->world = this;
    tool->AttachTo(this);
    if (engine && engine->entityManager) engine->entityManager->Add(tool);
    tools.push_back(tool);
    return tool;
}

CToolsEntity* CTerrainEntity::FindTool(int toolType) const {
    for (CToolsEntity* tool : tools)
        if (tool->GetToolType() == toolType) return tool;
    return nullptr;
}

CToolsEntity* CTerrainEntity::FindToolAt(const hgeVector& at) const {
    if (!IsCellInGrid(static_cast<int>(at.x), static_cast<int>(at.y))) return nullptr;
    // The grid test above drops fractions, but this comparison does not, so pass the cell as the
    // tool reports it.
    for (CToolsEntity* tool : tools)
        if (tool->GetCell() == at) return tool;
    return nullptr;
}

void CTerrainEntity::RemoveToolAt(const hgeVector& at) {
    CToolsEntity* tool = FindToolAt(at);
    if (!tool) return;
    // A removed tool must not stay in a sound group that reads it later.
    RemoveObjectFromSoundGroups(tool);
    // The search cannot fail, as FindToolAt took the pointer from this very list.
    tools.erase(std::find(tools.begin(), tools.end(), tool));
    tool->Kill();
}

void CTerrainEntity::OnToolOpened(int toolType) {
    if (toolType != TOOLS_LASSO) return;
    // The cast gives null when no stable stands, and then nothing happens.
    if (auto* stable = dynamic_cast<CStableEntity*>(FindObjectOfType(STABLE))) stable->GetLasso()->Show();
}

}  // namespace OrbinFramework
