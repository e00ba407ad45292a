#include "world/CMouseBuildSwing.h"

#include "app/SObjectDescription.h"
#include "objects/CKinderGartenEntity.h"
#include "world/CTerrainEntity.h"

namespace OrbinFramework {

bool CMouseBuildSwing::CanPlaceAtMouse(hgeVector& cell) {
    // The swing stands only inside a kindergarten's play area; the play
    // cells come with the kindergarten, so until one stands nothing passes.
    if (!description || !world || !world->kinderGarten) return false;
    if (IsMouseOverHud()) return false;
    float ax = 0.0f, ay = 0.0f;
    description->FindFirstFootprintCell(ax, ay);
    const hgeVector mouse = world->GetMouseCell();
    for (size_t a = 0; a < description->field.size(); ++a) {
        const std::string& entry = description->field[a];
        for (size_t b = 0; b < entry.size(); ++b) {
            const int i = static_cast<int>(mouse.x - ax + static_cast<float>(a));
            const int j = static_cast<int>(mouse.y - ay + static_cast<float>(b));
            if (!world->IsCellInGrid(i, j)) return false;
            if (entry[b] == '0') continue;
            const hgeVector c(static_cast<float>(i), static_cast<float>(j));
            if (!world->kinderGarten->IsPlayCell(c) || !world->IsCellPassable(i, j)) return false;
        }
    }
    cell = mouse;
    return true;
}

}  // namespace OrbinFramework
