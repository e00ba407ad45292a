#pragma once

#include "framework/entity/CEntity.h"
#include "framework/gui/CTimerListener.h"

namespace OrbinFramework {

class CAnimEntity;
class CAnimationEffector;
class CTimer;

// A decorative butterfly of the sprout game: it flies to a random point
// near the top of the screen, rests there 10 to 20 s turning a little, and
// flies on. Its wings, flight, turn and rest timer are children, null while
// absent.
class CButterfly : public CEntity, public CTimerListener {
public:
    // Type 0..4 picks one of five looks.
    explicit CButterfly(int type);

    void Update(float dt) override;
    void OnTimer(int timerId, int eventId) override;

    void FlyTo(float tx, float ty);
    void FlyToRandomPoint();

    CAnimEntity* wings = nullptr;
    CAnimationEffector* flight = nullptr;
    CAnimationEffector* turn = nullptr;
    CTimer* rest = nullptr;
};

}  // namespace OrbinFramework
