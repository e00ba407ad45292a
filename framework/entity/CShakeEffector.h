#pragma once

#include "framework/entity/CEffector.h"
#include "framework/hge/hgeVector.h"

namespace OrbinFramework {

// Jitters its parent around the position it had when the shake started,
// heading for random points within the amplitudes; optionally decays to rest.
// The rest position is kept in the effector's own x and y.
class CShakeEffector : public CEffector {
public:
    CShakeEffector() = default;
    void Update(float dt) override;
    // Stops the shake and puts the parent back to rest.
    void Pause() override;

    void Start(float amplitudeX, float amplitudeY, float startSpeed);

    hgeVector wanderPoint;
    float initialSpeed = 0.0f;
    hgeVector initialAmplitude;
    hgeVector amplitude;
    float speed = 0.0f;
    float decay = 0.0f;
    bool decaying = false;
    bool pointChosen = false;

private:
    void ReachWanderPoint();
};

}  // namespace OrbinFramework
