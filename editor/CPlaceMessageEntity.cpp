#include "editor/CPlaceMessageEntity.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/DrawSprite.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CFontRegistry.h"
#include "platform/hge/hge.h"

#include <algorithm>

namespace OrbinFramework {

namespace {

constexpr DWORD kPlate = 0xE0281A0E;
constexpr DWORD kRim = 0xFFE8C888;
constexpr DWORD kInk = 0xFFFFF4D8;
constexpr float kPadX = 12.0f, kPadY = 7.0f;

}  // namespace

CPlaceMessageEntity::CPlaceMessageEntity() { updatable = false; }

void CPlaceMessageEntity::Render() {
    CBitmapFont* font = GetFontRegistry()->GetFont("Doriv_0");
    if (!font || text.empty() || !engine || !engine->hge) return;
    const SAbsTransform t = GetAbsoluteTransform();
    font->scale = kTextScale;
    const float w = font->GetStringWidth(text.c_str(), false) + 2 * kPadX;
    const float h = font->height * kTextScale + 2 * kPadY;
    const float left = std::clamp(t.x - w / 2, 2.0f, std::max(2.0f, 798.0f - w));
    const float top = std::clamp(t.y - h / 2, 2.0f, 598.0f - h);
    HGE* hge = engine->hge;
    DrawFlatRect(*hge, left, top, w, h, ScaleAlpha(kPlate, t.alpha));
    const float xs[4] = {left, left + w, left + w, left};
    const float ys[4] = {top, top, top + h, top + h};
    const DWORD rim = ScaleAlpha(kRim, t.alpha);
    for (int k = 0; k < 4; ++k) hge->Gfx_RenderLine(xs[k], ys[k], xs[(k + 1) % 4], ys[(k + 1) % 4], rim, 0.5f);
    font->SetColor(ScaleAlpha(kInk, t.alpha));
    font->Render(left + w / 2, top + kPadY, HGETEXT_CENTER, text.c_str());
    font->scale = 1.0f;
}

}  // namespace OrbinFramework
