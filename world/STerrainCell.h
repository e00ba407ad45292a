// One cell of the island's cell grid: what covers it and which object's
// footprint set it.
#pragma once

#include "app/ObjectType.h"

namespace OrbinFramework {

class CObject;

// Cell types a member may walk on.
inline bool IsWalkableType(int type) { return type == PASSABILITY || type == NONE; }

struct STerrainCell {
    // An ObjectType value; NONE for open ground.
    int type = NONE;
    // Not owned; null for ground set by the island file or the editor.
    CObject* owner = nullptr;
};

}  // namespace OrbinFramework
