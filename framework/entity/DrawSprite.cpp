#include "framework/entity/DrawSprite.h"

#include "framework/entity/CEntity.h"
#include "framework/hge/hgeSprite.h"

namespace OrbinFramework {

DWORD ScaleAlpha(DWORD colour, float alpha) {
    float a = static_cast<float>(colour >> 24) * alpha;
    // Alpha is meant to stay in 0..1; a value written past that must not wrap.
    if (a > 255.0f) a = 255.0f;
    if (!(a > 0.0f)) a = 0.0f;
    return (colour & 0x00FFFFFFu) | (static_cast<DWORD>(a) << 24);
}

void DrawSprite(hgeSprite& sprite, DWORD colour, const CEntity& entity) {
    const CEntity::SAbsTransform t = entity.GetAbsoluteTransform();
    // A shared sprite keeps this colour; every user sets its own before drawing.
    sprite.SetColor(ScaleAlpha(colour, t.alpha), -1);
    sprite.RenderEx(t.x, t.y, t.angle, t.sx, t.sy);
}

void DrawShadedRect(HGE& hge, float x, float y, float w, float h, DWORD top, DWORD bottom) {
    hgeQuad quad;  // no texture, the default blend
    const float xs[4] = {x, x + w, x + w, x};
    const float ys[4] = {y, y, y + h, y + h};
    for (int k = 0; k < 4; ++k) {
        quad.v[k].x = xs[k];
        quad.v[k].y = ys[k];
        quad.v[k].z = 0.5f;
        quad.v[k].col = k < 2 ? top : bottom;
    }
    hge.Gfx_RenderQuad(&quad);
}

void DrawFlatRect(HGE& hge, float x, float y, float w, float h, DWORD colour) {
    DrawShadedRect(hge, x, y, w, h, colour, colour);
}

DWORD Argb(int a, int r, int g, int b) {
    return (DWORD(a & 0xFF) << 24) | (DWORD(r & 0xFF) << 16) | (DWORD(g & 0xFF) << 8) | DWORD(b & 0xFF);
}

}  // namespace OrbinFramework
