/*
 * Shows a depot's refusal by building a message window, placing it on the message layer with its
 * text and handing it to the entity manager.
 */
#include "objects/DepotRefusal.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "framework/hge/hgeVector.h"
#include "world/CObject.h"
#include "world/CTerrainEntity.h"

namespace OrbinFramework {

namespace {
constexpr float kTextY = -110.0f;
}  // namespace

void ShowDepotRefusal(CObject& depot, const char* text) {
    auto* message = new CWinMiniGameScreen("no_delete", &depot);
    message->SetLayer(CTerrainEntity::kMessageLayer);
    message->SetText(text, hgeVector(0.0f, kTextY));
    // Added last, when layer and text are already set.
    if (depot.engine && depot.engine->entityManager) depot.engine->entityManager->Add(message);
}

}  // namespace OrbinFramework
