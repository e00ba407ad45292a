/*
 * Draws one shared sprite over each stone that IsLyingOut accepts, at the place MapPointOf
 * computes from its cell. The list is walked anew at each draw, so a stone that is taken or found
 * loses its mark without any notice, and updates are switched off.
 */
#include "hud/map/CMapGemMarkers.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/DrawSprite.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/hge/hgeSprite.h"
#include "hud/map/CMapScreen.h"
#include "hud/map/MapGeometry.h"
#include "tribe/CPuzzlePartEntity.h"
#include "world/CTerrainEntity.h"

namespace OrbinFramework {

CMapGemMarkers::CMapGemMarkers(CMapScreen* owner) : map(owner) { updatable = false; }

bool CMapGemMarkers::IsLyingOut(const CPuzzlePartEntity& stone) {
    return !stone.dead && !stone.IsHidden() && !stone.found && !stone.taken;
}

hgeVector CMapGemMarkers::MapPointOf(const CPuzzlePartEntity& stone) {
    // Half a cell is added before scaling to reach the middle: cell 3 lies 3.5 cells from the
    // island's edge. The map's corner is added last because it is already in screen pixels.
    const float half = CTerrainEntity::kCellSize / 2.0f;
    return hgeVector(kMapLeft + (stone.cell.x * CTerrainEntity::kCellSize + half) * kMapScale,
                     kMapTop + (stone.cell.y * CTerrainEntity::kCellSize + half) * kMapScale);
}

void CMapGemMarkers::Render() {
    CTerrainEntity* world = map ? map->GetWorld() : nullptr;
    hgeSprite* marker = LookupSprite(engine, "MapGemMarker");
    if (!world || !marker) return;
    // With the island, not before it: the map fades it in after the window.
    marker->SetColor(ScaleAlpha(0xFFFFFFFF, world->GetAbsoluteAlpha() * GetAbsoluteAlpha()));
    for (const CPuzzlePartEntity* stone : world->preciousStones) {
        if (!stone || !IsLyingOut(*stone)) continue;
        const hgeVector at = MapPointOf(*stone);
        marker->Render(at.x, at.y);
    }
}

}  // namespace OrbinFramework
