/*
 * Starts a mini-game through the play screen if it is available there; otherwise logs a note and
 * puts up a message window.
 */
#include "world/IslandMiniGameStart.h"

#include "app/CGameData.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/hgeVector.h"
#include "world/CPlayScreen.h"
#include "world/IslandLog.h"

#include <string>

namespace OrbinFramework {

void StartIslandMiniGame(int placeId) {
    CGameData* data = GetGameData();
    CPlayScreen* root = data->playScreen;
    if (!root) return;
    if (root->IsMiniGameAvailable(placeId)) {
        root->StartMiniGame(placeId);
        return;
    }
    LogIslandNote("mini-game " + std::to_string(placeId) + " is not built yet; the tribe carries on.");
    // With no terrain screen the log line is the only sign of the refusal.
    if (!data->GetTerrainScreen()) return;
    auto* message = new CWinMiniGameScreen("MiniGameNotReady", nullptr);
    const char* text = LookupText(GetEngine(), "M_MINI_GAME_NOT_READY");
    // When the lookup finds no text, the key itself is shown, so the window is not left blank.
    message->SetText(text ? text : "M_MINI_GAME_NOT_READY", hgeVector(0.0f, -60.0f));
    message->SetLayer(43.0f);
    if (GetEngine() && GetEngine()->entityManager) GetEngine()->entityManager->Add(message);
}

}  // namespace OrbinFramework
