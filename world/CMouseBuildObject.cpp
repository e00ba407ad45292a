/*
 * Carries a building's picture at the mouse and turns a left press into a building site. Update
 * and Render both ask the virtual CanPlaceAtMouse, so what is drawn and what a press does follow
 * the same rule, including a subclass's own. An accepted press goes to Place, which creates the
 * first stage in the world and then orders the selected humans to it.
 */
#include "world/CMouseBuildObject.h"

#include "app/CGameData.h"
#include "app/HumanState.h"
#include "app/ObjectType.h"
#include "app/SObjectDescription.h"
#include "app/SPlayerProfile.h"
#include "app/ToolType.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/DrawSprite.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/hge/hgeSprite.h"
#include "tribe/CHumanEntity.h"
#include "world/CTerrainEntity.h"
#include "world/CTerrainScreen.h"
#include "world/DescriptionSprite.h"
#include "world/SCommand.h"

#include <memory>

namespace OrbinFramework {

CMouseBuildObject::CMouseBuildObject(int buildingDescriptionId) : descriptionId(buildingDescriptionId) {
    description = GetGameData()->GetObjectDescriptionById(descriptionId);
    if (description) sprite = MakeDescriptionSprite(engine, *description);
    world = GetGameData()->GetTerrain();
}

CMouseBuildObject::~CMouseBuildObject() {
    delete sprite;
    // The world may already hold another cursor; the comparison keeps this destructor from
    // clearing that one.
    if (world && world->buildCursor == this) world->buildCursor = nullptr;
}

bool CMouseBuildObject::IsMouseOverHud() const {
    // With no engine there is no mouse position, so it counts as over the HUD and placing is
    // refused.
    if (!engine || engine->mouseY >= CTerrainEntity::kHudTop) return true;
    CTerrainScreen* screen = GetGameData()->GetTerrainScreen();
    return screen && screen->IsMouseOverTaskButton();
}

bool CMouseBuildObject::CanPlaceAtMouse(hgeVector& cell) {
    if (!world) return false;
    // Written before the tests, so the caller has the cell even when the answer is false; only a
    // null world leaves it untouched.
    cell = world->GetMouseCell();
    if (IsMouseOverHud()) return false;
    return world->CanPlaceObject(descriptionId, cell);
}

int CMouseBuildObject::GetFirstStageId() const {
    // This default also serves the types not listed below and a missing description, which is read
    // as NONE.
    int stage = HUT_1_BASIS_1;
    switch (description ? description->type : NONE) {
        case HUT_2: stage = HUT_2_BASIS_1; break;
        case HUT_3: stage = HUT_3_BASIS_1; break;
        case HUT_DEPOT_EAT: stage = HUT_DEPOT_EAT_BASIS_1; break;
        case HUT_DEPOT_WOOD: stage = HUT_DEPOT_WOOD_BASIS_1; break;
        case WELL: stage = WELL_BASIS_1; break;
        case SWING: stage = SWING_BASIS_1; break;
        default: break;
    }
    const SObjectDescription* first = GetGameData()->GetObjectDescriptionByType(stage);
    return first ? first->id : 0;
}

void CMouseBuildObject::Update(float) {
    if (!engine || !engine->hge) return;
    HGE* hge = engine->hge;
    if (hge->Input_KeyDown(HGEK_RBUTTON)) Kill();
    if (!hge->Input_KeyDown(HGEK_LBUTTON)) return;
    hgeVector cell;
    if (CanPlaceAtMouse(cell)) Place(cell);
    Kill();
}

// Needs a non-null world, which holds because Update calls it only after CanPlaceAtMouse has
// returned true.
void CMouseBuildObject::Place(const hgeVector& cell) {
    const int stage = GetFirstStageId();
    // Description 0 is a palm in the shipped data: never create from a missing stage.
    if (stage == 0) {
        if (engine && engine->hge)
            engine->hge->System_Log("ERROR: Build cursor: the building of description %d has no first stage",
                                    descriptionId);
        return;
    }
    world->CreateObject(stage, cell, true);
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    const bool hammer = player && player->HasTool(TOOLS_MOLOT);
    // The stage has been created by now: without the hammer the selected humans show an idea
    // instead of getting an order, but the site remains.
    for (CHumanEntity* human : world->humans) {
        if (!human->selected) continue;
        if (!hammer) {
            human->ShowIdea("IdeasNoToolsMolot", CHumanEntity::kIdeaSeconds);
            continue;
        }
        // A refused order stays ours and is freed here.
        auto order = std::make_unique<SCommand>(1, BUILD_STATE, cell);
        human->GiveCommand(order);
        human->ShowIdea("IdeasBuild", CHumanEntity::kIdeaSeconds);
    }
}

void CMouseBuildObject::Render() {
    if (!sprite || !engine) return;
    hgeVector cell;
    const float a = GetAbsoluteAlpha();
    const float mx = engine->mouseX;
    const float my = engine->mouseY;
    if (CanPlaceAtMouse(cell)) {
        sprite->SetColor(ScaleAlpha(0xFFFFFFFF, a), -1);
        sprite->Render(mx, my);
        return;
    }
    // Red at alpha 0x9B, 155 of 255, before the cursor's own alpha is applied.
    sprite->SetColor(ScaleAlpha(0x9BFF0000, a), -1);
    sprite->Render(mx, my);
    if (hgeSprite* sign = LookupSprite(engine, "CastleNoBuild")) {
        sign->SetColor(ScaleAlpha(0xFFFFFFFF, a), -1);
        sign->Render(mx, my);
    }
}

}  // namespace OrbinFramework
