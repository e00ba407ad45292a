/*
 * Adds up frame time and kills the parent on the first update where the sum exceeds lifetime.
 */
#include "framework/entity/CMortalEffector.h"

namespace OrbinFramework {

CMortalEffector::CMortalEffector(float lifetime) : lifetime(lifetime) {}

void CMortalEffector::Update(float dt) {
    if (!parent || lifetime == 0.0f) return;
    elapsed += dt;
    if (lifetime < elapsed) parent->Kill();
}

}  // namespace OrbinFramework
