// A twig swaying about its start angle by the amplitude, once per period.
#pragma once

#include "framework/entity/CEntity.h"

class hgeSprite;

namespace OrbinFramework {

class CAnimationEffector;

class CTwigEntity : public CEntity {
public:
    // Angles in radians, period in seconds.
    CTwigEntity(float startAngle, float amplitude, float period);
    ~CTwigEntity() override;

    void Render() override;
    void StartSwing(float startAngle);

    CAnimationEffector* swing = nullptr;
    float amplitude;
    float period;
    // Shared resource sprite.
    hgeSprite* sprite = nullptr;
};

}  // namespace OrbinFramework
