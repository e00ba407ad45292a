// Free play of the eight mini-games from the main menu: one picture button
// per game, locked while the current profile has not opened that game on the
// island, and a reminder saying where locked games open. The games it starts
// run without a play root, so they pay nothing. Controls are manager
// entities under the window; the pointers are plain.
#pragma once

#include "framework/gui/CButtonListener.h"
#include "framework/gui/CScreenEntity.h"
#include "frontend/MiniGameButtons.h"

#include <array>

#include <string>

class hgeVector;

namespace OrbinFramework {

class CButtonMiniGameEntity;
class CMyButtonEntity;
class CSpriteEntity;
class CWindowEntity;

class CMiniGameScreen : public CScreenEntity, public CButtonListener {
public:
    explicit CMiniGameScreen(const std::string& entityName);

    void Update(float dt) override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnButtonPressed(const std::string& buttonName) override;
    void OnButtonEnter(const std::string& buttonName) override;

    CWindowEntity* window = nullptr;
    CSpriteEntity* background = nullptr;
    CMyButtonEntity* okButton = nullptr;
    CButtonMiniGameEntity* gomokuButton = nullptr;
    CButtonMiniGameEntity* match3Button = nullptr;
    CButtonMiniGameEntity* puzzleButton = nullptr;
    CButtonMiniGameEntity* sproutButton = nullptr;
    CButtonMiniGameEntity* animalsButton = nullptr;
    CButtonMiniGameEntity* compareButton = nullptr;
    CButtonMiniGameEntity* tailsButton = nullptr;
    CButtonMiniGameEntity* bricksButton = nullptr;
    // True when no reminder is due.
    bool messageDone = true;
    // The reminder waits for the top of the stack: under a started game it
    // would open unseen beneath the game's picture and freeze it.
    bool onTop = false;

private:
    CButtonMiniGameEntity* AddGameButton(const std::string& buttonName, const hgeVector& position, float hitW,
                                         float hitH, bool open, const hgeVector& lockOffset);
    void StartGame(int gameId);
    void ShowReminder();
    // In the order of kMiniGameButtons.
    std::array<CButtonMiniGameEntity*, kMiniGameButtonCount> GameButtons() const;
};

}  // namespace OrbinFramework
