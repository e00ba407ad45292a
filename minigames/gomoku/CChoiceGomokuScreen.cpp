/*
 * Shows a dialog in which one of two icons is selected, and reports to a listener. Icon and button
 * presses come back by name to OnButtonPressed, which either moves the selection through Choose or
 * closes the dialog. The constructor sends the first choice itself, so the listener has an answer
 * even if the user goes straight to PLAY. While the dialog is fading out, activation changes and
 * further PLAY presses are ignored.
 */
#include "minigames/gomoku/CChoiceGomokuScreen.h"

#include "app/CGameData.h"
#include "app/ObjectType.h"
#include "app/SPlayerProfile.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/AddToManager.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/DrawSprite.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CQuestionListener.h"
#include "framework/gui/CWindowEntity.h"
#include "framework/gui/DialogParts.h"
#include "framework/gui/LookupText.h"
#include "minigames/gomoku/CIconGomokuButton.h"

namespace OrbinFramework {

CChoiceGomokuScreen::CChoiceGomokuScreen(const std::string& entityName, CQuestionListener* questionListener)
    : CScreenEntity(entityName), listener(questionListener) {
    SetLayer(50.0f);
    // The window comes first because the picture, the button and the icons are made with it as
    // their parent.
    window = MakeDialogWindow(this, 400.0f, 300.0f);
    background = MakeDialogPicture(window, 0.6f, 0.8f);
    playButton = MakeButton("PLAY", 0.0f);
    playButton->SetCaption("PLAY");
    dagger = MakeIcon("Dagger", "Dinosaur_1_win", -60.0f);
    // Both icons must exist before the simulated press below, because Choose dereferences the
    // chosen one and the other. That press also sends "SetChip" with yes to the listener while
    // this constructor is still running, so the listener must be ready by then.
    zero = MakeIcon("Zero", "Dinosaur_2_win", 60.0f);
    // Its report reaches OnButtonPressed: one click sound as the window opens.
    dagger->OnLeftButton(true);
    dagger->SetSelected(true);
    if (engine && engine->entityManager) engine->entityManager->PushScreen(this);
    // Alpha starts at zero so that the fade begins from an invisible window.
    SetAlpha(0.0f);
    FadeIn();
    // Showing the choice is enough to mark gomoku as open in the current player's progress; with
    // no player or no progress entry nothing is recorded.
    if (SPlayerProfile* player = GetGameData()->GetCurrentPlayer())
        if (SLevelProgress* progress = player->GetLevelProgress(MAGIC_PLACE_GOMOKU)) progress->open = true;
}

CChoiceGomokuScreen::~CChoiceGomokuScreen() = default;

CMyButtonEntity* CChoiceGomokuScreen::MakeButton(const std::string& buttonName, float px) {
    auto* button = new CMyButtonEntity(buttonName, this);
    button->AttachTo(window);
    button->SetSprite("ButtonWhite");
    button->colour = 0xFFFFE40E;
    button->SetPosition(px, 100.0f);
    button->SetOrder(1.0f);
    button->SetHitSize(120.0f, 60.0f);
    AddToManager(button);
    return button;
}

CIconGomokuButton* CChoiceGomokuScreen::MakeIcon(const std::string& iconName, const std::string& animationName,
                                                 float px) {
    auto* icon = new CIconGomokuButton(iconName, this);
    icon->AttachTo(window);
    icon->SetPicture(animationName);
    icon->SetPosition(px, 0.0f);
    icon->SetOrder(1.0f);
    icon->SetHitSize(50.0f, 70.0f);
    AddToManager(icon);
    return icon;
}

void CChoiceGomokuScreen::Update(float dt) { CScreenEntity::Update(dt); }

void CChoiceGomokuScreen::Render() {
    CBitmapFont* font = GetFontRegistry()->GetFont("Doriv_0");
    const char* title = LookupText(engine, "GOMOKU_NAME");
    if (!font || !title) return;
    // The title is drawn here and not as a child, so it takes the window's alpha by hand to fade
    // together with it.
    font->SetColor(ScaleAlpha(0xFFFFFFFF, window->GetAbsoluteAlpha()));
    font->scale = 1.1f;
    // The text box is 400 wide and starts 200 left of the window's position, which centres the
    // title on the window.
    font->RenderWrapped(window->GetAbsoluteX() - 200.0f, window->GetAbsoluteY() - 130.0f, 400.0f, 200.0f,
                        HGETEXT_CENTER, title);
    font->scale = 1.0f;
}

void CChoiceGomokuScreen::OnActivate() {
    PlayDialogMusic(engine);
    // The music call above runs even for a closing window, but its paused state is left alone from
    // here on.
    if (closeWhenFaded) return;
    paused = false;
    window->Resume();
}

void CChoiceGomokuScreen::OnDeactivate() {
    if (closeWhenFaded) return;
    paused = true;
    window->Pause();
}

void CChoiceGomokuScreen::OnButtonEnter(const std::string&) { PlayDialogSound(engine, "MouseOver"); }

// Keeps exactly one icon selected. The other icon's pressed flag is cleared too, so that it does
// not stay held down after losing the selection.
void CChoiceGomokuScreen::Choose(CIconGomokuButton* chosen, CIconGomokuButton* other, bool yes) {
    chosen->SetSelected(true);
    other->SetSelected(false);
    other->pressed = false;
    if (listener) listener->OnAnswer("SetChip", yes);
}

void CChoiceGomokuScreen::OnButtonPressed(const std::string& buttonName) {
    PlayDialogSound(engine, "ButtonPress");
    if (buttonName == "PLAY") {
        // Answers once; the controls stay live while the window fades.
        if (closeWhenFaded) return;
        // The window starts closing and leaves the screen stack before the listener hears of it,
        // so the listener can open its next screen on a stack that no longer holds this one.
        Close();
        if (engine && engine->entityManager) engine->entityManager->RemoveScreen(this);
        if (listener) listener->OnAnswer(name, false);
    } else if (buttonName == "Dagger") {
        Choose(dagger, zero, true);
    } else if (buttonName == "Zero") {
        Choose(zero, dagger, false);
    }
}

}  // namespace OrbinFramework
