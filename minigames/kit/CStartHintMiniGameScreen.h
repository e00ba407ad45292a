#pragma once

#include "framework/gui/CButtonListener.h"
#include "framework/gui/CScreenEntity.h"

#include <string>

namespace OrbinFramework {

class CWindowEntity;
class CSpriteEntity;
class CMyButtonEntity;

// The intro window a mini-game shows once: a translated text and "OK". It
// pushes itself (the game below pauses), opens at full opacity and leaves
// the screen stack in its destructor. Controls are manager entities.
class CStartHintMiniGameScreen : public CScreenEntity, public CButtonListener {
public:
    explicit CStartHintMiniGameScreen(const std::string& entityName);
    ~CStartHintMiniGameScreen() override;

    void Update(float dt) override;
    // The text as it stands, wrapped; no placeholder is filled.
    void Render() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnButtonPressed(const std::string& buttonName) override;
    void OnButtonEnter(const std::string& buttonName) override;

    // The translated text itself, not a key.
    void SetText(const std::string& translated) { text = translated; }

    CWindowEntity* window = nullptr;
    CSpriteEntity* windowSprite = nullptr;
    CMyButtonEntity* okButton = nullptr;
    std::string text;
};

}  // namespace OrbinFramework
