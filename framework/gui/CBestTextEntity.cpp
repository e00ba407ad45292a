/*
 * Draws a string at the entity's absolute position through whichever font is set, with alpha from
 * the absolute transform.
 */
#include "framework/gui/CBestTextEntity.h"

#include "framework/entity/DrawSprite.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/hge/hgeFont.h"

#include <algorithm>

namespace OrbinFramework {

CBestTextEntity::CBestTextEntity() { updatable = false; }

CBestTextEntity::~CBestTextEntity() = default;

void CBestTextEntity::SetBox(float w, float h) { box = std::make_pair(w, h); }

void CBestTextEntity::Render() {
    const SAbsTransform t = GetAbsoluteTransform();
    const DWORD colour = ScaleAlpha(0xFFFFFFFF, t.alpha);
    // The entity's own scales only: a parent's scale does not size the text.
    const float s = std::max(hscale, vscale);
    if (font) {
        font->SetColor(colour);
        font->scale = s;
        // RenderWrapped expects the top left corner, so half the box is subtracted: a 200 x 60 box
        // at (400, 300) starts at (300, 270).
        if (box)
            font->RenderWrapped(t.x - box->first / 2, t.y - box->second / 2, box->first, box->second, alignment,
                                text.c_str());
        else
            font->Render(t.x, t.y, alignment, text.c_str());
        // Other users of the font expect scale 1; the colour is left as set here.
        font->scale = 1.0f;
    } else if (engineFont) {
        engineFont->SetColor(colour);
        engineFont->SetScale(s);
        engineFont->Render(t.x, t.y, alignment, text.c_str());
        engineFont->SetScale(1.0f);
    }
}

}  // namespace OrbinFramework
