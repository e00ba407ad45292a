// The build cursor of the children's swing, which stands only on passable
// play cells of the kindergarten.
#pragma once

#include "world/CMouseBuildObject.h"

namespace OrbinFramework {

class CMouseBuildSwing : public CMouseBuildObject {
public:
    explicit CMouseBuildSwing(int swingDescriptionId) : CMouseBuildObject(swingDescriptionId) {}
    // The cell is written only when the swing may stand there.
    bool CanPlaceAtMouse(hgeVector& cell) override;
};

}  // namespace OrbinFramework
