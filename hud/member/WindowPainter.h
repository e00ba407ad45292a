// What the member windows draw by hand: registry-font texts in the painter's
// ink and resource sprites in white, at the window's alpha, each font's scale
// set back to 1.0 afterwards because fonts are shared. Texts are drawn as they
// stand, never as formats: names come from saves.
#pragma once

#include "framework/gui/DialogParts.h"
#include "platform/hge/hge.h"

#include <string>

namespace OrbinFramework {

class WindowPainter {
public:
    explicit WindowPainter(float alpha, DWORD ink = 0xFFFFFFFF) : alpha(alpha), ink(ink) {}

    // Centred horizontally on x with its top at y; nothing without the font.
    void Text(const char* fontName, float scale, float x, float y, const std::string& text) const;
    // The language text of the key (the key itself when it has none).
    void KeyText(const char* fontName, float scale, float x, float y, const char* key) const;
    // Nothing for a sprite the resources do not have.
    void Sprite(const char* spriteName, float x, float y, float sx = 1.0f, float sy = 1.0f) const;

    float alpha;
    DWORD ink;
};

}  // namespace OrbinFramework
