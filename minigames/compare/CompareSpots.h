// Where the six differences of the compare picture lie, in screen
// coordinates; the game and the picture's painter both read this table.
#pragma once

namespace OrbinFramework {

struct SCompareSpot {
    float leftX, leftY;
    float rightX, rightY;
};

constexpr int kCompareSpotCount = 6;

constexpr SCompareSpot kCompareSpots[kCompareSpotCount] = {
    {300, 332, 682, 200}, {126, 508, 471, 320}, {123, 303, 524, 128},
    {188, 366, 566, 205}, {250, 420, 624, 282}, {261, 510, 583, 383},
};

// The plaque the background painter draws for the found counter (its
// RoundRect in tools/artgen), in screen coordinates: the counter's digits,
// centred at (670, 500) at scale 1.6, stand in its middle.
struct SComparePlaque {
    float x, y, w, h;
};
constexpr SComparePlaque kCompareCounterPlaque{622, 501, 110, 56};

}  // namespace OrbinFramework
