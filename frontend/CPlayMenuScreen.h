// The pause menu over the frozen island: resume, options, the help book, or
// back to the main menu with the island saved. It also lets a game that lost
// the focus run until the menu has faded in fully.
#pragma once

#include "framework/gui/CButtonListener.h"
#include "framework/gui/CScreenEntity.h"
#include "platform/hge/hge.h"

#include <string>

namespace OrbinFramework {

class CMyButtonEntity;
class CWindowEntity;

class CPlayMenuScreen : public CScreenEntity, public CButtonListener {
public:
    explicit CPlayMenuScreen(const std::string& entityName);
    ~CPlayMenuScreen() override;

    void Update(float dt) override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnButtonPressed(const std::string& buttonName) override;
    void OnButtonEnter(const std::string& buttonName) override;

    // Children of the screen, deleted with it.
    CWindowEntity* window = nullptr;
    CMyButtonEntity* resumeButton = nullptr;
    CMyButtonEntity* optionsButton = nullptr;
    CMyButtonEntity* helpButton = nullptr;
    CMyButtonEntity* exitButton = nullptr;

private:
    CMyButtonEntity* MakeButton(const std::string& buttonName, const std::string& caption, float py, DWORD tint);
    void SetControlsPaused(bool pause);
};

}  // namespace OrbinFramework
