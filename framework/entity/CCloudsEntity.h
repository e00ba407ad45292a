// A cloud sprite that starts off screen at a random side, size and
// transparency; its screen gives it a sprite and a CClouds to drive it.
#pragma once

#include "framework/entity/CSpriteEntity.h"

namespace OrbinFramework {

class CCloudsEntity : public CSpriteEntity {
public:
    CCloudsEntity();
};

}  // namespace OrbinFramework
