#include "world/CMouseBuildSwing.h"

#include "app/SObjectDescription.h"
#include "world/CTerrainEntity.h"

namespace OrbinFramework {

bool CMouseBuildSwing::CanPlaceAtMouse(hgeVector& /*cell*/) {
    // The swing stands only inside a kindergarten's play area; the play
    // cells come with the kindergarten, so until one stands nothing passes.
    if (!description || !world || !world->kinderGarten) return false;
    if (IsMouseOverHud()) return false;
    return false;
}

}  // namespace OrbinFramework
