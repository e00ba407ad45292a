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

// The frame around one bricks level: table, level label and "BACK", the
// answers to the field's reports (result window, winnings, progress) and
// the way back to the level select. A plain entity that pushes itself on
// the screen stack and leaves it in its destructor; the field and the
// button are its children. Deriving screens make the field.
class CTheGameScreenBrick : public CEntity, public CButtonListener, public CFieldListener, public CQuestionListener {
public:
    explicit CTheGameScreenBrick(const std::string& screenName);
    ~CTheGameScreenBrick() override;

    void Render() override;
    void Resume() override;
    void OnActivate() override;
    void OnDeactivate() override;
    virtual void CreateField() = 0;

    void OnButtonPressed(const std::string& buttonName) override;
    void OnButtonEnter(const std::string& buttonName) override;
    void OnFieldClosed() override;
    void OnLevelComplete() override;
    void OnLevelFailed() override;
    void OnAnswer(const std::string& dialogName, bool yes) override;

    // A level that cannot be played: one error line naming the file, the
    // field kept still, and a window whose OK leaves like "BACK".
    void ShowLevelNotRead(const std::string& path, const std::string& reason);

    // A child; null once closed.
    CFieldScreen* field = nullptr;
    CMyButtonEntity* backButton = nullptr;
    // The last one opened; it closes itself.
    CWinMiniGameScreen* resultWindow = nullptr;

private:
    void OpenResultWindow(const std::string& text, float offsetY);
};

// The bricks game screen: the frame above with a bricks field.
class CBricksScreen : public CTheGameScreenBrick {
public:
    explicit CBricksScreen(const std::string& screenName);

    void CreateField() override;
};

}  // namespace OrbinFramework
