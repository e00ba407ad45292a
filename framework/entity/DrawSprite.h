#pragma once

#include "platform/hge/hge.h"

class hgeSprite;

namespace OrbinFramework {

class CEntity;

// Draws the sprite at the entity's absolute transform, tinted with colour
// whose alpha byte is scaled by the entity's absolute alpha.
void DrawSprite(hgeSprite& sprite, DWORD colour, const CEntity& entity);

// colour with its alpha byte multiplied by alpha (truncated, kept in 0..255).
DWORD ScaleAlpha(DWORD colour, float alpha);

// A colour from its alpha, red, green and blue bytes (each taken modulo 256).
DWORD Argb(int a, int r, int g, int b);

}  // namespace OrbinFramework
