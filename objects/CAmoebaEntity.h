// The water tower's shimmer: a soft spot that swells and fades every 2.5 s at
// a new random place near its tank, with a new strength and size.
#pragma once

#include "framework/entity/CEntity.h"

namespace OrbinFramework {

class CAnimationEffector;
class CSpriteEntity;

class CAmoebaEntity : public CEntity {
public:
    CAmoebaEntity();
    void Update(float dt) override;
    void Restart();

    // Children.
    CAnimationEffector* effector = nullptr;
    CSpriteEntity* shimmer = nullptr;
    // The peak of the current run, kept for the tests.
    float peakAlpha = 0.0f;
    float peakScale = 0.0f;
};

}  // namespace OrbinFramework
