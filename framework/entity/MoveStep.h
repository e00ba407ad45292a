#pragma once

#include "framework/hge/hgeVector.h"

namespace OrbinFramework {

// One step of `from` toward `target` at `speed` pixels per second. Returns
// false when the step would pass the target (the direction to it turns by
// more than 0.1 radian); `next` is then left unchanged.
bool MoveStep(const hgeVector& from, const hgeVector& target, float speed, float dt, hgeVector& next);

}  // namespace OrbinFramework
