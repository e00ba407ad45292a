/*
 * Draws a strip of water wider than the screen and moves it by a looping key-frame effector on its
 * own x. The copies repeat every two screen widths, the same distance as the scroll, so the jump
 * back to the start does not show.
 */
#include "framework/entity/CDynamicWaterEntity.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/DrawSprite.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/hge/hgeSprite.h"

namespace OrbinFramework {

namespace {

constexpr float kScreenWidth = 800.0f;
// 1600 pixels in 160 seconds: two mirrored copies pass, then it starts over.
constexpr float kScrollSpan = 1600.0f;
constexpr float kScrollTime = 160.0f;

}  // namespace

CDynamicWaterEntity::CDynamicWaterEntity() {
    sprite = LookupSprite(engine, "DynamicWater");
}

CDynamicWaterEntity::~CDynamicWaterEntity() = default;

void CDynamicWaterEntity::Render() {
    if (!sprite) return;
    const float ax = GetAbsoluteX();
    const float ay = GetAbsoluteY();
    // The sprite is shared, so the colour is set before every draw.
    sprite->SetColor(ScaleAlpha(0xFFFFFFFF, GetAbsoluteAlpha()));
    sprite->Render(ax, ay);
    sprite->RenderEx(ax + kScreenWidth, ay, 0.0f, -1.0f, 1.0f);
    sprite->RenderEx(ax - kScreenWidth, ay, 0.0f, -1.0f, 1.0f);
    // At x = 1600 this unmirrored copy sits at 0, just where the first one is after the restart at
    // x = 0.
    sprite->RenderEx(ax - 2 * kScreenWidth, ay, 0.0f, 1.0f, 1.0f);
}

void CDynamicWaterEntity::StartScrolling() {
    // Kill only marks the old effector dead; nothing is deleted here.
    if (scroller) scroller->Kill();
    scroller = new CAnimationEffector;
    scroller->playMode = CAnimationEffector::PLAY_LOOP;
    scroller->AttachTo(this);
    scroller->AddKey(CAnimationEffector::TRACK_X, 0.0f, 0.0f);
    scroller->AddKey(CAnimationEffector::TRACK_X, kScrollTime, kScrollSpan);
    // Needs the parent attached, or it returns at once, and the keys added, so that the first
    // value is applied.
    scroller->Start();
    if (engine && engine->entityManager) engine->entityManager->Add(scroller);
}

}  // namespace OrbinFramework
