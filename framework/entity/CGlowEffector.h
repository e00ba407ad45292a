#pragma once

#include "framework/entity/CEffector.h"

namespace OrbinFramework {

// Pulses its parent's scale between two bounds and turns it.
class CGlowEffector : public CEffector {
public:
    CGlowEffector() = default;
    void Update(float dt) override;
    // The pulse runs from the parent's scale at attachment to 1.5 times it.
    void OnAttached() override;

    float turnRate = 0.0f;
    float pulseSpeed = 0.0f;
    int direction = 1;
    float largestScale = 1.5f;
    float smallestScale = 1.0f;
};

}  // namespace OrbinFramework
