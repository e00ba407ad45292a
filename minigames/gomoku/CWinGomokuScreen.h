// The gomoku result window: the eggs text and "OK" (Enter). Pushes itself
// and fades in; OK closes it, leaves the stack and answers its own name.
#pragma once

#include "framework/gui/CButtonListener.h"
#include "framework/gui/CScreenEntity.h"
#include "framework/gui/CTimerListener.h"

#include <string>

class hgeVector;

namespace OrbinFramework {

class CBestTextEntity;
class CMyButtonEntity;
class CQuestionListener;
class CSpriteEntity;
class CWindowEntity;

class CWinGomokuScreen : public CScreenEntity, public CButtonListener, public CTimerListener {
public:
    CWinGomokuScreen(const std::string& entityName, CQuestionListener* questionListener);
    ~CWinGomokuScreen() override;

    void Update(float dt) override;
    void Render() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnButtonPressed(const std::string& buttonName) override;
    void OnButtonEnter(const std::string& buttonName) override;

    // The text itself, not a key.
    void SetText(const std::string& message, const hgeVector& offset);

    CQuestionListener* listener;
    CWindowEntity* window = nullptr;
    CSpriteEntity* background = nullptr;
    CMyButtonEntity* okButton = nullptr;
    CBestTextEntity* text = nullptr;
};

}  // namespace OrbinFramework
