// The finished water tower: drops and ripples like the well, and a shimmer
// on its tank.
#pragma once

#include "objects/CWaterBuildingEntity.h"

namespace OrbinFramework {

class CAmoebaEntity;

class CWaterTowerEntity : public CWaterBuildingEntity {
public:
    CWaterTowerEntity(SObjectDescription* d, float objectOrder, const hgeVector& position);

    // A child.
    CAmoebaEntity* shimmer = nullptr;
};

}  // namespace OrbinFramework
