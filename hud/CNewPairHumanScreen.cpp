/*
 * Shows the new-couple message in a dialog window that fades in and is closed with OK. The
 * constructor builds the window and pushes the screen; OK calls Close, and the destructor takes
 * the screen off the stack. While closeWhenFaded is set, activation, deactivation and further
 * presses of OK are ignored.
 */
#include "hud/CNewPairHumanScreen.h"

#include "app/CGameData.h"
#include "app/HintId.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/DrawSprite.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CWindowEntity.h"
#include "framework/gui/DialogParts.h"
#include "framework/gui/LookupText.h"
#include "world/CTerrainEntity.h"

namespace OrbinFramework {

CNewPairHumanScreen::CNewPairHumanScreen() {
    window = MakeDialogWindow(this);
    MakeDialogPicture(window, 0.5f, 0.6f);
    okButton = MakeDialogButton(window, this, "OK", 0xFFB0DE18, 0.0f, 80.0f, 0);
    okButton->SetOrder(1.0f);
    okButton->captionScale = 0.8f;
    font = GetFontRegistry()->GetFont("Doriv_0");
    SetAlpha(0.2f);
    FadeIn();
    if (engine && engine->entityManager) engine->entityManager->PushScreen(this);
    SetLayer(39.0f);
}

CNewPairHumanScreen::~CNewPairHumanScreen() {
    if (engine && engine->entityManager) engine->entityManager->RemoveScreen(this);
    CTerrainEntity* world = GetGameData()->GetTerrain();
    // The world is tested first, since the screen can be deleted when there is no terrain.
    if (world && world->IsHintPending(HINT_FAST_BASKET)) world->pendingHints.push_back(HINT_FAST_EAT_PANEL);
}

void CNewPairHumanScreen::Render() {
    const char* text = LookupText(engine, "MESSAGE_NEW_PEOPLE");
    if (!font || !text) return;
    font->SetColor(ScaleAlpha(0xFFFF9BFF, GetAbsoluteAlpha()));
    // Set before each draw because the font comes from the registry, where other screens change
    // its scale.
    font->scale = 1.0f;
    // Starting 200 left of the window's x with a width of 400 centres the lines on the window.
    font->RenderWrapped(window->GetAbsoluteX() - 200, window->GetAbsoluteY() - 60, 400, 340, HGETEXT_CENTER, text);
}

void CNewPairHumanScreen::OnActivate() {
    if (closeWhenFaded) return;
    PlayDialogMusic(engine);
    paused = false;
}

void CNewPairHumanScreen::OnDeactivate() {
    // A closing screen is left unpaused so that its fade can run to the end.
    if (!closeWhenFaded) paused = true;
}

void CNewPairHumanScreen::OnButtonPressed(const std::string& buttonName) {
    if (buttonName != "OK" || closeWhenFaded) return;
    PlayDialogSound(engine, "ButtonPress");
    Close();
}

void CNewPairHumanScreen::OnButtonEnter(const std::string&) { PlayDialogSound(engine, "MouseOver"); }

}  // namespace OrbinFramework
