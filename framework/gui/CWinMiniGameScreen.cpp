#include "framework/gui/CWinMiniGameScreen.h"

#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/CTimer.h"
#include "framework/gui/CBestTextEntity.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CQuestionListener.h"
#include "framework/gui/CWindowEntity.h"
#include "framework/gui/DialogParts.h"
#include "framework/hge/hgeSprite.h"
#include "framework/hge/hgeVector.h"

#include <algorithm>

namespace OrbinFramework {

namespace {

constexpr int kCloseTimerId = 1;
constexpr int kCloseEventId = 101;
// The text's scale, and the least it is drawn at when even the whole
// parchment above the button is short of room.
constexpr float kTextScale = 0.8f;
constexpr float kLeastTextScale = 0.55f;
// Pixels kept between the text and the OK button's plate (hovered, it grows
// a little), and between the text and the parchment's edge with its rim.
constexpr float kOkGap = 12.0f;
constexpr float kRimGap = 22.0f;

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
    SetAlpha(0.0f);
    FadeIn();
}

CWinMiniGameScreen::~CWinMiniGameScreen() = default;

void CWinMiniGameScreen::Update(float dt) {
    CScreenEntity::Update(dt);
    FitText();
}

void CWinMiniGameScreen::FitText() {
    if (!text || !text->box || !windowSprite || !windowSprite->sprite) return;
    const float half = windowSprite->sprite->GetHeight() * windowSprite->vscale / 2.0f;
    const float top = windowSprite->y - half + kRimGap;
    float bottom = windowSprite->y + half - kRimGap;
    if (okButton && okButton->normalSprite)
        bottom = std::min(bottom, okButton->y - okButton->normalSprite->GetHeight() * okButton->vscale / 2.0f - kOkGap);
    // Never lower than asked; raised only as far as the parchment allows.
    const float y = std::min(textTop, std::max(top, bottom - text->InkHeight(kTextScale)));
    text->SetBox(text->box->first, std::max(0.0f, bottom - y));
    text->boxFromTop = true;
    text->SetPosition(text->x, y);
}

void CWinMiniGameScreen::Render() {}

void CWinMiniGameScreen::SetText(const std::string& message, const hgeVector& offset) {
    if (text) text->Kill();
    text = new CBestTextEntity;
    text->AttachTo(window);
    text->text = message;
    text->SetOrder(1.0f);
    text->SetPosition(offset.x, offset.y);
    text->SetScaleX(kTextScale);
    text->SetScaleY(kTextScale);
    text->leastScale = kLeastTextScale;
    // Dark ink on the window's parchment, in letters without a rim: white
    // ones read as the parchment itself.
    text->font = GetFontRegistry()->GetFont("DorivPlain");
    text->ink = kParchmentInk;
    text->SetBox(textWidth, 0);
    textTop = offset.y;
    FitText();
    if (engine && engine->entityManager) engine->entityManager->Add(text);
}

void CWinMiniGameScreen::StartAutoClose() {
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
    if (closeWhenFaded) return;
    window->Pause();
    if (okButton) okButton->Pause();
    if (closeTimer) closeTimer->Pause();
}

void CWinMiniGameScreen::OnButtonEnter(const std::string&) {
    if (CAudioManager* audio = DialogAudio(engine)) audio->PlaySound("MouseOver", false);
}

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
    if (closeTimer) {
        closeTimer->Kill();
        closeTimer = nullptr;
    }
    if (closeWhenFaded) return;
    CloseAndAnswer();
}

}  // namespace OrbinFramework
