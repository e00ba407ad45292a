#pragma once

#include "framework/entity/CParticleEntity.h"

namespace OrbinFramework {

// A particle entity drawn only at its natural horizontal scale (not under a
// mirrored or resized parent); it keeps being updated either way.
class CParticleEntityEx : public CParticleEntity {
public:
    CParticleEntityEx() = default;
    void Render() override;
};

}  // namespace OrbinFramework
