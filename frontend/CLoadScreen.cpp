/*
 * Loads resource groups frame by frame under a bar, plays a logo sequence and then opens the menu,
 * or the map editor if the launch options ask for it. Update is a state machine on phase that
 * waits until the screen is fully opaque, loads one group per call, runs the logo animations in
 * turn and finally leaves the rest to a timer. A mouse button cuts the last two phases short. Both
 * ways out go through OpenMainMenu, which kills this screen.
 */
#include "frontend/CLoadScreen.h"

#include "app/LaunchOptions.h"
#include "editor/CMapEditorScreen.h"
#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CGlowEffector.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/CTimer.h"
#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"
#include "frontend/CMenuScreen.h"

namespace OrbinFramework {

namespace {

const int LoadScreenGroup = 50;

// Loaded in this order. The list must not be empty: Update reads its first entry unchecked and
// Render divides by its size.
const int PreloadGroups[] = {101, 102, 103, 104, 105, 109, 114, 118, 120, 121, 122,
                             137, 138, 139, 140, 156, 157, 158, 167, 168, 177, 179,
                             180, 181, 182, 183, 184, 185, 207, 208, 209, 210};

const int MenuTimerId = 1;
const int MenuEventId = 101;

}  // namespace

CLoadScreen::CLoadScreen()
{
    // The screen's own pictures come first, since Render draws the background and the bar with
    // them while the other groups load.
    engine->resources->Precache(LoadScreenGroup);
    SetLayer(1.2f);
    SetAlpha(0.5f);
    FadeIn();
    groups.reserve(400);
    groups.assign(std::begin(PreloadGroups), std::end(PreloadGroups));
    animationNames = {"LoadAnimLogo_1", "LoadAnimLogo_2", "LoadAnimLogo_3", "LoadAnimLogo_4"};
}

CLoadScreen::~CLoadScreen()
{
    if (engine->resources)
        engine->resources->Purge(LoadScreenGroup);
    g_startupFinished = true;
}

void CLoadScreen::Update(float dt)
{
    CScreenEntity::Update(dt);
    // The exact comparison relies on the fade ending at precisely 1.0; before that nothing is
    // loaded.
    if (closeWhenFaded || GetAbsoluteAlpha() != 1.0f)
        return;

    HGE* hge = engine->hge;
    if (phase == PHASE_LOADING) {
        // One group per frame, so the bar is drawn between groups.
        engine->resources->Precache(groups[nextGroup]);
        // The index stops at the last group instead of running past it, so the bar stays full
        // during the logo.
        if (nextGroup + 1 < groups.size()) {
            ++nextGroup;
        } else {
            StartLogo();
            phase = PHASE_LOGO;
            engine->audio->PlayMusic("Music2", true);
        }
        // Leaving here keeps the mouse check below from opening the menu before all groups are
        // loaded.
        return;
    }

    if (phase == PHASE_LOGO) {
        // The effector counts as finished once it reports itself paused. Clearing the pointer
        // makes this happen once, and the first animation starts only when the logo has reached
        // its final size.
        if (introEffector && introEffector->IsPaused()) {
            introEffector->Kill();
            introEffector = nullptr;
            if (logo->animation)
                logo->animation->Play();
        }
        // True when the current animation has stopped or none was found. StartLogo sets up index
        // 0, and indexes 1 to 3 follow here one by one.
        if (!introEffector && !(logo->animation && logo->animation->IsPlaying())) {
            hgeAnimation* next = nullptr;
            if (animationIndex + 1 < animationNames.size()) {
                ++animationIndex;
                next = engine->resources->GetAnimation(animationNames[animationIndex].c_str());
            }
            if (next) {
                logo->SetAnimationCopy(*next);
                logo->animation->Play();
            } else {
                // The last animation has played (a missing one ends the
                // show as well, rather than stalling it).
                phase = PHASE_WAITING;
                // Three seconds later the timer calls OnTimer, which opens the menu.
                CTimer* timer = new CTimer(MenuTimerId, this);
                timer->AttachTo(this);
                timer->playMode = 0;
                timer->AddEvent(MenuEventId, 3.0f);
                timer->Resume();
                engine->entityManager->Add(timer);
                // Takes back the state the logo pages set, so HGE suspends the game again when its
                // window loses the focus.
                hge->System_SetState(HGE_DONTSUSPEND, false);
            }
        }
    }

    // Tests whether a button is held, not newly pressed, so one still down when loading ends skips
    // the logo on the next frame.
    if (hge->Input_GetKeyState(HGEK_LBUTTON) || hge->Input_GetKeyState(HGEK_RBUTTON))
        OpenMainMenu();
}

void CLoadScreen::Render()
{
    // Turns the 0 to 1 alpha into the colour's top byte: 0.5 becomes 127, giving 0x7FFFFFFF.
    const DWORD alpha = static_cast<DWORD>(GetAbsoluteAlpha() * 255.0f);
    const DWORD colour = (alpha << 24) | 0x00FFFFFF;
    hgeResourceManager* resources = engine->resources;
    if (hgeSprite* background = resources->GetSprite("LoadBackground")) {
        background->SetColor(colour);
        background->Render(400.0f, 300.0f);
    }
    hgeSprite* part = resources->GetSprite("LoadPart");
    if (!part)
        return;
    part->SetColor(colour);
    const unsigned n = static_cast<unsigned>(groups.size());
    // Scales the progress to part indexes 0 to 23. With 32 groups the first gives 23 / 32 = 0, so
    // one part is drawn; the sixteenth gives 11, so twelve; the last gives 23, so all 24.
    const unsigned last = ((nextGroup + 1) * 23) / n;
    // One pixel less than the width, so neighbouring parts overlap and leave no gap.
    const float step = part->GetWidth() - 1.0f;
    for (unsigned i = 0; i <= last; ++i)
        part->Render(i * step + 70.0f, 580.0f);
}

void CLoadScreen::OnTimer(int timerId, int eventId)
{
    if (timerId == MenuTimerId && eventId == MenuEventId)
        OpenMainMenu();
}

void CLoadScreen::OpenMainMenu()
{
    if (GetLaunchOptions().editor) {
        auto* editor = new CMapEditorScreen("MapEditor");
        editor->SetLayer(1.0f);
        engine->entityManager->Add(editor);
        // Kill comes after the new screen has been added, so the manager already holds a successor
        // when this one goes.
        Kill();
        return;
    }
    CMenuScreen* menu = new CMenuScreen("MenuScreen");
    menu->SetLayer(1.2f);
    engine->entityManager->Add(menu);
    Kill();
}

// Builds a chain of attached entities: the logo on this screen, the intro effector and the sparkle
// on the logo, the glow on the sparkle. The animation is set but not played, because Update starts
// it after the intro.
void CLoadScreen::StartLogo()
{
    animationIndex = 0;

    logo = new CAnimEntity();
    logo->AttachTo(this);
    if (hgeAnimation* first = engine->resources->GetAnimation(animationNames[0].c_str()))
        logo->SetAnimationCopy(*first);
    logo->SetOrder(5.0f);
    logo->SetPosition(400.0f, 300.0f);
    engine->entityManager->Add(logo);

    // Grows from nothing, overshoots to 1.2 and settles at 1.0.
    introEffector = new CAnimationEffector();
    introEffector->AttachTo(logo);
    introEffector->playMode = 0;
    introEffector->AddKey(CAnimationEffector::TRACK_ALPHA, 0.0f, 0.0f);
    introEffector->AddKey(CAnimationEffector::TRACK_ALPHA, 0.5f, 1.0f);
    introEffector->AddKey(CAnimationEffector::TRACK_SCALE, 0.0f, 0.0f);
    introEffector->AddKey(CAnimationEffector::TRACK_SCALE, 0.9f, 1.2f);
    introEffector->AddKey(CAnimationEffector::TRACK_SCALE, 1.2f, 1.0f);
    introEffector->Start();
    engine->entityManager->Add(introEffector);

    CSpriteEntity* sparkle = new CSpriteEntity();
    sparkle->AttachTo(logo);
    sparkle->CreateSprite("Shock");
    // The sprite may be missing, so it is tested before its blend mode is changed.
    if (sparkle->sprite)
        sparkle->sprite->SetBlendMode(0);
    sparkle->SetOrder(-0.1f);
    sparkle->SetScale(4.0f);
    engine->entityManager->Add(sparkle);

    CGlowEffector* glow = new CGlowEffector();
    glow->turnRate = 0.3f;
    glow->pulseSpeed = 0.1f;
    glow->AttachTo(sparkle);
    engine->entityManager->Add(glow);
}

}  // namespace OrbinFramework
