#pragma once

namespace OrbinFramework {

// One kind of brick of a level: the key bricks name it by, its picture
// (which also decides a matched pair's reward) and a type text nothing
// reads. Fixed size; the field owns it.
struct SBrickUnit {
    static const int kTextSize = 128;
    char key = 0;
    char texture[kTextSize] = {};
    char type[kTextSize] = {};
};

}  // namespace OrbinFramework
