/*
 * Builds a window with four buttons, puts itself on the entity manager's screen stack and acts on
 * the names its buttons report. Two buttons open another screen and leave this one on the stack;
 * the other two take it off and start its closing. OnDeactivate pauses the window and buttons and
 * OnActivate resumes them. Once closeWhenFaded is set, presses and activation are ignored, so a
 * menu that is fading out cannot act a second time.
 */
#include "frontend/CPlayMenuScreen.h"

#include "app/CGameData.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CResourceGroupCounter.h"
#include "framework/gui/CWindowEntity.h"
#include "framework/gui/DialogParts.h"
#include "frontend/CHelpBookScreen.h"
#include "frontend/COptionsScreen.h"
#include "world/CPlayScreen.h"

namespace OrbinFramework {

namespace {

const int kPauseMenuGroup = 205;
// Shared by the options screen and the help book, the two screens opened from here.
const float kOverMenuLayer = 55.0f;

}  // namespace

CPlayMenuScreen::CPlayMenuScreen(const std::string& entityName) : CScreenEntity(entityName) {
    // Paired with the Release in the destructor, so the group stays counted until the menu is
    // deleted, its fade-out included.
    GetResourceGroupCounter()->AddRef(kPauseMenuGroup);
    window = new CWindowEntity;
    window->AttachTo(this);
    window->SetPosition(400.0f, 250.0f);
    window->SetOrder(1.0f);
    window->SetSpriteName("WindowMenuGame");
    if (engine && engine->entityManager) engine->entityManager->Add(window);
    // Resume before exit: both take Escape and the first one wins.
    resumeButton = MakeButton("1", "RESUME", -105.0f, 0xFFFF7200);
    resumeButton->hotKeys.push_back(HGEK_ESCAPE);
    optionsButton = MakeButton("2", "OPTIONS", -35.0f, 0xFF8D70BF);
    helpButton = MakeButton("3", "HELP", 35.0f, 0xFFB0DE18);
    exitButton = MakeButton("4", "EXIT", 105.0f, 0xFFBF4899);
    exitButton->hotKeys.push_back(HGEK_ESCAPE);
    if (engine && engine->entityManager) engine->entityManager->PushScreen(this);
    SetAlpha(0.2f);
    FadeIn();
    // The menu draws nothing itself; its children do.
    visible = false;
    UpdateRenderList();
}

CPlayMenuScreen::~CPlayMenuScreen() { GetResourceGroupCounter()->Release(kPauseMenuGroup); }

// The position is relative to the window. The four callers step by 70 (-105, -35, 35, 105) and the
// hit height is 60, which leaves 10 between neighbours; a taller hit area must stay below the step
// or two buttons would overlap.
CMyButtonEntity* CPlayMenuScreen::MakeButton(const std::string& buttonName, const std::string& caption, float py,
                                             DWORD tint) {
    auto* button = new CMyButtonEntity(buttonName, this);
    button->AttachTo(window);
    button->SetSprite("ButtonWhite");
    button->colour = tint;
    button->SetCaption(caption);
    button->SetPosition(0.0f, py);
    button->SetOrder(1.0f);
    button->SetHitSize(130.0f, 60.0f);
    button->captionScale = 0.9f;
    button->captionOffsetX = 0.0f;
    button->captionOffsetY = 5.0f;
    if (engine && engine->entityManager) engine->entityManager->Add(button);
    return button;
}

// The exact comparison relies on the fade ending at 1 itself, not near it. The state is then set
// again on every update at full alpha.
void CPlayMenuScreen::Update(float dt) {
    CScreenEntity::Update(dt);
    // Faded in fully: a game without the focus may suspend now.
    if (GetAbsoluteAlpha() == 1.0f && engine && engine->hge) engine->hge->System_SetState(HGE_DONTSUSPEND, false);
}

// Lists every control by hand: one added to the menu must be added here too, or it would not be
// paused along with the others.
void CPlayMenuScreen::SetControlsPaused(bool pause) {
    for (CEntity* e : {static_cast<CEntity*>(window), static_cast<CEntity*>(resumeButton),
                       static_cast<CEntity*>(optionsButton), static_cast<CEntity*>(helpButton),
                       static_cast<CEntity*>(exitButton)}) {
        if (pause)
            e->Pause();
        else
            e->Resume();
    }
}

void CPlayMenuScreen::OnActivate() {
    if (closeWhenFaded) return;
    PlayDialogMusic(engine);
    SetControlsPaused(false);
    if (IsHidden()) Show();
}

void CPlayMenuScreen::OnDeactivate() { SetControlsPaused(true); }

void CPlayMenuScreen::OnButtonEnter(const std::string&) { PlayDialogSound(engine, "MouseOver"); }

void CPlayMenuScreen::OnButtonPressed(const std::string& buttonName) {
    if (closeWhenFaded) return;
    PlayDialogSound(engine, "ButtonPress");
    CEntityManager* entities = engine ? engine->entityManager : nullptr;
    if (!entities) return;
    if (buttonName == "1") {
        entities->RemoveScreen(this);
        Close();
    } else if (buttonName == "2") {
        auto* options = new COptionsScreen;
        options->SetLayer(kOverMenuLayer);
        entities->Add(options);
    } else if (buttonName == helpButton->name) {
        auto* book = new CHelpBookScreen;
        book->SetLayer(kOverMenuLayer);
        entities->Add(book);
    } else if (buttonName == "4") {
        // Leaves the stack before the play screen is told to return to the menu. Without a play
        // screen the menu still closes.
        entities->RemoveScreen(this);
        if (CPlayScreen* root = GetGameData()->playScreen)
            root->ReturnToMenu();
        else if (engine->hge)
            engine->hge->System_Log("-WARNING: Pause menu: no game to leave; the menu only closes.");
        Close();
    }
}

}  // namespace OrbinFramework
