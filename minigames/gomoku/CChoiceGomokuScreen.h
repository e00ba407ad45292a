// The gomoku chip choice: two dinosaur icons, the chosen one glowing, and
// "PLAY". Pushes itself; answers its listener "SetChip" (yes: "Dagger") on
// every choice and its own name when "PLAY" closes it.
#pragma once

#include "framework/gui/CButtonListener.h"
#include "framework/gui/CScreenEntity.h"

#include <string>

namespace OrbinFramework {

class CIconGomokuButton;
class CMyButtonEntity;
class CQuestionListener;
class CSpriteEntity;
class CWindowEntity;

class CChoiceGomokuScreen : public CScreenEntity, public CButtonListener {
public:
    CChoiceGomokuScreen(const std::string& entityName, CQuestionListener* questionListener);
    ~CChoiceGomokuScreen() override;

    void Update(float dt) override;
    // The title, drawn as it stands.
    void Render() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnButtonPressed(const std::string& buttonName) override;
    void OnButtonEnter(const std::string& buttonName) override;

    CQuestionListener* listener;
    CWindowEntity* window = nullptr;
    CSpriteEntity* background = nullptr;
    CMyButtonEntity* playButton = nullptr;
    CIconGomokuButton* dagger = nullptr;
    CIconGomokuButton* zero = nullptr;

private:
    CMyButtonEntity* MakeButton(const std::string& buttonName, float px);
    CIconGomokuButton* MakeIcon(const std::string& iconName, const std::string& animationName, float px);
    void Choose(CIconGomokuButton* chosen, CIconGomokuButton* other, bool yes);
};

}  // namespace OrbinFramework
