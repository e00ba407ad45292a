// One background picture of the island.
#pragma once

class hgeSprite;

namespace OrbinFramework {

struct STerrainTile {
    // The resource manager's sprite, not owned; null when the script lacks it.
    hgeSprite* sprite = nullptr;
    // Top-left corner in world pixels.
    float x = 0.0f;
    float y = 0.0f;
};

}  // namespace OrbinFramework
