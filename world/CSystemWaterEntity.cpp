/*
 * Each frame this invisible child of the world checks for a mouse press and, over deep water, adds
 * a ripple at the mouse. Presses on the bar or the task button are filtered out first.
 */
#include "world/CSystemWaterEntity.h"

#include "app/CGameData.h"
#include "app/ObjectType.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "platform/hge/hge.h"
#include "world/CClickWaterEntity.h"
#include "world/CTerrainEntity.h"
#include "world/CTerrainScreen.h"

namespace OrbinFramework {

CSystemWaterEntity::CSystemWaterEntity(CTerrainEntity* owner) : world(owner) { visible = false; }

void CSystemWaterEntity::Update(float) {
    if (!engine || !engine->hge || !world) return;
    // HGE reports a key as down only in the frame it is pressed, so holding a button makes one
    // ripple.
    if (!engine->hge->Input_KeyDown(HGEK_LBUTTON) && !engine->hge->Input_KeyDown(HGEK_RBUTTON)) return;
    int i, j;
    world->GetMouseCellInt(i, j);
    // The grid test comes first so that the type is asked only for a real cell.
    if (!world->IsCellInGrid(i, j) || world->GetCellType(i, j) != DEEP_WATER) return;
    if (engine->mouseY >= CTerrainEntity::kHudTop) return;
    const CTerrainScreen* screen = GetGameData()->GetTerrainScreen();
    if (screen && screen->IsMouseOverTaskButton()) return;
    auto* ripple = new CClickWaterEntity;
    ripple->AttachTo(world);
    ripple->SetAbsolutePosition(engine->mouseX, engine->mouseY);
    if (engine->entityManager) engine->entityManager->Add(ripple);
}

}  // namespace OrbinFramework
