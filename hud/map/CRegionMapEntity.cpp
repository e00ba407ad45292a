/*
 * Each draw reads the engine's cursor, lets Place turn it into a clamped corner, and strokes two
 * nested rectangles there. Nothing is stored between frames, so the outline follows the mouse
 * without an Update of its own.
 */
#include "hud/map/CRegionMapEntity.h"

#include "framework/engine/CEngine.h"
#include "hud/map/MapGeometry.h"
#include "platform/hge/hge.h"

#include <algorithm>

namespace OrbinFramework {

namespace {

// Lines 1 px inside the rectangle.
void Outline(HGE* hge, float rx, float ry, float w, float h, DWORD colour) {
    hge->Gfx_RenderLine(rx + 1, ry + 1, rx + w - 1, ry + 1, colour, 0.5f);
    hge->Gfx_RenderLine(rx + w - 1, ry + 1, rx + w - 1, ry + h - 1, colour, 0.5f);
    hge->Gfx_RenderLine(rx + w - 1, ry + h - 1, rx + 1, ry + h - 1, colour, 0.5f);
    hge->Gfx_RenderLine(rx + 1, ry + h - 1, rx + 1, ry + 1, colour, 0.5f);
}

}  // namespace

CRegionMapEntity::CRegionMapEntity() { SetAlpha(0.0f); }

// The outline is 192 by 144. Cursor x 400 gives 400 - 96 = 304; x 700 gives 604, whose right edge
// 796 passes 772, so x becomes 580.
void CRegionMapEntity::Place(float mx, float my, float& x, float& y) {
    x = std::max(mx - kMapOutlineW / 2, kMapLeft);
    if (x + kMapOutlineW > kMapRight) x = kMapRight - kMapOutlineW;
    y = std::max(my - kMapOutlineH / 2, kMapTop);
    if (y + kMapOutlineH > kMapBottom) y = kMapBottom - kMapOutlineH;
}

void CRegionMapEntity::Render() {
    if (!engine || !engine->hge) return;
    float x = 0, y = 0;
    Place(engine->mouseX, engine->mouseY, x, y);
    const float a = GetAbsoluteAlpha();
    // Only the alpha byte is filled, which leaves the colour black; the outer rectangle is
    // fainter, 155 against 255.
    Outline(engine->hge, x, y, kMapOutlineW, kMapOutlineH, static_cast<DWORD>(static_cast<int>(a * 255)) << 24);
    Outline(engine->hge, x - 1, y - 1, kMapOutlineW + 2, kMapOutlineH + 2, static_cast<DWORD>(static_cast<int>(a * 155)) << 24);
}

}  // namespace OrbinFramework
