// Rectangles of the 800 x 600 screen for the layout rules of the data checks.
#pragma once

struct SBox {
    float x1, y1, x2, y2;
    bool Overlaps(const SBox& o) const { return x1 < o.x2 && o.x1 < x2 && y1 < o.y2 && o.y1 < y2; }
    bool Inside(const SBox& o) const { return x1 >= o.x1 && y1 >= o.y1 && x2 <= o.x2 && y2 <= o.y2; }
};

// "BACK" of a mini-game's screen; "PLAY" and "EXIT" of its level map.
const SBox kBack{5, 15, 135, 75};
const SBox kPlay{5, 15, 135, 75};
const SBox kExit{205, 15, 335, 75};
