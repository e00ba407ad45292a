/*
 * Builds a count badge as a child of a building and registers it with the entity manager, taking
 * the engine from the building, which must not be null.
 */
#include "objects/CountBadge.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/gui/LookupText.h"
#include "hud/panel/CPanelSmileEntity.h"

namespace OrbinFramework {

CPanelSmileEntity* MakeCountBadge(CEntity* building, const char* sprite, float dx, float dy, int count,
                                  const char* textKey) {
    CEngine* engine = building->engine;
    auto* badge = new CPanelSmileEntity(LookupSprite(engine, sprite));
    badge->AttachTo(building);
    badge->SetPosition(dx, dy);
    badge->OnPositionChanged();
    badge->SetOrder(0.0001f);
    const char* text = LookupText(engine, textKey);
    // Without a text for the key only the count and star remain: 2 gives "2*".
    badge->ShowDetail(std::to_string(count) + "*" + (text ? text : ""));
    if (engine && engine->entityManager) engine->entityManager->Add(badge);
    return badge;
}

}  // namespace OrbinFramework
