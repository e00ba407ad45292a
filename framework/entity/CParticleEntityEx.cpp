/*
 * Draws only while the composed horizontal scale is exactly 1; Update stays inherited.
 */
#include "framework/entity/CParticleEntityEx.h"

#include "framework/hge/hgeParticleSystem.h"

namespace OrbinFramework {

void CParticleEntityEx::Render() {
    if (system && GetAbsoluteScaleX() == 1.0f) system->Render();
}

}  // namespace OrbinFramework
