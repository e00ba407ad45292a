/*
 * Draws the cloud's random start values at construction; without an engine or HGE the inherited
 * defaults stay.
 */
#include "framework/entity/CCloudsEntity.h"

#include "framework/engine/CEngine.h"

#include <algorithm>
#include <cstdlib>

namespace OrbinFramework {

CCloudsEntity::CCloudsEntity() {
    HGE* hge = engine ? engine->hge : nullptr;
    if (!hge) return;
    const float a = hge->Random_Float(0, 800);
    // With a = 200 the cloud starts at -200 or at 1000.
    x = (std::rand() & 1) ? -a : a + 800;
    y = 0;
    order = hge->Random_Float(0.01f, 0.05f);
    hscale = vscale = hge->Random_Float(0.8f, 1.2f);
    alpha = std::min(1.0f, std::max(0.0f, hge->Random_Float(0.5f, 1.0f)));
}

}  // namespace OrbinFramework
