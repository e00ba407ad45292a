/*
 * Draws the brush's rectangle from four lines around the mouse each frame. The colour is looked up
 * from cellType at drawing time, the same field the editor reads when it paints, so outline and
 * painted type agree.
 */
#include "editor/CMouseTypeEntity.h"

#include "app/CGameData.h"
#include "framework/engine/CEngine.h"
#include "platform/hge/hge.h"

namespace OrbinFramework {

CMouseTypeEntity::CMouseTypeEntity(int outlineWidth, int outlineHeight, int brushType)
    : width(outlineWidth), height(outlineHeight), cellType(brushType) {}

void CMouseTypeEntity::Render() {
    if (!engine || !engine->hge) return;
    const float mx = engine->mouseX;
    const float my = engine->mouseY;
    // Truncated halves: an odd size stays centred on the mouse pixel.
    const int hw = width / 2;
    const int hh = height / 2;
    // The sides lie one pixel inside the halves: width 20 with the mouse at x = 100 gives 91 to
    // 109, and so does width 21.
    const float left = mx + 1 - hw, right = mx + hw - 1;
    const float top = my + 1 - hh, bottom = my + hh - 1;
    const DWORD colour = GetGameData()->GetMaskColour(cellType);
    HGE* hge = engine->hge;
    hge->Gfx_RenderLine(left, top, right, top, colour, 0.5f);
    hge->Gfx_RenderLine(right, top, right, bottom, colour, 0.5f);
    hge->Gfx_RenderLine(right, bottom, left, bottom, colour, 0.5f);
    hge->Gfx_RenderLine(left, bottom, left, top, colour, 0.5f);
}

}  // namespace OrbinFramework
