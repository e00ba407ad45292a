#pragma once

#include "platform/hge/hge.h"

class hgeSprite;

namespace OrbinFramework {

class CEntity;

// Draws the sprite at the entity's absolute transform, tinted with colour
// whose alpha byte is scaled by the entity's absolute alpha.
void DrawSprite(hgeSprite& sprite, DWORD colour, const CEntity& entity);

// An untextured rectangle in screen pixels, its top edge in top and its
// bottom edge in bottom (shaded between them), at depth 0.5 with the default
// blend. For plates, masks and skies that have no sprite of their own.
void DrawShadedRect(HGE& hge, float x, float y, float w, float h, DWORD top, DWORD bottom);

// The same rectangle in one colour.
void DrawFlatRect(HGE& hge, float x, float y, float w, float h, DWORD colour);

// colour with its alpha byte multiplied by alpha (truncated, kept in 0..255).
DWORD ScaleAlpha(DWORD colour, float alpha);

// A colour from its alpha, red, green and blue bytes (each taken modulo 256).
DWORD Argb(int a, int r, int g, int b);

}  // namespace OrbinFramework
