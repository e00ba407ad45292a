// The tails board's cell positions and the offsets of the gem pieces on
// their stones, indexed row * 3 + column. The game and the tray's and gem's
// painters both read this table.
#pragma once

namespace OrbinFramework {

struct STailsCell {
    float x, y;
    float gemX, gemY;
};

constexpr STailsCell kTailsCells[9] = {
    {270, 168, 3, 1},  {400, 168, -2, 3},  {530, 168, -4, 2},
    {270, 300, 5, -1}, {400, 300, -1, -1}, {530, 300, -9, 0},
    {270, 430, 4, -6}, {400, 430, -2, -7}, {530, 430, -5, -4},
};

}  // namespace OrbinFramework
