/*
 * Fills one launcher entry with two callbacks, one opening the level select as a child of the play
 * root, the other starting a level by number, and files it under the brick place.
 */
#include "minigames/bricks/BricksLauncher.h"

#include "app/ObjectType.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "minigames/bricks/BricksLevelStart.h"
#include "minigames/bricks/CStartBrickScreen.h"
#include "world/CPlayScreen.h"
#include "world/MiniGameLaunchers.h"

namespace OrbinFramework {

void RegisterBricksLauncher() {
    SMiniGameLauncher launcher;
    launcher.openFirstScreen = [](CPlayScreen& root) {
        auto* select = new CStartBrickScreen;
        select->AttachTo(&root);
        select->SetLayer(47.0f);
        // Without an engine or manager, the select is attached but not added.
        if (CEngine* engine = GetEngine(); engine && engine->entityManager) engine->entityManager->Add(select);
    };
    // Not remembered by the play root.
    launcher.startLevel = [](CPlayScreen&, int level) -> CEntity* {
        OpenBricksLevel(level);
        return nullptr;
    };
    SetMiniGameLauncher(MAGIC_PLACE_BRICK, launcher);
}

}  // namespace OrbinFramework
