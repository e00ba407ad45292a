#include "minigames/kit/CLevelMapLabel.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/DrawSprite.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/hge/hgeRect.h"

#include <cmath>

namespace OrbinFramework {

namespace {

constexpr float kLabelPadX = 8.0f;
constexpr float kLabelPadY = 8.0f;
// The dark rim shows the plate's edge on the light sky near the horizon.
constexpr float kLabelRim = 1.0f;

}  // namespace

CLevelMapLabel::CLevelMapLabel(const std::string& shownText, float scale) : text(shownText), fontScale(scale) {}

void CLevelMapLabel::Render() {
    CBitmapFont* font = GetFontRegistry()->GetFont("DorivPlain");
    if (!font || !engine || !engine->hge || text.empty()) return;
    const SAbsTransform t = GetAbsoluteTransform();
    font->scale = fontScale;
    // On whole pixels, so the rim is one pixel wide on every side.
    const float x = std::round(t.x), y = std::round(t.y - font->height * fontScale / 2);
    const hgeRect letters = font->GetInkBox(x, y, HGETEXT_CENTER, text.c_str());
    const float x0 = std::round(letters.x1 - kLabelPadX), y0 = std::round(letters.y1 - kLabelPadY);
    const float x1 = std::round(letters.x2 + kLabelPadX), y1 = std::round(letters.y2 + kLabelPadY);
    HGE& hge = *engine->hge;
    DrawFlatRect(hge, x0 - kLabelRim, y0 - kLabelRim, x1 - x0 + 2 * kLabelRim, y1 - y0 + 2 * kLabelRim,
                 ScaleAlpha(ink, t.alpha));
    DrawFlatRect(hge, x0, y0, x1 - x0, y1 - y0, ScaleAlpha(plate, t.alpha));
    font->SetColor(ScaleAlpha(ink, t.alpha));
    font->Render(x, y, HGETEXT_CENTER, text.c_str());
    font->scale = 1.0f;
}

}  // namespace OrbinFramework
