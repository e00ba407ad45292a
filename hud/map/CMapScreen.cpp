/*
 * Runs the overview map through its stages: the window fades in, the island is shrunk into it and
 * faded in, and on closing the island is put back while the window fades out and the map kills
 * itself. Update moves the stages on by polling openingFade, worldFade and closingFade, so these
 * pointers are the state and are cleared when the opening and island stages end. A map click
 * closes and then sets a new view, while the button closes and keeps the old one. The island is
 * fetched through GetWorld for each step and may be null.
 */
#include "hud/map/CMapScreen.h"

#include "app/CGameData.h"
#include "app/HintId.h"
#include "app/SPlayerProfile.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/AddToManager.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CTimer.h"
#include "framework/entity/DrawSprite.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CResourceGroupCounter.h"
#include "framework/gui/DialogParts.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"
#include "hud/map/CRegionMapEntity.h"
#include "hud/map/MapGeometry.h"
#include "hud/story/CHintGlobalScreen.h"
#include "platform/hge/hge.h"
#include "world/CTerrainEntity.h"
#include "world/CTerrainScreen.h"

#include <algorithm>
#include <cmath>

namespace OrbinFramework {

namespace {

// The view range a map point maps onto: the island less half a screen
// (3072 - 400 across, 2128 - 300 down) over the click area.
constexpr float kViewRangeX = 2672.0f;
constexpr float kViewRangeY = 1828.0f;

bool LeftButtonWentDown(CEngine* engine) { return engine && engine->hge && engine->hge->Input_KeyDown(HGEK_LBUTTON); }

}  // namespace

CMapScreen::CMapScreen() {
    // Paired with the Release in the destructor, so the map's resource group stays referenced for
    // as long as the map exists.
    GetResourceGroupCounter()->AddRef(kMapGroup);
    doneButton = new CMyButtonEntity("Done", this);
    doneButton->AttachTo(this);
    doneButton->SetSprite("ButtonWhite");
    doneButton->colour = 0xFFB0DE18;
    doneButton->SetCaption("OK");
    doneButton->SetPosition(400.0f, 565.0f);
    doneButton->SetOrder(1.0f);
    doneButton->SetHitSize(130, 60);
    doneButton->hotKeys.push_back(HGEK_ENTER);
    AddToManager(engine, doneButton);
    islandScreen = GetGameData()->GetTerrainScreen();
    if (CTerrainEntity* world = GetWorld()) {
        // Taken before ShowWorldMap moves the island to the map's corner; RestoreWorld brings the
        // view back from these.
        savedViewX = world->x;
        savedViewY = world->y;
    }
    outline = new CRegionMapEntity;
    outline->AttachTo(this);
    outline->SetLayer(35.1f);
    AddToManager(engine, outline);
    if (engine && engine->entityManager) engine->entityManager->PushScreen(this);
    FadeIn();
    // The island's open panel waits hidden under the map, the Map button's
    // own (closing) excepted.
    if (CTerrainEntity* world = GetWorld())
        if (CHintGlobalScreen* panel = world->GetActiveHint(); panel && panel->hintId != HINT_FAST_BTTN_MAP) {
            panel->Hide();
            panel->Pause();
        }
}

CMapScreen::~CMapScreen() {
    // Stands before the early return so that the reference is given back even without an engine.
    GetResourceGroupCounter()->Release(kMapGroup);
    if (!engine || !engine->entityManager) return;
    engine->entityManager->RemoveScreen(this);
    if (CTerrainEntity* world = GetWorld())
        if (CHintGlobalScreen* panel = world->GetActiveHint()) {
            // Undoes the hiding done in the constructor. The panel is asked for again rather than
            // remembered, since another one, or none, may be active by now.
            panel->Resume();
            panel->Show();
        }
}

// The stored pointer is compared with the game's present island screen before anything is read
// through it. Callers get null once the island is gone or closing, and must test for it.
CTerrainEntity* CMapScreen::GetWorld() const {
    // The map can outlive its island screen when the game quits under it.
    if (!islandScreen || GetGameData()->GetTerrainScreen() != islandScreen || islandScreen->closeWhenFaded)
        return nullptr;
    return islandScreen->world;
}

// The effector plays once, and Update takes its pause as the end of the fade. The caller keeps the
// pointer for that test.
CAnimationEffector* CMapScreen::MakeFade(float from, float to) {
    auto* fade = new CAnimationEffector;
    fade->playMode = CAnimationEffector::PLAY_ONCE;
    fade->AttachTo(this);
    fade->AddKey(CAnimationEffector::TRACK_ALPHA, 0.0f, from);
    fade->AddKey(CAnimationEffector::TRACK_ALPHA, kFadeSeconds, to);
    fade->Start();
    AddToManager(engine, fade);
    return fade;
}

void CMapScreen::FadeIn() {
    // An earlier fade must go first, or two effectors would drive the same alpha.
    if (openingFade) openingFade->Kill();
    // The fade's first key, at once: no frame of the map at full alpha.
    SetAlpha(0.0f);
    openingFade = MakeFade(0.0f, 1.0f);
}

void CMapScreen::ShowWorldMap() {
    // The window drops below the shrunk island, which would otherwise be covered by it;
    // RestoreWorld lifts it to 35 again.
    SetLayer(0.0f);
    if (CTerrainEntity* world = GetWorld()) {
        world->SetScaleX(kMapScale);
        world->SetScaleY(kMapScale);
        world->OnScaleChanged();
        world->SetAbsolutePosition(kMapLeft, kMapTop);
        // The island starts invisible, and Update raises its alpha from the timer below.
        world->SetAlpha(0.0f);
        islandScreen->HideHud();
    }
    worldFade = new CTimer(1, this);
    worldFade->AttachTo(this);
    worldFade->playMode = 0;
    worldFade->AddEvent(101, kFadeSeconds);
    worldFade->Resume();
    AddToManager(engine, worldFade);
}

void CMapScreen::Update(float dt) {
    CEntity::Update(dt);
    // Tested first, and the return keeps a map that has just been killed from doing any more work
    // this frame.
    if (closingFade && closingFade->IsPaused()) {
        Kill();
        return;
    }
    if (openingFade && openingFade->IsPaused()) {
        openingFade->Kill();
        openingFade = nullptr;
        // If the map was closed while still opening, RestoreWorld has already run, and shrinking
        // the island now would leave it small after the map is gone.
        if (!closingFade) ShowWorldMap();
    }
    if (worldFade) {
        CTerrainEntity* world = GetWorld();
        if (worldFade->time >= kFadeSeconds) {
            worldFade->Kill();
            worldFade = nullptr;
            // Sets the alpha to exactly 1, which UpdateMapHints compares for equality. Before that
            // it is the elapsed share of the fade, so half of kFadeSeconds gives 0.5.
            if (world) world->SetAlpha(1.0f);
        } else if (world) {
            world->SetAlpha(std::clamp(worldFade->time / kFadeSeconds, 0.0f, 1.0f));
        }
    }
    const float mx = engine ? engine->mouseX : 0.0f, my = engine ? engine->mouseY : 0.0f;
    // A press that closes a click-to-continue panel is the panel's, not the
    // map's.
    const bool takesClicks = !HasStage() && CanAcceptInput() && !CHintGlobalScreen::AnyUnderMouse();
    if (LeftButtonWentDown(engine) && takesClicks && mx >= kMapLeft && mx < kMapClickRight && my >= kMapTop &&
        my < kMapClickBottom)
        MoveViewTo(mx, my);
    // Hovering uses the bounds of the map's area, not the click bounds tested above.
    const bool inMap = mx >= kMapLeft && mx < kMapRight && my >= kMapTop && my < kMapBottom;
    if (!HasStage() && inMap) {
        // The fading flags keep a running fade from being started again on each frame the mouse
        // stays inside, and likewise outside.
        if (!outline->fadingIn && outline->alpha < 1.0f) outline->FadeIn();
    } else if (!outline->fadingOut && outline->alpha > 0.0f) {
        outline->FadeOut();
    }
    UpdateMapHints();
}

// Turns a map point into the island's position, which is negative because the island moves left
// and up as the view goes right and down. A point half the outline's width from kMapLeft gives vx
// 0, and one half the click width further gives -1336, half of 2672. Nearer the left edge vx comes
// out positive; nothing is clamped here.
void CMapScreen::ViewFor(float mx, float my, float& vx, float& vy) {
    vx = -kViewRangeX * (mx - kMapLeft - kMapOutlineW / 2) / (kMapClickRight - kMapLeft);
    vy = -kViewRangeY * (my - kMapTop - kMapOutlineH / 2) / (kMapClickBottom - kMapTop);
}

void CMapScreen::MoveViewTo(float mx, float my) {
    float vx = 0, vy = 0;
    ViewFor(mx, my, vx, vy);
    // Must come before the new view is set: closing restores the saved view and would overwrite
    // the clicked one. If the map is already closing, this does nothing and the new view still
    // applies.
    Close();
    CTerrainEntity* world = GetWorld();
    if (!world) return;
    world->SetViewPosition(hgeVector(vx, vy));
}

void CMapScreen::Close() {
    // A second call would start another fade and put the saved view back over one chosen since.
    if (closingFade) return;
    closingFade = MakeFade(1.0f, 0.0f);
    // The island returns to full size at once, beneath the window that is still fading out.
    RestoreWorld();
}

void CMapScreen::RestoreWorld() {
    // Without this the next update would go on setting the island's alpha from the timer.
    if (worldFade) worldFade->Kill();
    worldFade = nullptr;
    SetLayer(35.0f);
    CTerrainEntity* world = GetWorld();
    if (!world) return;
    world->SetScaleX(1.0f);
    world->SetScaleY(1.0f);
    world->OnScaleChanged();
    // Also runs when the island was never shrunk, in which case it sets the view the map was
    // opened with.
    world->SetViewPosition(hgeVector(savedViewX, savedViewY));
    islandScreen->ShowHud();
    world->SetAlpha(1.0f);
}

// False while either map hint is still pending, which blocks both the free map click and the OK
// button. Without a player, hints or an island there is nothing to wait for, so the map can be
// closed.
bool CMapScreen::CanAcceptInput() const {
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    CTerrainEntity* world = GetWorld();
    if (!player || !player->use_hint || !world) return true;
    return !world->IsHintPending(HINT_FAST_MAP_QUICKLY_MOVE) && !world->IsHintPending(HINT_FAST_MAP_QUICKLY_GO);
}

void CMapScreen::UpdateMapHints() {
    CTerrainEntity* world = GetWorld();
    if (!world) return;
    // The window reaches alpha 1 a frame before its fade counts as ended and
    // the world shrinks: the hints wait for the shown stage.
    if (!HasStage() && GetAbsoluteAlpha() == 1.0f && world->GetAbsoluteAlpha() == 1.0f) {
        CHintGlobalScreen* panel = world->ShowFastHintWithPointer(
            HINT_FAST_MAP_QUICKLY_MOVE, "TEXT_HINT_FAST_MAP_QUICKLY_MOVE", hgeVector(0.0f, -45.0f), true,
            hgeVector(400.0f, 400.0f), hgeVector(0.0f, 50.0f), 0.0f);
        // The second hint is offered only when the first call returns no panel. Either one is
        // placed 11 layers above the outline so that the outline does not cover it.
        if (panel) {
            panel->SetLayer(outline->GetAbsoluteLayer() + 11.0f);
            panel->RemovePointer();
        } else {
            panel = world->ShowFastHintWithPointer(HINT_FAST_MAP_QUICKLY_GO, "TEXT_HINT_FAST_MAP_QUICKLY_GO",
                                                   hgeVector(0.0f, -25.0f), false, hgeVector(kMapHintX, kMapHintY),
                                                   hgeVector(0.0f, 50.0f), 0.0f);
            if (panel) panel->SetLayer(outline->GetAbsoluteLayer() + 11.0f);
        }
    }
    CHintGlobalScreen* active = world->GetActiveHint();
    // This click is handled here because CanAcceptInput refuses the ordinary one while the hint is
    // pending.
    if (!active || active->hintId != HINT_FAST_MAP_QUICKLY_GO || !LeftButtonWentDown(engine)) return;
    const float mx = engine->mouseX, my = engine->mouseY;
    // The hinted point is measured 10 px lower, where the pointer's tip is.
    if (active->GetAbsoluteAlpha() == 1.0f && std::fabs(mx - kMapHintX) + std::fabs(my - (kMapHintY + 10.0f)) < 50.0f) {
        // Goes to the hinted point itself, not to where the mouse is, so each accepted click leads
        // to the same view.
        MoveViewTo(kMapHintX, kMapHintY);
        world->CloseFastHint(HINT_FAST_MAP_QUICKLY_GO);
    }
}

void CMapScreen::Render() {
    const float a = GetAbsoluteAlpha();
    // A missing window picture skips only the picture; the title is still drawn.
    if (hgeSprite* window = engine && engine->resources ? engine->resources->GetSprite("WindowMap") : nullptr) {
        window->SetColor(ScaleAlpha(0xFFFFFFFF, a));
        window->Render(400.0f, 300.0f);
    }
    CBitmapFont* font = GetFontRegistry()->GetFont("Doriv_0");
    const char* title = LookupText(engine, "MAP");
    if (!font || !title) return;
    font->SetColor(ScaleAlpha(0xFFFFFFFF, a));
    font->scale = 1.1f;
    font->Render(400.0f, 0.0f, HGETEXT_CENTER, title);
    font->scale = 1.0f;
}

void CMapScreen::OnActivate() {
    // The map, its button and its outline pause and resume together, so whatever is added to one
    // of these two methods needs its opposite in the other.
    PlayDialogMusic(engine);
    paused = false;
    doneButton->Resume();
    outline->Resume();
}

void CMapScreen::OnDeactivate() {
    // A dead map no longer touches its button and outline.
    if (dead) return;
    paused = true;
    doneButton->Pause();
    outline->Pause();
}

void CMapScreen::OnButtonPressed(const std::string& buttonName) {
    PlayDialogSound(engine, "ButtonPress");
    // While a map hint is pending the press is heard but the map stays open.
    if (buttonName == "Done" && CanAcceptInput()) Close();
}

void CMapScreen::OnButtonEnter(const std::string&) { PlayDialogSound(engine, "MouseOver"); }

}  // namespace OrbinFramework
