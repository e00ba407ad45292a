/*
 * Steps the parent towards target on each update, then places it exactly there and ends the move.
 */
#include "framework/entity/CTMovEffector.h"

#include "framework/entity/MoveStep.h"

namespace OrbinFramework {

void CTMovEffector::Update(float dt) {
    if (!parent || !active) return;
    // The snap distance grows with the frame time: 5 at 0.05 s, but never below 1.
    float snap = 100.0f * dt;
    if (snap < 1.0f) snap = 1.0f;
    const hgeVector pos(parent->x, parent->y);
    hgeVector next;
    if ((target - pos).Length() > snap && MoveStep(pos, target, speed, dt, next)) {
        parent->x = next.x;
        parent->y = next.y;
        parent->OnPositionChanged();
        return;
    }
    parent->x = target.x;
    parent->y = target.y;
    parent->OnPositionChanged();
    active = false;
    speed = 0.0f;
}

}  // namespace OrbinFramework
