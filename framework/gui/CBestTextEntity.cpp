#include "framework/gui/CBestTextEntity.h"

#include "framework/entity/DrawSprite.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/hge/hgeRect.h"
#include "framework/hge/hgeFont.h"

#include <algorithm>
#include <cmath>

namespace OrbinFramework {

CBestTextEntity::CBestTextEntity() { updatable = false; }

CBestTextEntity::~CBestTextEntity() = default;

void CBestTextEntity::SetBox(float w, float h) { box = std::make_pair(w, h); }

float CBestTextEntity::InkHeight(float s) const {
    if (!font || !box) return 0.0f;
    const float keep = font->scale;
    font->scale = s;
    // The lines' steps, and the last line's ink down to its descenders:
    // the cell leaves room below the letters.
    const float lines = static_cast<float>(font->WrappedLineCount(text.c_str(), box->first));
    const float step = std::fabs(std::trunc(font->height * s * font->spacing));
    const float height = (lines - 1.0f) * step + font->GetInkBox(0.0f, 0.0f, 0, "Tgjy").y2;
    font->scale = keep;
    return height;
}

float CBestTextEntity::FittedScale() const {
    // The entity's own scales only: a parent's scale does not size the text.
    float s = std::max(hscale, vscale);
    if (!font || !box || leastScale <= 0.0f) return s;
    constexpr float kStep = 0.02f;
    for (;; s -= kStep)
        if (s - kStep < leastScale || InkHeight(s) <= box->second) break;
    return s;
}

void CBestTextEntity::Render() {
    const SAbsTransform t = GetAbsoluteTransform();
    const DWORD colour = ScaleAlpha(ink, t.alpha);
    const float s = FittedScale();
    if (font) {
        font->SetColor(colour);
        font->scale = s;
        if (box)
            font->RenderWrapped(t.x - box->first / 2, boxFromTop ? t.y : t.y - box->second / 2, box->first,
                                box->second, alignment, text.c_str());
        else
            font->Render(t.x, t.y, alignment, text.c_str());
        font->scale = 1.0f;
    } else if (engineFont) {
        engineFont->SetColor(colour);
        engineFont->SetScale(s);
        engineFont->Render(t.x, t.y, alignment, text.c_str());
        engineFont->SetScale(1.0f);
    }
}

}  // namespace OrbinFramework
