/*
 * Asks a yes/no question and reports to the opener: true on YES, false only after a second
 * question has confirmed the NO. Escape leaves without calling the opener, and declining the
 * second question returns to this one. All ways out go through CloseAndLeave, which starts the
 * closing and takes the dialog off the screen stack. The closeWhenFaded checks keep a dialog that
 * is already closing from answering or closing again.
 */
#include "frontend/CQuestionContScreen.h"

#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/DrawSprite.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CQuestionScreen.h"
#include "framework/gui/CWindowEntity.h"
#include "framework/gui/DialogParts.h"
#include "framework/gui/LookupText.h"

namespace OrbinFramework {

CQuestionContScreen::CQuestionContScreen(const std::string& entityName, CQuestionListener* openerListener)
    : CScreenEntity(entityName), opener(openerListener) {
    window = MakeDialogWindow(this);
    picture = MakeDialogPicture(window, 0.6f, 0.7f);
    yesButton = MakeDialogButton(window, this, "YES", 0xFFB0DE18, -100.0f, 90.0f, 0);
    noButton = MakeDialogButton(window, this, "NO", 0xFFFF7200, 100.0f, 90.0f, 0);
    // No hot keys: Esc belongs to the dialog itself.
    yesButton->hotKeys.clear();
    noButton->hotKeys.clear();
    if (engine && engine->entityManager) engine->entityManager->PushScreen(this);
    SetAlpha(0.0f);
    FadeIn();
    font = GetFontRegistry()->GetFont("Doriv_0");
}

// The key is polled here and not given to a button, so it works whether or not the two buttons are
// paused.
void CQuestionContScreen::Update(float dt) {
    CScreenEntity::Update(dt);
    // Runs while the delete question covers the dialog, so Esc closes both.
    if (!closeWhenFaded && engine && engine->hge && engine->hge->Input_KeyDown(HGEK_ESCAPE)) CloseAndLeave();
}

void CQuestionContScreen::Render() {
    if (!font) return;
    const char* text = LookupText(engine, "Q_CONTINUE");
    font->SetColor(ScaleAlpha(0xFFFFFFFF, GetAbsoluteAlpha()));
    font->scale = 0.75f;
    // The left edge lies half the box width from the window's point, which centres the text: a
    // window at x 400 gives a box from 240 to 560.
    font->RenderWrapped(window->GetAbsoluteX() - 160.0f, window->GetAbsoluteY() - 120.0f, 320.0f, 200.0f,
                        HGETEXT_CENTER, text ? text : "Q_CONTINUE");
    font->scale = 1.0f;
}

void CQuestionContScreen::OnActivate() {
    PlayDialogMusic(engine);
    window->Resume();
    yesButton->Resume();
    noButton->Resume();
}

void CQuestionContScreen::OnDeactivate() {
    window->Pause();
    yesButton->Pause();
    noButton->Pause();
}

void CQuestionContScreen::OnButtonEnter(const std::string&) { PlayDialogSound(engine, "MouseOver"); }

void CQuestionContScreen::OnButtonPressed(const std::string& buttonName) {
    if (closeWhenFaded) return;
    PlayDialogSound(engine, "ButtonPress");
    if (buttonName == "YES") {
        if (opener) opener->OnAnswer(name, true);
        CloseAndLeave();
    } else if (buttonName == "NO") {
        // Only asks; the opener hears nothing until the reply reaches OnAnswer. It sits one layer
        // above this dialog wherever that was placed.
        auto* question = new CQuestionScreen("DELETE_LAST_GAME", this);
        question->SetText("Q_DELETE_LAST_GAME");
        question->SetLayer(GetAbsoluteLayer() + 1.0f);
        if (engine && engine->entityManager) engine->entityManager->Add(question);
    }
}

// The dialog name is not looked at, because the delete question is the only dialog this screen
// opens. Nothing is deleted here: the false answer leaves that to the opener.
void CQuestionContScreen::OnAnswer(const std::string&, bool answer) {
    if (!answer || closeWhenFaded) return;
    if (opener) opener->OnAnswer(name, false);
    CloseAndLeave();
}

void CQuestionContScreen::CloseAndLeave() {
    Close();
    if (engine && engine->entityManager) engine->entityManager->RemoveScreen(this);
}

}  // namespace OrbinFramework
