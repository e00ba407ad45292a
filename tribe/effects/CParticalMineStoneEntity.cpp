/*
 * Start places a copy of the quarry animation by way of the member, then moves it under this
 * effect, and Update ends the effect once that animation stops.
 */
#include "tribe/effects/CParticalMineStoneEntity.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CEntityManager.h"
#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeResourceManager.h"
#include "tribe/CHumanEntity.h"

namespace OrbinFramework {

namespace {
constexpr int kMineFacingEast = 1;
}

hgeVector CParticalMineStoneEntity::Start(CHumanEntity& member) {
    // A second Start replaces the run in progress.
    if (dust) dust->Kill();
    dust = new CAnimEntity;
    dust->AttachTo(&member);
    hgeAnimation* source =
        engine && engine->resources ? engine->resources->GetAnimation("ManQuarryStoneEffect") : nullptr;
    if (source) {
        dust->SetAnimationCopy(*source);
        dust->animation->Play();
    }
    if (member.facing == kMineFacingEast) dust->SetScaleX(-1.0f);
    if (dust->animation && !member.IsMan()) {
        float hx = 0.0f;
        float hy = 0.0f;
        dust->animation->GetHotSpot(&hx, &hy);
        dust->animation->SetHotSpot(hx + kWomanShiftX, hy + kWomanShiftY);
    }
    if (engine && engine->entityManager) engine->entityManager->Add(dust);
    // Must be read while the dust still hangs on the member; after the next line its position
    // follows this effect instead.
    const hgeVector at(dust->GetAbsoluteX(), dust->GetAbsoluteY());
    dust->AttachTo(this);
    return at;
}

void CParticalMineStoneEntity::Update(float) {
    // Without a started animation, as when the resource is not found, the effect ends on its first
    // update.
    if (!dust || !dust->animation || !dust->animation->IsPlaying()) Kill();
}

}  // namespace OrbinFramework
