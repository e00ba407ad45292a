/*
 * Registers how the play screen opens match-3: one callback builds the level map as a child of the
 * play screen, the other reads a level and returns its entity.
 */
#include "minigames/match3/Match3Launcher.h"

#include "app/ObjectType.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "minigames/match3/CMatch3Screen.h"
#include "minigames/match3/CStartMiniGameScreen.h"
#include "minigames/match3/Match3LevelReading.h"
#include "world/CPlayScreen.h"
#include "world/MiniGameLaunchers.h"

namespace OrbinFramework {

void RegisterMatch3Launcher() {
    SMiniGameLauncher launcher;
    launcher.openFirstScreen = [](CPlayScreen& root) {
        auto* map = new CStartMiniGameScreen("terrain");
        map->AttachTo(&root);
        map->SetLayer(47.0f);
        if (CEngine* engine = GetEngine(); engine && engine->entityManager) engine->entityManager->Add(map);
    };
    launcher.startLevel = [](CPlayScreen&, int level) -> CEntity* { return ReadMatch3Level(level); };
    // Stored under the same object type that the level map uses for its progress and level starts.
    SetMiniGameLauncher(MAGIC_PLACE_REPLACE, launcher);
}

}  // namespace OrbinFramework
