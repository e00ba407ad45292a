/*
 * Fills a launcher with two callbacks for the sprout place: one attaches a new level select to the
 * play root, the other opens a level.
 */
#include "minigames/sprout/SproutLauncher.h"

#include "app/ObjectType.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "minigames/sprout/CStartSproutScreen.h"
#include "world/CPlayScreen.h"
#include "world/MiniGameLaunchers.h"

namespace OrbinFramework {

void RegisterSproutLauncher() {
    SMiniGameLauncher launcher;
    launcher.openFirstScreen = [](CPlayScreen& root) {
        auto* select = new CStartSproutScreen("terrain");
        select->AttachTo(&root);
        select->SetLayer(47.0f);
        if (CEngine* engine = GetEngine(); engine && engine->entityManager) engine->entityManager->Add(select);
    };
    // Not remembered by the play root.
    launcher.startLevel = [](CPlayScreen&, int level) -> CEntity* {
        // OpenSproutLevel hands nothing back, so null tells the play root there is no entity to
        // keep.
        OpenSproutLevel(level);
        return nullptr;
    };
    SetMiniGameLauncher(MAGIC_PLACE_SPROUT, launcher);
}

}  // namespace OrbinFramework
