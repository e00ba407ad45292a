#pragma once

#include "framework/entity/CEffector.h"

namespace OrbinFramework {

// Moves its parent along a heading at a constant speed.
class CAMovEffector : public CEffector {
public:
    CAMovEffector() = default;
    void Update(float dt) override;

    // Radians, counter-clockwise from +x with y pointing up on screen.
    float heading = 0.0f;
    // Pixels per second; 0 stops the mover.
    float speed = 0.0f;
};

}  // namespace OrbinFramework
