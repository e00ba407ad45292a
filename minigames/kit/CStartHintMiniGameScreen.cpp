/*
 * Shows a dialog with one text and an OK button, and keeps itself on the entity manager's screen
 * stack from constructor to destructor. While it is open, OnActivate and OnDeactivate resume and
 * pause the window, picture and button together with the screen. Once closeWhenFaded is set, both
 * leave the controls alone and a press no longer closes anything.
 */
#include "minigames/kit/CStartHintMiniGameScreen.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/DrawSprite.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CWindowEntity.h"
#include "framework/gui/DialogParts.h"

namespace OrbinFramework {

namespace {

constexpr DWORD kOkTint = 0xFFFFE40E;

}  // namespace

CStartHintMiniGameScreen::CStartHintMiniGameScreen(const std::string& entityName) : CScreenEntity(entityName) {
    SetLayer(50.0f);
    window = MakeDialogWindow(this, 400.0f, 300.0f);
    windowSprite = MakeDialogPicture(window, 0.65f, 0.88f);
    okButton = MakeDialogButton(window, this, "OK", kOkTint, 0.0f, 140.0f, 0);
    okButton->SetOrder(1.0f);
    okButton->SetHitSize(120.0f, 60.0f);
    // Closed by "OK" only.
    okButton->hotKeys.clear();
    // Pushed last, because OnActivate and OnDeactivate use the three controls without a null
    // check.
    if (engine && engine->entityManager) engine->entityManager->PushScreen(this);
}

CStartHintMiniGameScreen::~CStartHintMiniGameScreen() {
    if (engine && engine->entityManager) engine->entityManager->RemoveScreen(this);
}

void CStartHintMiniGameScreen::Update(float dt) { CScreenEntity::Update(dt); }

void CStartHintMiniGameScreen::Render() {
    // The caller sets the text after construction; until then there is nothing to draw.
    if (text.empty()) return;
    CBitmapFont* font = GetFontRegistry()->GetFont("Doriv_0");
    if (!font) return;
    // The colour follows the screen's alpha, so the text fades together with the window.
    font->SetColor(ScaleAlpha(0xFFFFFFFF, GetAbsoluteAlpha()));
    font->scale = 0.9f;
    font->RenderWrapped(window->GetAbsoluteX() - 200.0f, window->GetAbsoluteY() - 140.0f, 400.0f, 220.0f,
                        HGETEXT_CENTER, text.c_str());
    // The font comes from the registry and others draw with it too, so its scale goes back to 1.
    font->scale = 1.0f;
}

void CStartHintMiniGameScreen::OnActivate() {
    if (closeWhenFaded) return;
    PlayDialogMusic(engine);
    paused = false;
    window->Resume();
    windowSprite->Resume();
    okButton->Resume();
}

void CStartHintMiniGameScreen::OnDeactivate() {
    if (closeWhenFaded) return;
    paused = true;
    window->Pause();
    windowSprite->Pause();
    okButton->Pause();
}

void CStartHintMiniGameScreen::OnButtonEnter(const std::string&) { PlayDialogSound(engine, "MouseOver"); }

void CStartHintMiniGameScreen::OnButtonPressed(const std::string& buttonName) {
    PlayDialogSound(engine, "ButtonPress");
    // Tested after the sound: a second press during the fade still clicks but does not call Close
    // again.
    if (closeWhenFaded) return;
    if (buttonName == "OK") Close();
}

}  // namespace OrbinFramework
