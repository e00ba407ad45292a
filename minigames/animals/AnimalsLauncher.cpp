/*
 * Registers the animals game under MAGIC_PLACE_ANIMALS with two callbacks, one that creates and
 * adds its screen and one that starts no level.
 */
#include "minigames/animals/AnimalsLauncher.h"

#include "app/ObjectType.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "minigames/animals/CAnimalsScreen.h"
#include "world/CPlayScreen.h"
#include "world/MiniGameLaunchers.h"

namespace OrbinFramework {

void RegisterAnimalsLauncher() {
    SMiniGameLauncher launcher;
    // Added without a parent: it relies on nothing of the play root.
    launcher.openFirstScreen = [](CPlayScreen&) {
        auto* screen = new CAnimalsScreen;
        screen->SetLayer(47.0f);
        if (CEngine* engine = GetEngine(); engine && engine->entityManager) engine->entityManager->Add(screen);
    };
    // Null for any level number: the puzzle is played in the screen that openFirstScreen adds.
    launcher.startLevel = [](CPlayScreen&, int) -> CEntity* { return nullptr; };
    SetMiniGameLauncher(MAGIC_PLACE_ANIMALS, launcher);
}

}  // namespace OrbinFramework
