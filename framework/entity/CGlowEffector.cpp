/*
 * Each update changes both of the parent's scales to one new value, turning round once the larger
 * has passed a bound set at attachment, so the pulse can overshoot a bound by one step.
 */
#include "framework/entity/CGlowEffector.h"

#include <algorithm>

namespace OrbinFramework {

void CGlowEffector::OnAttached() {
    const float base = std::max(parent->hscale, parent->vscale);
    smallestScale = base;
    largestScale = 1.5f * base;
}

void CGlowEffector::Update(float dt) {
    if (!parent) return;
    const float s = std::max(parent->hscale, parent->vscale);
    if (s > largestScale) direction = -1;
    if (s < smallestScale) direction = 1;
    const float scale = s + dt * pulseSpeed * static_cast<float>(direction);
    parent->hscale = scale;
    parent->vscale = scale;
    parent->OnScaleChanged();
    parent->angle += dt * turnRate;
}

}  // namespace OrbinFramework
