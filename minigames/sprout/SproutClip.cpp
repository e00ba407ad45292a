/*
 * Turns float rectangles into HGE clipping calls, doing nothing on a null engine pointer.
 */
#include "minigames/sprout/SproutClip.h"

#include "platform/hge/hge.h"

#include <algorithm>

namespace OrbinFramework {

namespace {

constexpr float kLimit = 4096.0f;

// The cast drops the fraction towards zero: 12.9 gives 12, and 9000 gives 4096.
int Whole(float v) { return static_cast<int>(std::clamp(v, -kLimit, kLimit)); }

}  // namespace

void SetSproutClip(HGE* hge, float x, float y, float w, float h) {
    if (hge) hge->Gfx_SetClipping(Whole(x), Whole(y), Whole(w), Whole(h));
}

void ResetSproutClip(HGE* hge) {
    if (hge) hge->Gfx_SetClipping();
}

}  // namespace OrbinFramework
