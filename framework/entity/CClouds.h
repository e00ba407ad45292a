// Lets its parent cloud drift across the screen and back: once the cloud is
// well off screen it stops for a frame, then returns at a new height and a
// random speed of 15..25 pixels per second.
#pragma once

#include "framework/entity/CAMovEffector.h"

namespace OrbinFramework {

class CClouds : public CAMovEffector {
public:
    CClouds(float lowestY, float highestY);
    ~CClouds() override;

    void Update(float dt) override;

    float lowestY;
    float highestY;
};

}  // namespace OrbinFramework
