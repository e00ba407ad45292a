/*
 * Shows a message in a dialog window and answers the listener at most once, when OK or the timer
 * closes it. The constructor builds the parts and pushes the screen on the stack itself; the text
 * and the auto-close are added by later calls. OnButtonPressed and OnTimer both end in
 * CloseAndAnswer, and closeWhenFaded, set by Close, marks a window that is already closing.
 */
#include "framework/gui/CWinMiniGameScreen.h"

#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CTimer.h"
#include "framework/gui/CBestTextEntity.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CQuestionListener.h"
#include "framework/gui/CWindowEntity.h"
#include "framework/gui/DialogParts.h"
#include "framework/hge/hgeVector.h"

namespace OrbinFramework {

namespace {

constexpr int kCloseTimerId = 1;
constexpr int kCloseEventId = 101;
constexpr float kTextScale = 0.8f;

}  // namespace

CWinMiniGameScreen::CWinMiniGameScreen(const std::string& entityName, CQuestionListener* questionListener)
    : CWinMiniGameScreen(entityName, questionListener, 77.0f, 290.0f) {}

CWinMiniGameScreen::CWinMiniGameScreen(const std::string& entityName, CQuestionListener* questionListener,
                                       float okY, float textBoxWidth)
    : CScreenEntity(entityName), listener(questionListener), textWidth(textBoxWidth) {
    window = MakeDialogWindow(this);
    windowSprite = MakeDialogPicture(window, 0.5f, 0.6f);
    okButton = MakeDialogButton(window, this, "OK", 0xFFFFE40E, 0, okY, HGEK_ENTER);
    if (engine && engine->entityManager) engine->entityManager->PushScreen(this);
    // FadeIn keeps the current alpha, so the window has to start at 0 for a fade to be seen; at 2
    // alpha per second it takes half a second.
    SetAlpha(0.0f);
    FadeIn();
}

CWinMiniGameScreen::~CWinMiniGameScreen() = default;

void CWinMiniGameScreen::Update(float dt) { CScreenEntity::Update(dt); }

void CWinMiniGameScreen::Render() {}

void CWinMiniGameScreen::SetText(const std::string& message, const hgeVector& offset) {
    // Each call builds a new text entity, so the previous one has to go or both would remain.
    if (text) text->Kill();
    text = new CBestTextEntity;
    text->AttachTo(window);
    text->text = message;
    text->SetOrder(1.0f);
    text->SetPosition(offset.x, offset.y);
    text->SetScaleX(kTextScale);
    text->SetScaleY(kTextScale);
    text->font = GetFontRegistry()->GetFont("Doriv_0");
    // Wrapped at the width, growing down from the offset.
    text->SetBox(textWidth, 0);
    if (engine && engine->entityManager) engine->entityManager->Add(text);
}

void CWinMiniGameScreen::StartAutoClose() {
    // A repeated call drops the running timer and starts the 3 seconds again.
    if (closeTimer) closeTimer->Kill();
    closeTimer = new CTimer(kCloseTimerId, this);
    closeTimer->AttachTo(this);
    closeTimer->playMode = 0;
    closeTimer->AddEvent(kCloseEventId, 3.0f);
    closeTimer->Resume();
    if (engine && engine->entityManager) engine->entityManager->Add(closeTimer);
}

void CWinMiniGameScreen::RemoveOkButton() {
    if (!okButton) return;
    okButton->Remove();
    // The other methods test this pointer before they use the button.
    okButton = nullptr;
}

void CWinMiniGameScreen::OnActivate() {
    // The dialogs bring their own music.
    if (CAudioManager* audio = DialogAudio(engine)) audio->PlayMusic("Music2", true);
    window->Resume();
    if (okButton) okButton->Resume();
    if (closeTimer) closeTimer->Resume();
}

void CWinMiniGameScreen::OnDeactivate() {
    // A closing window keeps its parts running while it fades out.
    if (closeWhenFaded) return;
    window->Pause();
    if (okButton) okButton->Pause();
    if (closeTimer) closeTimer->Pause();
}

void CWinMiniGameScreen::OnButtonEnter(const std::string&) {
    if (CAudioManager* audio = DialogAudio(engine)) audio->PlaySound("MouseOver", false);
}

// Close comes first because it sets closeWhenFaded: a deactivation on leaving the stack then
// pauses nothing, and later presses or timer events are ignored. The answer is always true and
// goes out last, when the screen has been taken off the stack.
void CWinMiniGameScreen::CloseAndAnswer() {
    Close();
    if (engine && engine->entityManager) engine->entityManager->RemoveScreen(this);
    if (listener) listener->OnAnswer(name, true);
}

void CWinMiniGameScreen::OnButtonPressed(const std::string& buttonName) {
    if (CAudioManager* audio = DialogAudio(engine)) audio->PlaySound("ButtonPress", false);
    // The controls stay live while the window fades out; it answers once.
    if (closeWhenFaded) return;
    if (okButton && buttonName == okButton->name) CloseAndAnswer();
}

void CWinMiniGameScreen::OnTimer(int timerId, int eventId) {
    if (timerId != kCloseTimerId || eventId != kCloseEventId) return;
    // The timer is dropped before the check below, so it also goes when OK was pressed first.
    if (closeTimer) {
        closeTimer->Kill();
        closeTimer = nullptr;
    }
    if (closeWhenFaded) return;
    CloseAndAnswer();
}

}  // namespace OrbinFramework
