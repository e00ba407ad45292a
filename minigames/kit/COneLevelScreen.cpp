/*
 * Gives a mini-game of one level its common frame: Skip button, background, intro, win window and
 * the way out. The constructor pushes the screen and marks the game as opened in the profile. On
 * success StartLevelCompleteTimer leads through OnTimer to ShowLevelComplete, and the window's
 * answer closes the screen; Skip reaches the same end through a question. Whether a play root
 * exists decides about the question, the reward and the return to the game screen.
 */
#include "minigames/kit/COneLevelScreen.h"

#include "app/CGameData.h"
#include "app/SLevelProgress.h"
#include "app/SPlayerProfile.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/CTimer.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/gui/CQuestionScreen.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "framework/gui/DialogParts.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/hgeSprite.h"
#include "framework/hge/hgeVector.h"
#include "minigames/kit/CSkipButtonEntity.h"
#include "minigames/kit/CStartHintMiniGameScreen.h"
#include "world/CPlayScreen.h"

namespace OrbinFramework {

namespace {

// Used for both the text and the experience, so the number shown is the number paid.
constexpr int kSkillReward = 50;

}  // namespace

COneLevelScreen::COneLevelScreen(int gameId) : miniGameId(gameId) {
    skipButton = new CSkipButtonEntity("Skip", this);
    skipButton->AttachTo(this);
    skipButton->SetSprite("ButtonWhite");
    skipButton->SetCaption("SKIP");
    skipButton->SetPosition(70.0f, 45.0f);
    skipButton->SetOrder(20.0f);
    skipButton->SetHitSize(125.0f, 60.0f);
    skipButton->hotKeys.push_back(HGEK_ESCAPE);
    if (engine && engine->entityManager) engine->entityManager->Add(skipButton);
    // Without a play root the player need not wait for the button to charge: it works at once and
    // reads EXIT.
    if (!GetGameData()->playScreen) {
        skipButton->EnableNow();
        skipButton->SetCaption("EXIT");
    }
    SetAlpha(0.0f);
    FadeIn();
    if (engine && engine->entityManager) engine->entityManager->PushScreen(this);
    // Both lookups may give null, with no current player or no entry for this game; then nothing
    // is marked.
    if (SPlayerProfile* player = GetGameData()->GetCurrentPlayer())
        if (SLevelProgress* progress = player->GetLevelProgress(miniGameId)) progress->open = true;
}

void COneLevelScreen::Update(float dt) { CScreenEntity::Update(dt); }

void COneLevelScreen::Render() {}

void COneLevelScreen::OnActivate() {
    // A closing screen must not start its music again when it comes to the top.
    if (closeWhenFaded) return;
    PlayDialogMusic(engine);
    paused = false;
}

void COneLevelScreen::OnDeactivate() {
    // A covered screen stops, its charging button with it.
    if (!closeWhenFaded) paused = true;
}

void COneLevelScreen::SetBackground(const std::string& spriteName) {
    // The old background is killed first, so backgrounds do not pile up. A missing sprite leaves
    // an entity without a picture.
    if (background) background->Kill();
    background = new CSpriteEntity;
    if (hgeSprite* sprite = LookupSprite(engine, spriteName)) background->SetSpriteCopy(*sprite);
    background->AttachTo(this);
    background->SetPosition(400.0f, 300.0f);
    // Negative, so the background lies behind the other children.
    background->SetOrder(-1.0f);
    if (engine && engine->entityManager) engine->entityManager->Add(background);
}

void COneLevelScreen::DisableSkipButton() { skipButton->Disable(); }

// Can be called on every update: it returns null until the screen is fully opaque, then the new
// intro once, then null again. The caller may place or layer the intro through the returned
// pointer.
CStartHintMiniGameScreen* COneLevelScreen::ShowIntroOnce(const char* textKey) {
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    SLevelProgress* progress = player ? player->GetLevelProgress(miniGameId) : nullptr;
    // The opacity test comes before the flag is cleared, so a call during the fade-in does not use
    // up the hint.
    if (GetAbsoluteAlpha() != 1.0f || !progress || !progress->hint) return nullptr;
    progress->hint = false;
    auto* intro = new CStartHintMiniGameScreen("");
    const char* text = LookupText(engine, textKey);
    intro->SetText(text ? text : "");
    if (engine && engine->entityManager) engine->entityManager->Add(intro);
    return intro;
}

// Delays the win window by the given seconds; when the timer fires, OnTimer shows it.
void COneLevelScreen::StartLevelCompleteTimer(float seconds) {
    levelCompleteTimer = new CTimer(1, this);
    levelCompleteTimer->AttachTo(this);
    levelCompleteTimer->playMode = 0;
    levelCompleteTimer->AddEvent(101, seconds);
    levelCompleteTimer->Resume();
    if (engine && engine->entityManager) engine->entityManager->Add(levelCompleteTimer);
}

// With a play root the text carries the reward of 50, and a current player gets it as soon as the
// window is made, not when it is answered. Without one the plain text is shown and nothing is
// paid.
void COneLevelScreen::ShowLevelComplete() {
    std::string text = TextOrEmpty(engine, "LEVELCOMPLETE");
    if (GetGameData()->playScreen) {
        text = FillNumber(TextOrEmpty(engine, "LEVEL_COMPLETE_SKILL"), kSkillReward);
        if (SPlayerProfile* player = GetGameData()->GetCurrentPlayer()) player->AddExperience(kSkillReward);
    }
    auto* window = new CWinMiniGameScreen("WinScreen", this);
    window->SetText(text, hgeVector(0.0f, -110.0f));
    // One layer above this screen, wherever the caller has put it.
    window->SetLayer(GetAbsoluteLayer() + 1.0f);
    if (engine && engine->entityManager) engine->entityManager->Add(window);
    PlayDialogSound(engine, "LevelComplete");
}

void COneLevelScreen::OnButtonEnter(const std::string& buttonName) {
    if (buttonName == "Skip") PlayDialogSound(engine, "MouseOver");
}

void COneLevelScreen::OnButtonPressed(const std::string& buttonName) {
    if (buttonName != "Skip") return;
    PlayDialogSound(engine, "ButtonPress");
    // Without a play root the confirming answer is given directly, and no question appears.
    if (!GetGameData()->playScreen) {
        OnAnswer("Q_ESCAPE_MINI_GAME", true);
        return;
    }
    auto* question = new CQuestionScreen("Q_ESCAPE_MINI_GAME", this);
    question->SetText("Q_ESCAPE_MINI_GAME");
    question->SetLayer(GetAbsoluteLayer() + 1.0f);
    if (engine && engine->entityManager) engine->entityManager->Add(question);
}

// Only asks the play root for its game screen; closing this one is left to OnAnswer. Without a
// root nothing is created.
void COneLevelScreen::Leave() {
    if (CPlayScreen* root = GetGameData()->playScreen) root->CreateGameScreen();
}

// A finished level leaves whatever the value of the answer, an escape only on yes. After a "no"
// nothing changes and the game goes on.
void COneLevelScreen::OnAnswer(const std::string& dialogName, bool yes) {
    if (dialogName == "WinScreen") {
        Close();
        Leave();
    } else if (dialogName == "Q_ESCAPE_MINI_GAME" && yes) {
        if (engine && engine->entityManager) engine->entityManager->RemoveScreen(this);
        Close();
        Leave();
        // Leaving the stack paused the screen; the fade-out must run.
        paused = false;
    }
}

// A deriving screen may run timers of its own through this listener, so the id is compared. The
// event number is ignored, as this timer has a single event.
void COneLevelScreen::OnTimer(int timerId, int) {
    if (levelCompleteTimer && timerId == levelCompleteTimer->timerId) ShowLevelComplete();
}

}  // namespace OrbinFramework
