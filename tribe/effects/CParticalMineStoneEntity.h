// Stone chips and dust at a quarrying member: one run of the quarry
// animation, after which the effect kills itself. It draws nothing of its
// own; the animation is its child. The entity manager owns it once added.
#pragma once

#include "framework/entity/CEntity.h"
#include "framework/hge/hgeVector.h"

namespace OrbinFramework {

class CAnimEntity;
class CHumanEntity;

class CParticalMineStoneEntity : public CEntity {
public:
    // Hot-spot shift for a woman, who stands lower and closer.
    static constexpr float kWomanShiftX = -10.0f;
    static constexpr float kWomanShiftY = 10.0f;

    CParticalMineStoneEntity() = default;

    // Plays a copy of the quarry animation at the member (mirrored when it
    // faces east), then hands the animation to this effect; returns the
    // screen position it had at the member, where the caller keeps the effect.
    hgeVector Start(CHumanEntity& member);
    void Update(float dt) override;

    // A child once started; null before.
    CAnimEntity* dust = nullptr;
};

}  // namespace OrbinFramework
