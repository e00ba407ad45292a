// An animation on a texture resource of the same manager; the sprite
// settings plus frames, speed and mode.
#pragma once

#include "framework/hge/RSprite.h"

class RAnimation : public RSprite {
public:
    ResHandle Get(hgeResourceManager* rm) override;
    void Free() override;
    ResDesc* CloneDefaults() const override;

    int frames = 1;
    float fps = 12.0f;
    int mode = 4;  // forward, looping
};
