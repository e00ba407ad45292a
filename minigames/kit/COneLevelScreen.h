#pragma once

#include "framework/gui/CButtonListener.h"
#include "framework/gui/CQuestionListener.h"
#include "framework/gui/CScreenEntity.h"
#include "framework/gui/CTimerListener.h"

#include <string>

namespace OrbinFramework {

class CSkipButtonEntity;
class CStartHintMiniGameScreen;
class CSpriteEntity;
class CTimer;

// Base of the single-level mini-games: the charging "Skip" button, the
// question before leaving, the level-complete window with its experience
// and the way back to the island. Subclasses call Update first, build their
// own controls as children and create the level-complete timer (id 1) when
// the puzzle is solved. Children are manager entities.
class COneLevelScreen : public CScreenEntity, public CButtonListener, public CQuestionListener, public CTimerListener {
public:
    explicit COneLevelScreen(int gameId);

    void Update(float dt) override;
    void Render() override;
    void OnActivate() override;
    void OnDeactivate() override;
    virtual void ShowLevelComplete();

    void OnButtonPressed(const std::string& buttonName) override;
    void OnButtonEnter(const std::string& buttonName) override;
    void OnAnswer(const std::string& dialogName, bool yes) override;
    void OnTimer(int timerId, int eventId) override;

    void SetBackground(const std::string& spriteName);
    void DisableSkipButton();

    CSpriteEntity* background = nullptr;
    CSkipButtonEntity* skipButton = nullptr;
    CTimer* levelCompleteTimer = nullptr;
    int miniGameId;

protected:
    // The game's rules, once per profile, as soon as the screen is fully
    // shown; the window opened now, else null.
    CStartHintMiniGameScreen* ShowIntroOnce(const char* textKey);
    // The solved board stays a moment before the level-complete window.
    void StartLevelCompleteTimer(float seconds);

private:
    void Leave();
};

}  // namespace OrbinFramework
