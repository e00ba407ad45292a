// The wood chips flying from a palm while a member chops it: one particle
// burst beside the member, which kills itself after two seconds. The member's
// work step attaches it to the palm; the entity manager owns it once added.
#pragma once

#include "framework/entity/CEntity.h"

namespace OrbinFramework {

class CHumanEntity;
class CParticleEntityEx;

class CParticalChopEntity : public CEntity {
public:
    static constexpr float kLifeSeconds = 2.0f;
    // Pixels beside the member, on the side it faces.
    static constexpr float kSideOffset = 80.0f;

    // At the member's screen position moved to the side it faces, fired,
    // its child added to the entity manager; the effect itself is not.
    explicit CParticalChopEntity(const CHumanEntity& member);

    void Update(float dt) override;

    // A child, killed with the effect.
    CParticleEntityEx* particles = nullptr;
    float clock = 0.0f;
};

}  // namespace OrbinFramework
