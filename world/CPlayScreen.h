// The root of one game of the current player: an invisible entity that the
// main menu creates. It creates and closes the island screen, guards the
// mini-games, brings the player back to the menu and answers the story and
// hint questions. While it lives the game data points at it; it owns nothing
// visible (the island screen belongs to the entity manager).
#pragma once

#include "framework/entity/CEntity.h"
#include "framework/gui/CQuestionListener.h"

#include <string>

namespace OrbinFramework {

class CTerrainScreen;
class CEntity;

class CPlayScreen : public CEntity, public CQuestionListener {
public:
    CPlayScreen();
    ~CPlayScreen() override;

    void CreateGameScreen();
    void CloseGameScreen();
    void StartMiniGame(int placeId);
    // False for an id without a launcher: the island does not close for it.
    bool IsMiniGameAvailable(int placeId) const;
    void StartMiniGameLevel(int placeId, int level);
    void ReturnToMenu();
    bool IsMiniGameRunning() const;
    void KillIfIdle();
    void AskUseHints();
    void ShowStartStory();
    void ShowEndStory();
    void OnAnswer(const std::string& dialogName, bool answer) override;

    // The island screen while the island is shown.
    CTerrainScreen* gameScreen = nullptr;
    int placeId = 500;
    // The running match-3 or gomoku game's screen, null when none runs; the
    // entity manager owns it. The launchers make these screens, so the root
    // knows them only as entities.
    CEntity* match3Screen = nullptr;
    CEntity* gomokuScreen = nullptr;

private:
    // The starting island itself did not load: back to the menu, nothing saved.
    void AbandonBrokenIsland(const std::string& path);
};

}  // namespace OrbinFramework
