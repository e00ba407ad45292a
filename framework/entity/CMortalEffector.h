#pragma once

#include "framework/entity/CEffector.h"

namespace OrbinFramework {

// Kills its parent once its lifetime has passed.
class CMortalEffector : public CEffector {
public:
    explicit CMortalEffector(float lifetime);
    void Update(float dt) override;

    // Seconds; 0 never kills.
    float lifetime;
    float elapsed = 0.0f;
};

}  // namespace OrbinFramework
