// A ripple on the sea where the player clicked: grows and fades over two
// seconds, then dies. The water watcher creates it; the creator attaches and
// places it. Fields are public because tests read the animation directly.
#pragma once

#include "framework/entity/CEntity.h"

class hgeSprite;

namespace OrbinFramework {

class CAnimationEffector;

class CClickWaterEntity : public CEntity {
public:
    CClickWaterEntity();

    void Update(float dt) override;
    void Render() override;

    // Child of the ripple: it dies with it.
    CAnimationEffector* effector = nullptr;
    // Shared resource sprite "ClickWater"; null leaves the ripple invisible.
    hgeSprite* sprite = nullptr;
};

}  // namespace OrbinFramework
