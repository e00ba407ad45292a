// The shared yes/no dialog: a string-table question over any screen, with
// "YES" (Enter) and "NO" (Escape); answers the listener by its own name.
#pragma once

#include "framework/gui/CButtonListener.h"
#include "framework/gui/CScreenEntity.h"

#include <string>

namespace OrbinFramework {

class CQuestionListener;
class CWindowEntity;
class CSpriteEntity;
class CMyButtonEntity;
class CBitmapFont;

class CQuestionScreen : public CScreenEntity, public CButtonListener {
public:
    CQuestionScreen(const std::string& entityName, CQuestionListener* questionListener);
    ~CQuestionScreen() override;

    void Render() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnButtonPressed(const std::string& buttonName) override;
    void OnButtonEnter(const std::string& buttonName) override;

    // The question's string-table key, looked up every frame.
    void SetText(const std::string& key) { textKey = key; }

    CQuestionListener* listener;
    CWindowEntity* window = nullptr;
    CSpriteEntity* windowSprite = nullptr;
    CMyButtonEntity* yesButton = nullptr;
    CMyButtonEntity* noButton = nullptr;
    CBitmapFont* font = nullptr;
    std::string textKey;
};

}  // namespace OrbinFramework
