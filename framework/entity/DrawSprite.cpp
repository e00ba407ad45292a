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

DWORD Argb(int a, int r, int g, int b) {
    return (DWORD(a & 0xFF) << 24) | (DWORD(r & 0xFF) << 16) | (DWORD(g & 0xFF) << 8) | DWORD(b & 0xFF);
}

}  // namespace OrbinFramework
