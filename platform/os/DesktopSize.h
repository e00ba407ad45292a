// Size of the desktop in pixels, asked from the display on demand (also
// before the engine has opened its window). Headless runs
// (TARVELO_VIDEO=null) and machines without a display get a configurable
// size, 1920 x 1080 unless set.
#pragma once

class DesktopSize {
public:
    static void Get(int* width, int* height);
    static void SetHeadlessSize(int width, int height);
};
