#include "world/CMouseBuildObject.h"

#include "app/CGameData.h"
#include "app/HumanState.h"
#include "app/ObjectType.h"
#include "app/SObjectDescription.h"
#include "app/SPlayerProfile.h"
#include "app/ToolType.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/AddToManager.h"
#include "framework/entity/CMortalEffector.h"
#include "framework/entity/DrawSprite.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/gui/CBestTextEntity.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/hgeSprite.h"
#include "tribe/CHumanEntity.h"
#include "world/CTerrainEntity.h"
#include "world/CTerrainScreen.h"
#include "world/DescriptionSprite.h"
#include "world/SCommand.h"

#include <algorithm>
#include <memory>

namespace OrbinFramework {

CMouseBuildObject::CMouseBuildObject(int buildingDescriptionId) : descriptionId(buildingDescriptionId) {
    description = GetGameData()->GetObjectDescriptionById(descriptionId);
    if (description) sprite = MakeDescriptionSprite(engine, *description);
    world = GetGameData()->GetTerrain();
}

CMouseBuildObject::~CMouseBuildObject() {
    delete sprite;
    if (world && world->buildCursor == this) world->buildCursor = nullptr;
}

bool CMouseBuildObject::IsMouseOverHud() const {
    if (!engine || engine->mouseY >= CTerrainEntity::kHudTop) return true;
    CTerrainScreen* screen = GetGameData()->GetTerrainScreen();
    return screen && screen->IsMouseOverTaskButton();
}

bool CMouseBuildObject::CanPlaceAtMouse(hgeVector& cell) {
    if (!world) return false;
    cell = world->GetMouseCell();
    if (IsMouseOverHud()) return false;
    return world->CanPlaceObject(descriptionId, cell);
}

int CMouseBuildObject::GetFirstStageId() const {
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

namespace {
// Most telling first: waiting helps only when a creature is in the way.
enum Hindrance { kNoHindrance, kGround, kCreature, kThing, kWater, kEdge };

const char* const kHindranceKeys[] = {nullptr,
                                      "BUILD_REFUSED_GROUND",
                                      "BUILD_REFUSED_CREATURE",
                                      "BUILD_REFUSED_THING",
                                      "BUILD_REFUSED_WATER",
                                      "BUILD_REFUSED_EDGE"};

Hindrance HindranceOfCell(const CTerrainEntity& world, int i, int j, bool footprint) {
    if (!world.IsCellInGrid(i, j)) return kEdge;
    const STerrainCell& cell = world.cells.At(i, j);
    if (cell.type == DEEP_WATER || (cell.type == IMPASSABILITY && !cell.owner)) return kWater;
    if (cell.type == HUMAN || cell.type == DINO) return kCreature;
    if (cell.owner || (cell.type != NONE && cell.type != PASSABILITY)) return kThing;
    // Tools, stones, skins and grass block only the footprint itself.
    if (footprint && !world.IsCellFree(i, j)) return kThing;
    return cell.type == PASSABILITY ? kGround : kNoHindrance;
}
}  // namespace

const char* CMouseBuildObject::RefusalKey() const {
    if (!world || !description) return nullptr;
    const hgeVector anchor = world->GetMouseCell();
    float fx, fy;
    description->FindFirstFootprintCell(fx, fy);
    const int rows = static_cast<int>(std::min<size_t>(description->fieldRows, description->field.size()));
    int rowLength = 0;
    for (int a = 0; a < rows; ++a) rowLength = std::max(rowLength, static_cast<int>(description->field[a].size()));
    // The cells of the placement test: the footprint and a ring of one cell.
    Hindrance worst = kNoHindrance;
    for (int a = -1; a <= rows; ++a) {
        for (int b = -1; b <= rowLength; ++b) {
            const bool inside = a >= 0 && a < rows && b >= 0 && b < static_cast<int>(description->field[a].size());
            if (inside && description->field[a][static_cast<size_t>(b)] == '0') continue;
            const int ci = static_cast<int>(anchor.x - fx + float(a));
            const int cj = static_cast<int>(anchor.y - fy + float(b));
            worst = std::max(worst, HindranceOfCell(*world, ci, cj, inside));
        }
    }
    return kHindranceKeys[worst];
}

void CMouseBuildObject::ShowRefusal(const char* key) {
    const char* text = key ? LookupText(engine, key) : nullptr;
    if (!world || !engine || !text) return;
    auto* note = new CBestTextEntity;
    note->name = "BuildRefusal";
    note->font = GetFontRegistry()->GetFont("Zombi_1");
    note->text = text;
    note->SetBox(kRefusalBoxWidth, kRefusalBoxHeight);
    note->alignment = 2 | 8;
    // Wholly on the island's part of the screen, above the bar.
    const float sx = std::clamp(engine->mouseX, kRefusalBoxWidth / 2, 800.0f - kRefusalBoxWidth / 2);
    const float sy = std::clamp(engine->mouseY - kRefusalBoxHeight, kRefusalBoxHeight / 2,
                                CTerrainEntity::kHudTop - kRefusalBoxHeight / 2);
    note->AttachTo(world);
    note->SetPosition(sx - world->x, sy - world->y);
    note->SetLayer(layer + 1.0f);
    note->SetOrder(1000.0f);
    auto* life = new CMortalEffector(kRefusalSeconds);
    life->AttachTo(note);
    AddToManager(engine, note);
    AddToManager(engine, life);
}

void CMouseBuildObject::Update(float) {
    if (!engine || !engine->hge) return;
    HGE* hge = engine->hge;
    if (hge->Input_KeyDown(HGEK_RBUTTON)) Kill();
    if (!hge->Input_KeyDown(HGEK_LBUTTON)) return;
    hgeVector cell;
    if (!dead) {
        if (CanPlaceAtMouse(cell))
            Place(cell);
        else if (!IsMouseOverHud())
            ShowRefusal(RefusalKey());
    }
    Kill();
}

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
    // On the bar the outline stands on the bar's top edge: drawn at the mouse
    // it lay under the bar, and a player who had just closed a window there
    // could not tell the placing went on.
    const float my = std::min(engine->mouseY, CTerrainEntity::kHudTop);
    if (CanPlaceAtMouse(cell)) {
        sprite->SetColor(ScaleAlpha(0xFFFFFFFF, a), -1);
        sprite->Render(mx, my);
        return;
    }
    sprite->SetColor(ScaleAlpha(0x9BFF0000, a), -1);
    sprite->Render(mx, my);
    if (hgeSprite* sign = LookupSprite(engine, "CastleNoBuild")) {
        sign->SetColor(ScaleAlpha(0xFFFFFFFF, a), -1);
        sign->Render(mx, my);
    }
}

}  // namespace OrbinFramework
