// The shared message window: a text, an "OK" button (Enter) and optionally
// an auto-close after 3 seconds; tells an optional listener when it closes.
#pragma once

#include "framework/gui/CButtonListener.h"
#include "framework/gui/CScreenEntity.h"
#include "framework/gui/CTimerListener.h"

#include <string>

class hgeVector;

namespace OrbinFramework {

class CQuestionListener;
class CWindowEntity;
class CSpriteEntity;
class CMyButtonEntity;
class CBestTextEntity;
class CTimer;

class CWinMiniGameScreen : public CScreenEntity, public CButtonListener, public CTimerListener {
public:
    // The listener may be null.
    CWinMiniGameScreen(const std::string& entityName, CQuestionListener* questionListener);
    ~CWinMiniGameScreen() override;

    void Update(float dt) override;
    void Render() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnButtonPressed(const std::string& buttonName) override;
    void OnButtonEnter(const std::string& buttonName) override;
    void OnTimer(int timerId, int eventId) override;

    // The text itself (not a key), its top at the offset from the window's
    // centre.
    void SetText(const std::string& text, const hgeVector& offset);
    // Closes the window 3 s after now or after its last reactivation.
    void StartAutoClose();
    // For windows that only close by themselves.
    void RemoveOkButton();

    CQuestionListener* listener;
    CWindowEntity* window = nullptr;
    CSpriteEntity* windowSprite = nullptr;
    CTimer* closeTimer = nullptr;
    CMyButtonEntity* okButton = nullptr;
    CBestTextEntity* text = nullptr;

protected:
    // A window of the same kind with its own OK height and text width.
    CWinMiniGameScreen(const std::string& entityName, CQuestionListener* questionListener, float okY, float textWidth);

private:
    void CloseAndAnswer();

    float textWidth;
};

}  // namespace OrbinFramework
