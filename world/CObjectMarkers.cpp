// The construction bar and the no-build sign of a world object.
#include "world/CObject.h"

#include "app/SObjectDescription.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "tribe/CNoBuildEntity.h"
#include "tribe/CProgressBuildEntity.h"

#include <algorithm>

namespace OrbinFramework {

namespace {

// Alpha per second, so a full fade takes half a second; a frame of 0.016 s moves it by 0.032.
constexpr float kBarFadeRate = 2.0f;
constexpr float kBarBelowOffset = 50.0f;
constexpr float kBarOrder = 0.1f;

}  // namespace

void CObject::CreateProgressBar() {
    if (progressBar) progressBar->Kill();
    // The bar gets the buildState pointer of this moment, so the state has to be set before the
    // call.
    progressBar = new CProgressBuildEntity(buildState);
    progressBar->AttachTo(this);
    progressBar->SetOrder(kBarOrder);
    const float ox = description ? description->offProgressBuild_x : 0.0f;
    const float oy = description ? description->offProgressBuild_y : 0.0f;
    // A description offset of (5, -20) puts the bar at (5, 30); without a description it lands at
    // (0, 50).
    progressBar->SetPosition(ox, oy + kBarBelowOffset);
    progressBar->OnPositionChanged();
    if (engine && engine->entityManager) engine->entityManager->Add(progressBar);
}

void CObject::CreateNoBuildMarker() {
    // Only the newest sign is kept; an older one would stay behind unseen.
    if (noBuildMarker) noBuildMarker->Kill();
    noBuildMarker = new CNoBuildEntity;
    noBuildMarker->AttachTo(this);
    // Same offsets as the bar but without its extra 50, which keeps the two apart when both are
    // present.
    const float ox = description ? description->offProgressBuild_x : 0.0f;
    const float oy = description ? description->offProgressBuild_y : 0.0f;
    noBuildMarker->SetPosition(ox, oy);
    noBuildMarker->OnPositionChanged();
    if (engine && engine->entityManager) engine->entityManager->Add(noBuildMarker);
}

void CObject::FadeProgressBar(float dt) {
    if (!progressBar) return;
    const float step = kBarFadeRate * dt;
    // The hit test takes the object's own sprite, not the bar's, so pointing at the bar alone
    // fades it out.
    const float a = progressBar->alpha + (HitTestSprite(sprite) ? step : -step);
    // Clamped because a step can overshoot: 0.99 + 0.032 would give 1.022.
    progressBar->SetAlpha(std::min(1.0f, std::max(0.0f, a)));
}

void CObject::EndNoBuildMarker() {
    if (!noBuildMarker || !noBuildMarker->blink || !noBuildMarker->blink->IsPaused()) return;
    noBuildMarker->Kill();
    // Cleared so that neither a later call nor CreateNoBuildMarker touches the killed sign again.
    noBuildMarker = nullptr;
}

}  // namespace OrbinFramework
