/*
 * Runs one scroll arrow as a small fade machine. Update compares the mouse with the hot rectangle,
 * starts fades through StartFade, and calls the scroll action in frames where the absolute alpha
 * is exactly 1. StartFade drops the running fade and resets the scroll time, so at most one of
 * fadeIn and fadeOut is set and the time measures one unbroken showing.
 */
#include "world/CMovePointerEntity.h"

#include "app/CGameData.h"
#include "app/HintId.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/hge/hgeSprite.h"
#include "hud/story/CHintGlobalScreen.h"
#include "platform/hge/hge.h"
#include "world/CChooseRegionEntity.h"
#include "world/CTerrainEntity.h"

#include <utility>

namespace OrbinFramework {

namespace {
constexpr float kPointerFadeSeconds = 0.2f;
// The edge hint counts as learned after this much scrolling.
constexpr float kEdgeHintSeconds = 0.5f;
}  // namespace

CMovePointerEntity::CMovePointerEntity(std::function<void()> scroll, const SPointerRect& hot)
    : rect(hot), action(std::move(scroll)) {
    alpha = 0.0f;
}

CMovePointerEntity::~CMovePointerEntity() {
    action = nullptr;
    condition = nullptr;
}

void CMovePointerEntity::SetCondition(std::function<bool()> c) { condition = std::move(c); }

bool CMovePointerEntity::CanScroll() {
    CTerrainEntity* world = GetGameData()->GetTerrain();
    CHintGlobalScreen* active = world ? world->GetActiveHint() : nullptr;
    // An active hint decides alone; the counts below are read only when there is none.
    if (active) return active->hintId != HINT_FAST_SELECT_SWING && active->hintId != HINT_FAST_DELETE_SWING;
    return CChooseRegionEntity::LiveCount == 0 && CHintGlobalScreen::OpenCount == 0;
}

void CMovePointerEntity::StartFade(bool in) {
    if (fadeIn) fadeIn->Kill();
    if (fadeOut) fadeOut->Kill();
    fadeIn = fadeOut = nullptr;
    // From alpha 0.25 either fade lasts 0.15 s, from 0 the full 0.2 s.
    const float a = alpha;
    // Both fades take the time a fade-in would need, so a fully shown arrow
    // hides at once (its two keys share time 0).
    const float end = (1.0f - a) * kPointerFadeSeconds;
    auto* fade = new CAnimationEffector;
    fade->playMode = CAnimationEffector::PLAY_ONCE;
    fade->AttachTo(this);
    fade->AddKey(CAnimationEffector::TRACK_ALPHA, 0.0f, a);
    fade->AddKey(CAnimationEffector::TRACK_ALPHA, end, in ? 1.0f : 0.0f);
    fade->Start();
    if (engine && engine->entityManager) engine->entityManager->Add(fade);
    (in ? fadeIn : fadeOut) = fade;
    scrollTime = 0.0f;
}

void CMovePointerEntity::Update(float dt) {
    // A finished fade has to be cleared, since the mouse tests below start a new one only while
    // its pointer is null.
    if (fadeIn && fadeIn->IsPaused()) {
        fadeIn->Kill();
        fadeIn = nullptr;
    }
    if (fadeOut && fadeOut->IsPaused()) {
        fadeOut->Kill();
        fadeOut = nullptr;
    }
    const float mx = engine ? engine->mouseX : 0.0f;
    const float my = engine ? engine->mouseY : 0.0f;
    const bool inside = rect.Contains(mx, my);
    CTerrainEntity* world = GetGameData()->GetTerrain();
    if (inside && GetAbsoluteAlpha() != 1.0f && !fadeIn && CanScroll()) StartFade(true);
    if (!inside && GetAbsoluteAlpha() != 0.0f && !fadeOut) StartFade(false);
    // This test and the next override the mouse: a fade-in begun above in the same frame is killed
    // and replaced by a fade-out.
    if (condition && !condition()) StartFade(false);
    if (!CanScroll()) StartFade(false);
    // LiveCount is tested here as well because CanScroll does not look at it while a hint is
    // active.
    if (GetAbsoluteAlpha() == 1.0f && action && CChooseRegionEntity::LiveCount == 0) {
        action();
        scrollTime += dt;
        CHintGlobalScreen* active = world ? world->GetActiveHint() : nullptr;
        // The limit must be exceeded: with frames of 0.25 s a total of 0.5 is not enough, and the
        // hint closes on the third frame.
        if (active && active->hintId == HINT_FAST_EDGE_SCREEN && scrollTime > kEdgeHintSeconds)
            world->CloseFastHint(HINT_FAST_EDGE_SCREEN);
    }
}

void CMovePointerEntity::Render() {
    for (const CEntity* e = this; e; e = e->parent)
        if (e->paused) return;
    hgeSprite* sprite = LookupSprite(engine, "PointerMove");
    if (!sprite) return;
    const SAbsTransform t = GetAbsoluteTransform();
    sprite->SetColor((DWORD(static_cast<int>(t.alpha * 255.0f) & 0xFF) << 24) | 0x00FFFFFFu);
    // Position and angle come from the transform, but the scale stays 1.
    sprite->RenderEx(t.x, t.y, t.angle, 1.0f, 1.0f);
}

}  // namespace OrbinFramework
