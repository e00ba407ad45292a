/*
 * Registers two callbacks for gomoku: opening goes straight to level 0 with no screen in between,
 * and starting builds the game screen whatever level number it is given.
 */
#include "minigames/gomoku/GomokuLauncher.h"

#include "app/ObjectType.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "minigames/gomoku/CGomokuScreen.h"
#include "world/CPlayScreen.h"
#include "world/MiniGameLaunchers.h"

namespace OrbinFramework {

void RegisterGomokuLauncher() {
    SMiniGameLauncher launcher;
    launcher.openFirstScreen = [](CPlayScreen& root) { root.StartMiniGameLevel(MAGIC_PLACE_GOMOKU, 0); };
    // Remembered by the play root; not attached to it.
    launcher.startLevel = [](CPlayScreen& root, int) -> CEntity* {
        // The old game screen is closed first, because the constructor of the new one already
        // pushes itself onto the screen stack.
        root.CloseGameScreen();
        auto* screen = new CGomokuScreen("gomoku");
        screen->SetLayer(40.0f);
        if (CEngine* engine = GetEngine(); engine && engine->entityManager) engine->entityManager->Add(screen);
        return screen;
    };
    SetMiniGameLauncher(MAGIC_PLACE_GOMOKU, launcher);
}

}  // namespace OrbinFramework
