#include "hud/story/CHintGlobalScreen.h"

#include "app/CGameData.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "world/CTerrainEntity.h"

namespace OrbinFramework {

int CHintGlobalScreen::OpenCount = 0;

CHintGlobalScreen::CHintGlobalScreen() { ++OpenCount; }

CHintGlobalScreen::~CHintGlobalScreen() {
    --OpenCount;
    if (engine && engine->entityManager) engine->entityManager->RemoveScreen(this);
    if (CTerrainEntity* world = GetGameData()->GetTerrain()) world->RemovePendingHint(hintId);
}

void CHintGlobalScreen::CloseImmediately() { Kill(); }

}  // namespace OrbinFramework
