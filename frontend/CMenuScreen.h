// The main menu: the hub after start-up. It reports a damaged profile store
// once it has faded in, and its exit button (Escape) asks "Q_QUIT" before
// the game quits.
#pragma once

#include "framework/gui/CButtonListener.h"
#include "framework/gui/CQuestionListener.h"
#include "framework/gui/CScreenEntity.h"

#include <string>

namespace OrbinFramework {

class CMyButtonEntity;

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

    CMyButtonEntity* exitButton = nullptr;
    // True while another screen lies above the menu on the screen stack.
    bool covered = false;
};

}  // namespace OrbinFramework
