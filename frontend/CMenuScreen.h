// The main menu: the hub after start-up. It reports a damaged profile store
// once it has faded in, opens the new-profile screen by itself while no
// profile exists, greets the current player and leads to the game, the
// profile list and the exit question "Q_QUIT".
#pragma once

#include "framework/gui/CButtonListener.h"
#include "framework/gui/CQuestionListener.h"
#include "framework/gui/CScreenEntity.h"

#include <list>
#include <string>

namespace OrbinFramework {

class CBestTextEntity;
class CMenuBGScreen;
class CMyButtonEntity;
class CRefTextEntity;
class CTotemMenuEntity;

class CMenuScreen : public CScreenEntity, public CButtonListener, public CQuestionListener {
public:
    explicit CMenuScreen(const std::string& entityName);
    ~CMenuScreen() override;

    void Update(float dt) override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnButtonPressed(const std::string& buttonName) override;
    void OnButtonEnter(const std::string& buttonName) override;
    void OnAnswer(const std::string& dialogName, bool answer) override;

    // Rebuilds the totems from the current profile.
    void UpdateTotems();
    // An empty place with sparkles, or a raised totem's picture.
    void AddTotemSpot(float px, float py);
    void AddTotem(float px, float py, const std::string& spriteName);

    CMyButtonEntity* playButton = nullptr;
    CMyButtonEntity* miniGameButton = nullptr;
    CMyButtonEntity* optionsButton = nullptr;
    CMyButtonEntity* exitButton = nullptr;
    CRefTextEntity* playersLink = nullptr;
    // True while another screen lies above the menu on the screen stack.
    bool covered = false;
    std::list<CTotemMenuEntity*> totems;
    // The animated backdrop, a child of the menu.
    CMenuBGScreen* background = nullptr;
    CBestTextEntity* welcomeText = nullptr;

private:
    CMyButtonEntity* MakeButton(const std::string& buttonName, const std::string& caption, float px, float py,
                                float buttonOrder, float buttonAngle);
    void SetControlsPaused(bool pause);
    void SetGreetingAlpha(float a);
    void SetDecorPaused(bool pause);
};

}  // namespace OrbinFramework
