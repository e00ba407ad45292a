#include "hud/member/DrawBoneMeter.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/DrawSprite.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/hge/hgeSprite.h"

#include <cmath>

namespace OrbinFramework {

namespace {

// The filling sits inside the frame by this much on both axes.
constexpr float kInset = 5.0f;

}  // namespace

void DrawBoneMeter(float x, float y, float value, float maximum, float alpha) {
    CEngine* engine = GetEngine();
    const DWORD colour = ScaleAlpha(0xFFFFFFFF, alpha);
    if (hgeSprite* frame = LookupSprite(engine, "InterfaceBoneBasis")) {
        frame->SetColor(colour);
        frame->Render(x, y);
    }
    hgeSprite* mask = LookupSprite(engine, "InterfaceBoneMaska");
    // No division by zero and no NaN reaching the clip rectangle.
    if (!mask || !(maximum > 0.0f) || std::isnan(value)) return;
    const float w = mask->GetWidth() * value / maximum;
    if (!(w >= 1.0f)) return;
    HGE* hge = engine ? engine->hge : nullptr;
    if (!hge) return;
    // A value far above the maximum only widens the clip past the sprite.
    const float clipW = w < 1.0e6f ? w : 1.0e6f;
    hge->Gfx_SetClipping(static_cast<int>(x + kInset), static_cast<int>(y + kInset), static_cast<int>(clipW),
                         static_cast<int>(mask->GetHeight()));
    mask->SetColor(colour);
    mask->Render(x + kInset, y + kInset);
    hge->Gfx_SetClipping(0, 0, 0, 0);
}

}  // namespace OrbinFramework
