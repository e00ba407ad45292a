// The finished well, where members drink: drops, ripples and running water.
#pragma once

#include "objects/CWaterBuildingEntity.h"

namespace OrbinFramework {

class CWellEntity : public CWaterBuildingEntity {
public:
    CWellEntity(SObjectDescription* d, float objectOrder, const hgeVector& position);
};

}  // namespace OrbinFramework
