#include "framework/entity/ClipArea.h"

#include "platform/hge/hge.h"

#include <algorithm>

namespace OrbinFramework {

namespace {

struct SClipBox {
    int x = 0, y = 0, w = 0, h = 0;
};

// A box without width or height would mean the whole screen to the engine:
// give it one of no width, which shows nothing.
void SetBox(HGE& hge, int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) w = 0, h = 1;
    hge.Gfx_SetClipping(x, y, w, h);
}

// One drawing thread and one outer area at a time; a frame sets it and
// forgets it again.
bool g_hasArea = false;
SClipBox g_area;

}  // namespace

void BeginClipArea(HGE* hge, int x, int y, int w, int h) {
    if (!hge) return;
    g_area = {x, y, w, h};
    g_hasArea = true;
    SetBox(*hge, x, y, w, h);
}

void EndClipArea(HGE* hge) {
    g_hasArea = false;
    if (hge) hge->Gfx_SetClipping();
}

void ClipWithinArea(HGE* hge, int x, int y, int w, int h) {
    if (!hge) return;
    if (!g_hasArea) {
        hge->Gfx_SetClipping(x, y, w, h);
        return;
    }
    const int x0 = std::max(x, g_area.x), y0 = std::max(y, g_area.y);
    const int x1 = std::min(x + w, g_area.x + g_area.w), y1 = std::min(y + h, g_area.y + g_area.h);
    SetBox(*hge, x0, y0, x1 - x0, y1 - y0);
}

void EndClipWithinArea(HGE* hge) {
    if (!hge) return;
    if (g_hasArea)
        SetBox(*hge, g_area.x, g_area.y, g_area.w, g_area.h);
    else
        hge->Gfx_SetClipping();
}

}  // namespace OrbinFramework
