/*
 * Two of these bracket a stretch of the draw order: the one made with true starts the clipping and
 * the one made with false ends it, so they belong together in that order.
 */
#include "hud/map/CMapClipEntity.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/ClipArea.h"
#include "hud/map/MapGeometry.h"

namespace OrbinFramework {

CMapClipEntity::CMapClipEntity(bool on) : clipOn(on) { updatable = false; }

void CMapClipEntity::Render() {
    if (!engine || !engine->hge) return;
    if (clipOn)
        BeginClipArea(engine->hge, static_cast<int>(kMapLeft), static_cast<int>(kMapTop),
                      static_cast<int>(kMapRight - kMapLeft), static_cast<int>(kMapBottom - kMapTop));
    else
        EndClipArea(engine->hge);
}

}  // namespace OrbinFramework
