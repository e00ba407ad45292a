#pragma once

class HGE;

namespace OrbinFramework {

// Clips drawing to a rectangle in whole pixels. Values far off the screen
// (a damaged centre or list point) are clamped first, since converting an
// out-of-range float to int is undefined.
void SetSproutClip(HGE* hge, float x, float y, float w, float h);
// Back to the whole screen.
void ResetSproutClip(HGE* hge);

}  // namespace OrbinFramework
