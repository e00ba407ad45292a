/*
 * Shows a relative as a portrait child entity plus a plate, name and role painted in Render. The
 * constructor takes role and id from the link and looks the name up once, so drawing needs no
 * world and a later rename does not reach an existing card.
 */
#include "hud/member/CInfoFamilyEntity.h"

#include "app/CGameData.h"
#include "app/SFamilyMember.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "hud/member/WindowPainter.h"
#include "tribe/CHumanEntity.h"
#include "tribe/CSymbolEntity.h"
#include "world/CTerrainEntity.h"

namespace OrbinFramework {

CInfoFamilyEntity::CInfoFamilyEntity(const SFamilyMember& link) : role(link.role), relativeId(link.id) {
    auto* portrait = new CSymbolEntity(relativeId);
    portrait->AttachTo(this);
    portrait->SetOrder(1.0f);
    if (engine && engine->entityManager) engine->entityManager->Add(portrait);
    CTerrainEntity* world = GetGameData()->GetTerrain();
    if (const CHumanEntity* relative = world ? world->FindHumanById(relativeId) : nullptr)
        relativeName = relative->name;
    updatable = false;
}

void CInfoFamilyEntity::Render() {
    const SAbsTransform t = GetAbsoluteTransform();
    const WindowPainter paint(t.alpha);
    paint.Sprite("BilletFamily", t.x + 100.0f, t.y);
    paint.Text("Doriv_0", 0.5f, t.x + 100.0f, t.y - 20.0f, relativeName);
    // A temporary link is built from the stored role and id just to ask it for the role's text
    // key.
    const std::string key = SFamilyMember(role, relativeId).GetRoleTextKey();
    paint.KeyText("Doriv_0", 0.7f, t.x + 90.0f, t.y, key.c_str());
}

}  // namespace OrbinFramework
