/*
 * Creates the match-3 level map and sets its layer before the entity manager receives it, provided
 * an engine with a manager exists.
 */
#include "minigames/match3/Match3MapOpener.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "minigames/match3/CStartMiniGameScreen.h"

namespace OrbinFramework {

void OpenMatch3LevelMap() {
    auto* map = new CStartMiniGameScreen("terrain");
    map->SetLayer(47.0f);
    if (CEngine* engine = GetEngine(); engine && engine->entityManager) engine->entityManager->Add(map);
}

}  // namespace OrbinFramework
