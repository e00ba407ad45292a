// One entry of a mini-game level list.
#pragma once

#include <string>

namespace OrbinFramework {

struct SLevelInfo {
    std::string path;
    // The level's icon on the mini-game's level map.
    float x = 0.0f;
    float y = 0.0f;
};

}  // namespace OrbinFramework
