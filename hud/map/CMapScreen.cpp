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
#include "framework/hge/hgeRect.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"
#include "hud/map/CMapClipEntity.h"
#include "hud/map/CMapGemMarkers.h"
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

// After the window (layer 0) and before the island (layer 1); the end just
// below the outline (35.1).
constexpr float kClipStartLayer = 0.5f;
constexpr float kClipEndLayer = 35.05f;
// The stones' marks over everything the island draws, under the outline.
constexpr float kGemMarkerLayer = 35.07f;

// The title plate of the window's picture spans y 2 to 36 (x 300 to 500);
// its inside, within the painted border, and its colour.
constexpr float kMapTitleMiddleY = 19.0f;
const hgeRect kMapTitlePlate(304.0f, 5.0f, 496.0f, 33.0f);
constexpr DWORD kMapTitlePlateColour = 0xFFB88A55;
constexpr float kMapTitleScale = 0.9f;

bool LeftButtonWentDown(CEngine* engine) { return engine && engine->hge && engine->hge->Input_KeyDown(HGEK_LBUTTON); }

}  // namespace

CMapScreen::CMapScreen() {
    GetResourceGroupCounter()->AddRef(kMapGroup);
    doneButton = new CMyButtonEntity("Done", this);
    doneButton->AttachTo(this);
    doneButton->SetSprite("ButtonWhite");
    doneButton->colour = 0xFFB0DE18;
    doneButton->SetCaption("OK");
    // Low and flat enough to sit in its slot below the map's frame: at full
    // height it ran up into the map.
    doneButton->vscale = 0.62f;
    doneButton->OnScaleChanged();
    doneButton->captionScale = 0.85f;
    doneButton->SetPosition(400.0f, 571.0f);
    doneButton->SetOrder(1.0f);
    doneButton->SetHitSize(130, 42);
    doneButton->hotKeys.push_back(HGEK_ENTER);
    AddToManager(engine, doneButton);
    islandScreen = GetGameData()->GetTerrainScreen();
    if (CTerrainEntity* world = GetWorld()) {
        savedViewX = world->x;
        savedViewY = world->y;
    }
    outline = new CRegionMapEntity;
    outline->AttachTo(this);
    outline->SetLayer(35.1f);
    outline->viewX = savedViewX;
    outline->viewY = savedViewY;
    AddToManager(engine, outline);
    if (engine && engine->entityManager) engine->entityManager->PushScreen(this);
    FadeIn();
    // A panel by a place on the island would be drawn over the map, or into
    // it when it follows something there: all wait hidden, the Map button's
    // own (closing) excepted.
    for (CHintGlobalScreen* panel : LiveHintPanels()) {
        if (panel->hintId == HINT_FAST_BTTN_MAP || panel->hidden) continue;
        panel->Hide();
        panel->Pause();
        hiddenHints.push_back(panel->hintId);
    }
    HideSkipButton();
}

void CMapScreen::HideSkipButton() {
    // Any panel, the map's own too, shows it: over the map's frame, cut.
    CMyButtonEntity* skip = GetWorld() ? islandScreen->skipButton : nullptr;
    if (skip && !skip->IsHidden()) skip->Disable();
}

std::vector<CHintGlobalScreen*> CMapScreen::LiveHintPanels() const {
    std::vector<CHintGlobalScreen*> panels;
    if (!engine || !engine->entityManager) return panels;
    for (auto* list : {&engine->entityManager->entities, &engine->entityManager->pending})
        for (CEntity* e : *list)
            if (auto* panel = dynamic_cast<CHintGlobalScreen*>(e); panel && !panel->dead) panels.push_back(panel);
    return panels;
}

CMapScreen::~CMapScreen() {
    GetResourceGroupCounter()->Release(kMapGroup);
    if (!engine || !engine->entityManager) return;
    engine->entityManager->RemoveScreen(this);
    for (CHintGlobalScreen* panel : LiveHintPanels())
        if (std::find(hiddenHints.begin(), hiddenHints.end(), panel->hintId) != hiddenHints.end()) {
            panel->Resume();
            panel->Show();
        }
    if (CMyButtonEntity* skip = GetWorld() ? islandScreen->skipButton : nullptr; skip && !LiveHintPanels().empty())
        skip->Enable();
}

CTerrainEntity* CMapScreen::GetWorld() const {
    // The map can outlive its island screen when the game quits under it.
    if (!islandScreen || GetGameData()->GetTerrainScreen() != islandScreen || islandScreen->closeWhenFaded)
        return nullptr;
    return islandScreen->world;
}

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
    if (openingFade) openingFade->Kill();
    // The fade's first key, at once: no frame of the map at full alpha.
    SetAlpha(0.0f);
    openingFade = MakeFade(0.0f, 1.0f);
}

void CMapScreen::ShowWorldMap() {
    SetLayer(0.0f);
    // The window lies below the island; everything the island draws, up to
    // the outline's layer, stays inside the map area.
    clipStart = new CMapClipEntity(true);
    clipStart->AttachTo(this);
    clipStart->SetLayer(kClipStartLayer);
    AddToManager(engine, clipStart);
    clipEnd = new CMapClipEntity(false);
    clipEnd->AttachTo(this);
    clipEnd->SetLayer(kClipEndLayer);
    AddToManager(engine, clipEnd);
    gemMarkers = new CMapGemMarkers(this);
    gemMarkers->AttachTo(this);
    gemMarkers->SetLayer(kGemMarkerLayer);
    AddToManager(engine, gemMarkers);
    if (CTerrainEntity* world = GetWorld()) {
        world->SetScaleX(kMapScale);
        world->SetScaleY(kMapScale);
        world->OnScaleChanged();
        world->SetAbsolutePosition(kMapLeft, kMapTop);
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
    if (closingFade && closingFade->IsPaused()) {
        Kill();
        return;
    }
    if (openingFade && openingFade->IsPaused()) {
        openingFade->Kill();
        openingFade = nullptr;
        if (!closingFade) ShowWorldMap();
    }
    if (worldFade) {
        CTerrainEntity* world = GetWorld();
        if (worldFade->time >= kFadeSeconds) {
            worldFade->Kill();
            worldFade = nullptr;
            if (world) world->SetAlpha(1.0f);
        } else if (world) {
            world->SetAlpha(std::clamp(worldFade->time / kFadeSeconds, 0.0f, 1.0f));
        }
    }
    const float mx = engine ? engine->mouseX : 0.0f, my = engine ? engine->mouseY : 0.0f;
    // A press that closes a click-to-continue panel is the panel's, not the
    // map's; while a panel waits for one, the outline does not follow the
    // cursor either, or a click on the panel seems to move it.
    const bool takesClicks = !HasStage() && CanAcceptInput() && !CHintGlobalScreen::AnyUnderMouse();
    if (LeftButtonWentDown(engine) && takesClicks && mx >= kMapLeft && mx < kMapClickRight && my >= kMapTop &&
        my < kMapClickBottom)
        MoveViewTo(mx, my);
    // Under the cursor inside the map area where a click goes there,
    // elsewhere on the current view.
    outline->followsCursor = takesClicks && mx >= kMapLeft && mx < kMapRight && my >= kMapTop && my < kMapBottom;
    if (!HasStage()) {
        if (!outline->fadingIn && outline->alpha < 1.0f) outline->FadeIn();
    } else if (!outline->fadingOut && outline->alpha > 0.0f) {
        outline->FadeOut();
    }
    UpdateMapHints();
    HideSkipButton();
}

void CMapScreen::ViewFor(float mx, float my, float& vx, float& vy) {
    // Exactly what the outline around the cursor shows: a fixed factor per
    // map pixel other than the map's own scale would land the view up to a
    // fifth of a screen off it towards the right and bottom.
    float ox = 0, oy = 0;
    CRegionMapEntity::Place(mx, my, ox, oy);
    vx = -(ox - kMapLeft) / kMapScale;
    vy = -(oy - kMapTop) / kMapScale;
}

void CMapScreen::MoveViewTo(float mx, float my) {
    float vx = 0, vy = 0;
    ViewFor(mx, my, vx, vy);
    Close();
    CTerrainEntity* world = GetWorld();
    if (!world) return;
    world->SetViewPosition(hgeVector(vx, vy));
}

void CMapScreen::Close() {
    if (closingFade) return;
    closingFade = MakeFade(1.0f, 0.0f);
    RestoreWorld();
}

void CMapScreen::RestoreWorld() {
    if (worldFade) worldFade->Kill();
    worldFade = nullptr;
    if (clipStart) clipStart->Kill();
    if (clipEnd) clipEnd->Kill();
    if (gemMarkers) gemMarkers->Kill();
    clipStart = clipEnd = nullptr;
    gemMarkers = nullptr;
    SetLayer(35.0f);
    CTerrainEntity* world = GetWorld();
    if (!world) return;
    world->SetScaleX(1.0f);
    world->SetScaleY(1.0f);
    world->OnScaleChanged();
    world->SetViewPosition(hgeVector(savedViewX, savedViewY));
    // The bar comes back once the map has left the screen stack, not under
    // its fading window.
    world->SetAlpha(1.0f);
}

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
            HINT_FAST_MAP_QUICKLY_MOVE, "TEXT_HINT_FAST_MAP_QUICKLY_MOVE", hgeVector(0.0f, -65.0f), true,
            hgeVector(400.0f, 400.0f), hgeVector(0.0f, 50.0f), 0.0f);
        if (panel) {
            panel->SetLayer(outline->GetAbsoluteLayer() + 11.0f);
            panel->RemovePointer();
        } else {
            // A long arrow: its point reaches the nest below the panel.
            panel = world->ShowFastHintWithPointer(HINT_FAST_MAP_QUICKLY_GO, "TEXT_HINT_FAST_MAP_QUICKLY_GO",
                                                   hgeVector(0.0f, -25.0f), false, hgeVector(kMapHintX, kMapHintY),
                                                   hgeVector(0.0f, 70.0f), 0.0f);
            if (panel) panel->SetLayer(outline->GetAbsoluteLayer() + 11.0f);
        }
    }
    CHintGlobalScreen* active = world->GetActiveHint();
    if (!active || active->hintId != HINT_FAST_MAP_QUICKLY_GO || !LeftButtonWentDown(engine)) return;
    const float mx = engine->mouseX, my = engine->mouseY;
    // The hinted point is measured 10 px lower, where the pointer's tip is.
    if (active->GetAbsoluteAlpha() == 1.0f && std::fabs(mx - kMapHintX) + std::fabs(my - (kMapHintY + 10.0f)) < 50.0f) {
        MoveViewTo(kMapHintX, kMapHintY);
        world->CloseFastHint(HINT_FAST_MAP_QUICKLY_GO);
    }
}

void CMapScreen::Render() {
    const float a = GetAbsoluteAlpha();
    if (hgeSprite* window = engine && engine->resources ? engine->resources->GetSprite("WindowMap") : nullptr) {
        window->SetColor(ScaleAlpha(0xFFFFFFFF, a));
        window->Render(400.0f, 300.0f);
    }
    // The plate's plain inside again, as the title's own ground: the title
    // stands on it, not on the window's wooden edge.
    if (engine && engine->hge)
        DrawFlatRect(*engine->hge, kMapTitlePlate.x1, kMapTitlePlate.y1, kMapTitlePlate.x2 - kMapTitlePlate.x1,
                     kMapTitlePlate.y2 - kMapTitlePlate.y1, ScaleAlpha(kMapTitlePlateColour, a));
    // Dark letters without a rim on the light title plate, their ink
    // centred in it: drawn from the screen's top, they sat low over the
    // plate's lower border.
    CBitmapFont* font = GetFontRegistry()->GetFont("DorivPlain");
    const char* title = LookupText(engine, "MAP");
    if (!font || !title) return;
    font->SetColor(ScaleAlpha(kParchmentInk, a));
    font->scale = kMapTitleScale;
    const hgeRect ink = font->GetInkBox(400.0f, 0.0f, HGETEXT_CENTER, title);
    font->Render(800.0f - (ink.x1 + ink.x2) / 2.0f, kMapTitleMiddleY - (ink.y1 + ink.y2) / 2.0f, HGETEXT_CENTER,
                 title);
    font->scale = 1.0f;
}

void CMapScreen::OnActivate() {
    PlayDialogMusic(engine);
    paused = false;
    doneButton->Resume();
    outline->Resume();
}

void CMapScreen::OnDeactivate() {
    if (dead) return;
    paused = true;
    doneButton->Pause();
    outline->Pause();
}

void CMapScreen::OnButtonPressed(const std::string& buttonName) {
    PlayDialogSound(engine, "ButtonPress");
    if (buttonName == "Done" && CanAcceptInput()) Close();
}

void CMapScreen::OnButtonEnter(const std::string&) { PlayDialogSound(engine, "MouseOver"); }

}  // namespace OrbinFramework
