// An endless strip of water: the "DynamicWater" sprite drawn four times
// (alternately mirrored) and scrolled right at 10 pixels per second.
#pragma once

#include "framework/entity/CEntity.h"

class hgeSprite;

namespace OrbinFramework {

class CAnimationEffector;

class CDynamicWaterEntity : public CEntity {
public:
    CDynamicWaterEntity();
    ~CDynamicWaterEntity() override;

    void Render() override;
    void StartScrolling();

    // Shared resource sprite.
    hgeSprite* sprite = nullptr;
    CAnimationEffector* scroller = nullptr;
};

}  // namespace OrbinFramework
