/*
 * Fills a launcher with two callbacks and stores it under MAGIC_PLACE_COMPARE; nothing is built
 * until the play root calls the first one.
 */
#include "minigames/compare/CompareLauncher.h"

#include "app/ObjectType.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "minigames/compare/CCompareScreen.h"
#include "world/CPlayScreen.h"
#include "world/MiniGameLaunchers.h"

namespace OrbinFramework {

void RegisterCompareLauncher() {
    SMiniGameLauncher launcher;
    launcher.openFirstScreen = [](CPlayScreen& root) {
        auto* screen = new CCompareScreen;
        screen->AttachTo(&root);
        screen->SetLayer(47.0f);
        // The screen is attached and given its layer before the manager receives it; without a
        // manager it is still a child of the root.
        if (CEngine* engine = GetEngine(); engine && engine->entityManager) engine->entityManager->Add(screen);
    };
    // One level: a level start opens nothing.
    launcher.startLevel = [](CPlayScreen&, int) -> CEntity* { return nullptr; };
    SetMiniGameLauncher(MAGIC_PLACE_COMPARE, launcher);
}

}  // namespace OrbinFramework
