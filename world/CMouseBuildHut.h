// The build cursor of a hut: the same placing as any building.
#pragma once

#include "world/CMouseBuildObject.h"

namespace OrbinFramework {

class CMouseBuildHut : public CMouseBuildObject {
public:
    explicit CMouseBuildHut(int hutDescriptionId) : CMouseBuildObject(hutDescriptionId) {}
    bool CanPlaceAtMouse(hgeVector& cell) override { return CMouseBuildObject::CanPlaceAtMouse(cell); }
};

}  // namespace OrbinFramework
