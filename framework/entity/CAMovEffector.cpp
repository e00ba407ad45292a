#include "framework/entity/CAMovEffector.h"

#include "framework/hge/hgeVector.h"

namespace OrbinFramework {

void CAMovEffector::Update(float dt) {
    if (!parent || speed == 0.0f) return;
    // Screen y grows downwards, hence the rotation by minus the heading.
    hgeVector direction(1.0f, 0.0f);
    direction.Rotate(-heading);
    const hgeVector pos = hgeVector(parent->x, parent->y) + direction * speed * dt;
    parent->x = pos.x;
    parent->y = pos.y;
    parent->OnPositionChanged();
}

}  // namespace OrbinFramework
