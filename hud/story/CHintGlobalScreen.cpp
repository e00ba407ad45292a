#include "hud/story/CHintGlobalScreen.h"

#include "app/CGameData.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/gui/CBestTextEntity.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/LookupText.h"
#include "platform/hge/hge.h"
#include "world/CTerrainEntity.h"
#include "world/CTerrainScreen.h"

#include <algorithm>
#include <cmath>

namespace OrbinFramework {

namespace {

constexpr float kHintTextScale = 0.85f;
constexpr float kClickTextScale = 0.8f;
constexpr float kTextRaise = 12.0f;

CMyButtonEntity* SkipButton() {
    CTerrainScreen* screen = GetGameData()->GetTerrainScreen();
    return screen ? screen->skipButton : nullptr;
}

CBestTextEntity* MakeText(CEntity* parent, const std::string& key, float px, float py, float order, float scale) {
    auto* text = new CBestTextEntity;
    text->AttachTo(parent);
    const char* said = LookupText(text->engine, key);
    text->text = said ? said : key;
    text->SetOrder(order);
    text->SetPosition(px, py);
    text->hscale = scale;
    text->vscale = scale;
    text->OnScaleChanged();
    text->font = GetFontRegistry()->GetFont("History");
    return text;
}

}  // namespace

int CHintGlobalScreen::OpenCount = 0;

CHintGlobalScreen::CHintGlobalScreen() {
    ++OpenCount;
    SetAlpha(0.0f);

    background = new CSpriteEntity;
    background->AttachTo(this);
    background->SetPosition(0.0f, -140.0f);
    background->SetOrder(-10.0f);
    if (hgeSprite* parchment = LookupSprite(engine, "HintBG")) background->SetSpriteCopy(*parchment);
    AddToManager(background);

    region = new CMyButtonEntity("region", this);
    region->AttachTo(background);
    region->SetHitSize(300.0f, 140.0f);
    region->SetOrder(1.0f);
    AddToManager(region);

    SetPointer(hgeVector(0.0f, 50.0f), 0.0f);

    if (CMyButtonEntity* skip = SkipButton()) skip->Enable();
}

CHintGlobalScreen::~CHintGlobalScreen() {
    --OpenCount;
    DeleteScrollEffector();
    if (engine && engine->entityManager) engine->entityManager->RemoveScreen(this);
    if (CTerrainEntity* world = GetGameData()->GetTerrain()) {
        // An anchored panel can die with its anchor, unseen by the world:
        // the world must not keep pointing at it.
        auto& open = world->openHintPanels;
        open.erase(std::remove(open.begin(), open.end(), this), open.end());
        world->RemovePendingHint(hintId);
    }
    if (CMyButtonEntity* skip = SkipButton()) skip->Disable();
}

void CHintGlobalScreen::AddToManager(CEntity* e) {
    if (engine && engine->entityManager) engine->entityManager->Add(e);
}

void CHintGlobalScreen::DeleteScrollEffector() {
    delete scrollEffector;
    scrollEffector = nullptr;
}

bool CHintGlobalScreen::AnchorIsAlive() const {
    if (!anchor || !engine || !engine->entityManager) return false;
    for (auto* list : {&engine->entityManager->entities, &engine->entityManager->pending})
        if (std::find(list->begin(), list->end(), anchor) != list->end()) return !anchor->dead;
    return false;
}

void CHintGlobalScreen::CloseImmediately() { Kill(); }

void CHintGlobalScreen::OnActivate() {
    if (!closeWhenFaded) paused = false;
}

void CHintGlobalScreen::OnDeactivate() {
    if (!closeWhenFaded) paused = true;
}

void CHintGlobalScreen::SetText(const std::string& key, const hgeVector& offset, float) {
    if (text) text->Kill();
    // 28 px clear of the 300-px parchment's sides, 16 px inside its 12-px
    // wooden rim (a full line of a 260-px box came within 6 px of the rim),
    // and 12 px above the callers' places, which left the last line on the
    // parchment's lower rim.
    text = MakeText(background, key, offset.x, offset.y - kTextRaise, 1.0f, kHintTextScale);
    text->SetBox(244.0f, 100.0f);
    text->alignment = 10;
    AddToManager(text);
}

void CHintGlobalScreen::ShowAt(const hgeVector& screenPosition) {
    SetAbsolutePosition(screenPosition.x, screenPosition.y);
    FadeIn();
}

void CHintGlobalScreen::ScrollViewTo(const hgeVector& worldPoint, float offsetX, float offsetY) {
    DeleteScrollEffector();
    CTerrainEntity* world = GetGameData()->GetTerrain();
    if (world) {
        hgeVector target(400.0f - worldPoint.x, 300.0f - worldPoint.y);
        CTerrainEntity::ClampViewPosition(target);
        const float dx = target.x - world->x;
        const float dy = target.y - world->y;
        const float duration = std::sqrt(dx * dx + dy * dy) / CTerrainEntity::kScrollSpeed;
        scrollEffector = new CAnimationEffector;
        scrollEffector->playMode = CAnimationEffector::PLAY_ONCE;
        scrollEffector->AttachTo(world);
        scrollEffector->AddKey(CAnimationEffector::TRACK_X, 0.0f, world->x);
        scrollEffector->AddKey(CAnimationEffector::TRACK_Y, 0.0f, world->y);
        if (duration > 0.0f) {
            scrollEffector->AddKey(CAnimationEffector::TRACK_X, duration, target.x);
            scrollEffector->AddKey(CAnimationEffector::TRACK_Y, duration, target.y);
        }
        scrollEffector->Start();
    }
    SetAbsolutePosition(400.0f + offsetX, 300.0f + offsetY);
}

void CHintGlobalScreen::SetPointer(const hgeVector& position, float pointerAngle) {
    RemovePointer();
    pointer = new CSpriteEntity;
    pointer->AttachTo(background);
    pointer->SetPosition(position.x, position.y);
    pointer->SetOrder(-5.0f);
    if (hgeSprite* arrow = LookupSprite(engine, "HintPointer")) pointer->SetSpriteCopy(*arrow);
    pointer->SetAngle(pointerAngle);
    AddToManager(pointer);
    auto* pulse = new CAnimationEffector;
    pulse->playMode = CAnimationEffector::PLAY_LOOP;
    pulse->AttachTo(pointer);
    pulse->AddKey(CAnimationEffector::TRACK_VSCALE, 0.0f, 1.0f);
    pulse->AddKey(CAnimationEffector::TRACK_VSCALE, 0.7f, 0.9f);
    pulse->AddKey(CAnimationEffector::TRACK_VSCALE, 1.4f, 1.0f);
    pulse->Start();
    AddToManager(pulse);
}

void CHintGlobalScreen::RemovePointer() {
    if (pointer) pointer->Kill();
    pointer = nullptr;
}

void CHintGlobalScreen::SetClickToContinue(bool on) {
    if (clickText) clickText->Kill();
    clickText = nullptr;
    if (!on) return;
    // 12 px above the parchment's lower rim; at 36 it touched it.
    clickText = MakeText(background, "CLICK_TO_CONTINUE", 0.0f, 32.0f, 1.1f, kClickTextScale);
    AddToManager(clickText);
}

void CHintGlobalScreen::Update(float dt) {
    CScreenEntity::Update(dt);
    if (scrollEffector) {
        const float duration = scrollEffector->duration;
        const float progress = duration > 0.0f ? scrollEffector->time / duration : 1.0f;
        if (progress < 1.0f) {
            scrollEffector->Update(dt);
        } else {
            DeleteScrollEffector();
            FadeIn();
            if (AnchorIsAlive()) {
                const float sx = GetAbsoluteX();
                const float sy = GetAbsoluteY();
                AttachTo(anchor);
                SetAbsolutePosition(sx, sy);
            }
        }
    }
    if (clickText && GetAbsoluteAlpha() == 1.0f && engine && engine->hge &&
        (engine->hge->Input_KeyDown(HGEK_LBUTTON) || engine->hge->Input_KeyDown(HGEK_RBUTTON)))
        Close();
}

}  // namespace OrbinFramework
