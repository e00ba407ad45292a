#pragma once

#include "framework/entity/CEntity.h"

#include <string>

class hgeParticleSystem;

namespace OrbinFramework {

// Drives and draws one particle system that follows the entity's absolute
// position and scale. The system is always owned.
class CParticleEntity : public CEntity {
public:
    CParticleEntity();
    ~CParticleEntity() override;

    void Update(float dt) override;
    void Render() override;
    // Move the emitter / scale the system; not forwarded to the children.
    void OnPositionChanged() override;
    void OnScaleChanged() override;

    // Replaces the system by one read from the description file, drawn with
    // the named resource sprite, its emitter at the entity's position.
    void Load(const std::string& descriptionPath, const std::string& spriteName);
    // Fires now, or arms the delay when it is above 0.
    void Fire();

    hgeParticleSystem* system = nullptr;
    float elapsed = 0.0f;
    // Seconds; users set it directly.
    float delay = 0.0f;
    // Drag live particles along when the entity moves; users set it directly.
    bool moveParticles = false;
};

}  // namespace OrbinFramework
