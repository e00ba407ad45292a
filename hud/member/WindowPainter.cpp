/*
 * Draws text and sprites for windows that paint themselves, resolving fonts, language texts and
 * sprites by name at each call.
 */
#include "hud/member/WindowPainter.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/DrawSprite.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/hgeSprite.h"

namespace OrbinFramework {

void WindowPainter::Text(const char* fontName, float scale, float x, float y, const std::string& text) const {
    CBitmapFont* font = GetFontRegistry()->GetFont(fontName);
    if (!font) return;
    // Colour is set before every draw, since a shared font keeps what its last user left.
    font->SetColor(ScaleAlpha(ink, alpha));
    font->scale = scale;
    font->Render(x, y, HGETEXT_CENTER, text.c_str());
    font->scale = 1.0f;
}

void WindowPainter::KeyText(const char* fontName, float scale, float x, float y, const char* key) const {
    const char* said = LookupText(GetEngine(), key);
    // Going through Text keeps the colour and the scale reset in one place.
    Text(fontName, scale, x, y, said ? said : key);
}

void WindowPainter::Sprite(const char* spriteName, float x, float y, float sx, float sy) const {
    hgeSprite* sprite = LookupSprite(GetEngine(), spriteName);
    if (!sprite) return;
    // The sprite belongs to the resources, so its previous colour cannot be relied on.
    sprite->SetColor(ScaleAlpha(0xFFFFFFFF, alpha));
    sprite->RenderEx(x, y, 0.0f, sx, sy);
}

}  // namespace OrbinFramework
