// The grass tufts of the sprout level select: centre and horizontal scale of
// each 257 x 63 tuft. The hill picture is painted with ground under every
// one (tools/artgen/art.txt names the same places), so none stands in the
// sky; a test keeps the two lists equal.
#pragma once

namespace OrbinFramework {

struct SSproutTuft {
    float x, y;
    float horizontalScale;
};

constexpr int kSproutTuftCount = 7;

constexpr SSproutTuft kSproutTufts[kSproutTuftCount] = {
    {460, 115, 1.0f}, {300, 210, 1.0f}, {580, 270, 1.0f}, {190, 295, 1.0f},
    {370, 380, 1.1f}, {610, 475, 1.1f}, {180, 485, 1.1f},
};

}  // namespace OrbinFramework
