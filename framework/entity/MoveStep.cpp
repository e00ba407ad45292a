/*
 * Advances a point in a straight line and detects overshoot by comparing the direction to the
 * target before and after the step.
 */
#include "framework/entity/MoveStep.h"

#include <cmath>

namespace OrbinFramework {

bool MoveStep(const hgeVector& from, const hgeVector& target, float speed, float dt, hgeVector& next) {
    hgeVector d = target - from;
    const float before = d.Angle();
    d.Normalize();
    const hgeVector candidate = from + d * speed * dt;
    const float after = (target - candidate).Angle();
    if (std::fabs(after - before) > 0.1f) return false;
    next = candidate;
    return true;
}

}  // namespace OrbinFramework
