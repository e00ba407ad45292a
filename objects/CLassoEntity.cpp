/*
 * Lures dinosaurs with a basket that can be put out, cleared and saved. The timer sends a dinosaur
 * towards the decoy cell while the basket is out and the pen is empty; Update does the reverse and
 * redirects one as soon as a member is inside. Both depend on the parent being a stable and do
 * nothing otherwise.
 */
#include "objects/CLassoEntity.h"

#include "app/CGameData.h"
#include "app/HumanState.h"
#include "app/ObjectType.h"
#include "app/SPlayerProfile.h"
#include "app/ToolType.h"
#include "framework/engine/CEngine.h"
#include "framework/engine/CHtmlLog.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/CTimer.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/hge/Conversions.h"
#include "framework/hge/hgeSprite.h"
#include "objects/CDinoEntity.h"
#include "objects/CStableEntity.h"
#include "platform/hge/hge.h"
#include "world/CTerrainEntity.h"

#include <tinyxml.h>

namespace OrbinFramework {

CLassoEntity::CLassoEntity() {
    SetSprite("StableLasso");
    // The timer starts with the object, not with the bait, so bait put out 7 s into a period gets
    // its first dinosaur about 3 s later.
    sendTimer = new CTimer(kTimerId, this);
    sendTimer->AttachTo(this);
    sendTimer->playMode = 4;
    sendTimer->AddEvent(kSendEvent, kSendSeconds);
    sendTimer->Resume();
    if (engine && engine->entityManager) engine->entityManager->Add(sendTimer);
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    if (!player || !player->HasTool(TOOLS_LASSO)) {
        hidden = true;
        UpdateRenderList();
    }
}

CLassoEntity::~CLassoEntity() = default;

// Gives null while there is no parent or the parent is another kind of entity, so callers must
// check it.
CStableEntity* CLassoEntity::Stable() const { return dynamic_cast<CStableEntity*>(parent); }

// From cell (60, 40) the decoy cell is (46, 53).
hgeVector CLassoEntity::GetDecoyCell() const { return hgeVector(cell.x - 14.0f, cell.y + 13.0f); }

void CLassoEntity::PutBait() {
    // Removes an earlier basket first; otherwise its pointer would be overwritten and the old one
    // would remain on screen.
    ClearBait();
    bait = new CSpriteEntity;
    if (hgeSprite* s = LookupSprite(engine, "BasketInDepotEat")) bait->SetSpriteCopy(*s);
    bait->AttachTo(this);
    bait->SetPosition(10.0f, -20.0f);
    bait->SetOrder(0.00001f);
    baitFruit = new CSpriteEntity;
    if (hgeSprite* s = LookupSprite(engine, "GasipaesInDepotEat")) baitFruit->SetSpriteCopy(*s);
    baitFruit->AttachTo(bait);
    baitFruit->SetOrder(0.0001f);
    if (engine && engine->entityManager) {
        engine->entityManager->Add(bait);
        engine->entityManager->Add(baitFruit);
    }
}

void CLassoEntity::ClearBait() {
    // Killing the basket is enough, because the fruit is attached to it. Both pointers are
    // cleared, as HasBait relies on the null.
    if (bait) bait->Kill();
    bait = nullptr;
    baitFruit = nullptr;
}

bool CLassoEntity::IsMouseOver() { return IsShown() && CObject::IsMouseOver(); }

void CLassoEntity::Update(float /*dt*/) {
    if (!bait || !world) return;
    CStableEntity* stable = Stable();
    if (!stable || !stable->IsHumanInside()) return;
    // Redirects one dinosaur per update, the first found with the decoy command.
    for (CDinoEntity* dino : world->dinosaurs)
        if (dino && dino->HasCommand(GO_IN_DECOY_STATE)) {
            dino->CreateCommandExploreIsland(50, 50);
            return;
        }
}

void CLassoEntity::OnTimer(int timerId, int eventId) {
    CObject::OnTimer(timerId, eventId);
    if (timerId != kTimerId || eventId != kSendEvent) return;
    CStableEntity* stable = Stable();
    // The check for an empty list also protects the draw below, whose upper bound would otherwise
    // be -1.
    if (!bait || !world || world->dinosaurs.empty() || !stable || stable->IsHumanInside()) return;
    GetHtmlLog()->Warning("FIND DINO");
    // One dinosaur at a time: while any still has the decoy command, no other is sent.
    for (CDinoEntity* dino : world->dinosaurs)
        if (dino && dino->HasCommand(GO_IN_DECOY_STATE)) return;
    HGE* hge = engine ? engine->hge : nullptr;
    const int count = static_cast<int>(world->dinosaurs.size());
    const int pick = hge ? hge->Random_Int(0, count - 1) : 0;
    const hgeVector decoyCell = GetDecoyCell();
    GetHtmlLog()->Warning("AddCommandDecoy");
    world->dinosaurs[pick]->AddCommandDecoy(decoyCell);
    world->SetCellType(decoyCell, HUMAN);
}

bool CLassoEntity::Save(TiXmlElement* element) {
    if (!element) return false;
    element->SetAttribute("decoy", BoolToString(HasBait()));
    return true;
}

bool CLassoEntity::Load(const TiXmlElement* element) {
    const char* value = element ? element->Attribute("decoy") : nullptr;
    // A missing attribute counts as no bait, and loading over a baited post clears it.
    if (value && StringToBool(value)) PutBait();
    else ClearBait();
    return true;
}

}  // namespace OrbinFramework
