#pragma once

#include "framework/entity/CEffector.h"
#include "framework/hge/hgeVector.h"

namespace OrbinFramework {

// Moves its parent toward a target point and lands exactly on it.
class CTMovEffector : public CEffector {
public:
    CTMovEffector() = default;
    void Update(float dt) override;

    // In the parent's own coordinates (the space of its x and y).
    hgeVector target;
    // Pixels per second; set to 0 on arrival.
    float speed = 0.0f;
    // Moving; cleared on arrival.
    bool active = false;
};

}  // namespace OrbinFramework
