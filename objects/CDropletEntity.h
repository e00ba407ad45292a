// A water drop falling from a spout of the well or the water tower: an
// invisible holder with the drop's sprite and its fall, run once.
#pragma once

#include "framework/entity/CEntity.h"

namespace OrbinFramework {

class CAnimationEffector;
class CSpriteEntity;

class CDropletEntity : public CEntity {
public:
    CDropletEntity(float fallSeconds, float fallPixels);
    // The fall has run to its end.
    bool IsFinished() const;

    // Children.
    CSpriteEntity* drop = nullptr;
    CAnimationEffector* fall = nullptr;
};

}  // namespace OrbinFramework
