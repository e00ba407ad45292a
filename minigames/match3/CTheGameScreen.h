#pragma once

#include "framework/entity/CEntity.h"
#include "framework/gui/CButtonListener.h"
#include "framework/gui/CQuestionListener.h"
#include "minigames/kit/CFieldListener.h"

#include <string>

namespace OrbinFramework {

class CFieldScreen;
class CMyButtonEntity;
class CWinMiniGameScreen;

// The frame around one match-3 level: background, level label and "BACK",
// the answers to its field's reports, the result window and the way back
// to the level map. A plain entity that pushes itself on the screen stack;
// the field and the button are its children and die with it. Fields are
// public for the level reader, which makes the field through the screen.
class CTheGameScreen : public CEntity, public CButtonListener, public CFieldListener, public CQuestionListener {
public:
    explicit CTheGameScreen(const std::string& screenName);
    ~CTheGameScreen() override;

    void Update(float dt) override;
    void Render() override;
    void Resume() override;
    void OnActivate() override;
    void OnDeactivate() override;
    // The hook a game may use to make its own field.
    virtual void CreateField() = 0;

    void CreateSwapField();
    // A level that cannot be played: one error line naming the file and the
    // reason, the field dropped before its first update, and the message
    // window whose OK leaves to the map.
    void ShowLevelNotRead(const std::string& path, const std::string& reason);

    void OnButtonPressed(const std::string& buttonName) override;
    void OnButtonEnter(const std::string& buttonName) override;
    void OnFieldClosed() override;
    void OnLevelComplete() override;
    void OnLevelFailed() override;
    void OnTimeBonusCounted() override;
    void OnAnswer(const std::string& dialogName, bool yes) override;

    // The last one opened; it closes itself.
    CWinMiniGameScreen* resultWindow = nullptr;
    // A child; null without a field.
    CFieldScreen* field = nullptr;
    CMyButtonEntity* menuButton = nullptr;

private:
    void OpenResultWindow(const std::string& text, float offsetY);
};

}  // namespace OrbinFramework
