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
    // Dark ink without a rim on the light card and strip.
    const WindowPainter paint(t.alpha, WindowPainter::kParchmentInk);
    paint.Sprite("BilletFamily", t.x + 100.0f, t.y);
    // The card's strip lies from 11 px above to 11 px below its middle and
    // from 50 to 188 px right of its left edge: the role stands in it, the
    // name on the card above it, both clear of the strip's edges.
    constexpr float kStripMiddleX = 119.0f;
    paint.Text("DorivPlain", 0.5f, t.x + kStripMiddleX, t.y - 30.0f, relativeName);
    const std::string key = SFamilyMember(role, relativeId).GetRoleTextKey();
    paint.KeyText("DorivPlain", 0.7f, t.x + kStripMiddleX, t.y - 17.0f, key.c_str());
}

}  // namespace OrbinFramework
