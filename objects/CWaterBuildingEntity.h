// What the well and the water tower share: two drops always falling from a
// spout, a ripple where each lands, and the looping sound of running water.
// Each building gives its own spout, fall, drop timing and ripple. Owned by
// the entity manager; fields are public because the tests read them.
#pragma once

#include "world/CObject.h"

#include <vector>

namespace OrbinFramework {

class CDropletEntity;

class CWaterBuildingEntity : public CObject {
public:
    struct SWater {
        hgeVector spout;
        float fallPixels;
        // A new drop's fall time is drawn from this range.
        float minFall, maxFall;
        hgeVector ripple;
        float rippleScale;
    };

    CWaterBuildingEntity(SObjectDescription* d, float objectOrder, const hgeVector& position, const SWater& water);

    // At most one landing per frame: the first finished drop in list order.
    void Update(float dt) override;
    void AddDroplet(float fallSeconds);

    // Children, in the order they were made; always two.
    std::vector<CDropletEntity*> droplets;
    SWater water;
};

}  // namespace OrbinFramework
