/*
 * Builds a window with a picture and two buttons, pushes itself on the entity manager's screen
 * stack and fades in. The buttons report to the screen itself, which passes the answer on to its
 * own listener, plays a sound and closes. The question is not a child entity: Render writes it at
 * a place measured from the window.
 */
#include "framework/gui/CQuestionScreen.h"

#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/DrawSprite.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CQuestionListener.h"
#include "framework/gui/CWindowEntity.h"
#include "framework/gui/DialogParts.h"
#include "framework/gui/LookupText.h"

namespace OrbinFramework {

CQuestionScreen::CQuestionScreen(const std::string& entityName, CQuestionListener* questionListener)
    : CScreenEntity(entityName), listener(questionListener) {
    window = MakeDialogWindow(this);
    windowSprite = MakeDialogPicture(window, 0.55f, 0.63f);
    yesButton = MakeDialogButton(window, this, "YES", 0xFFB0DE18, -90, 85, HGEK_ENTER);
    noButton = MakeDialogButton(window, this, "NO", 0xFFFF7200, 90, 85, HGEK_ESCAPE);
    // OnActivate and OnDeactivate use the window and buttons without a null check, so these are
    // created before the screen is pushed.
    if (engine && engine->entityManager) engine->entityManager->PushScreen(this);
    SetAlpha(0.0f);
    FadeIn();
    font = GetFontRegistry()->GetFont("Doriv_0");
}

CQuestionScreen::~CQuestionScreen() = default;

void CQuestionScreen::Render() {
    if (!font) return;
    const char* text = LookupText(engine, textKey);
    if (!text) return;
    font->SetColor(ScaleAlpha(0xFFFFFFFF, GetAbsoluteAlpha()));
    font->scale = 0.75f;
    // The box is 320 wide and starts 160 left of the window's position, so the text is centred on
    // it: a window at 400 gives 240 to 560. The font is shared, hence the scale goes back to 1
    // afterwards.
    font->RenderWrapped(window->GetAbsoluteX() - 160, window->GetAbsoluteY() - 110, 320, 200, HGETEXT_CENTER, text);
    font->scale = 1.0f;
}

void CQuestionScreen::OnActivate() {
    // The dialogs bring their own music.
    if (CAudioManager* audio = DialogAudio(engine)) audio->PlayMusic("Music2", true);
    window->Resume();
    yesButton->Resume();
    noButton->Resume();
}

void CQuestionScreen::OnDeactivate() {
    window->Pause();
    yesButton->Pause();
    noButton->Pause();
}

void CQuestionScreen::OnButtonEnter(const std::string&) {
    if (CAudioManager* audio = DialogAudio(engine)) audio->PlaySound("MouseOver", false);
}

void CQuestionScreen::OnButtonPressed(const std::string& buttonName) {
    // One answer per dialog, even if both keys go down in one frame.
    if (closeWhenFaded) return;
    // The listener gets the dialog's name, not the button's, so one listener can tell several
    // dialogs apart.
    if (buttonName == "YES")
        listener->OnAnswer(name, true);
    else if (buttonName == "NO")
        listener->OnAnswer(name, false);
    if (CAudioManager* audio = DialogAudio(engine)) audio->PlaySound("ButtonPress", false);
    Close();
    // Leaving the screen stack comes last, after everything else here that uses the screen.
    if (engine && engine->entityManager) engine->entityManager->RemoveScreen(this);
}

}  // namespace OrbinFramework
