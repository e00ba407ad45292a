#pragma once

#include <string>

namespace OrbinFramework {

struct SFlowerSprite {
    std::string sprite;
    // The ground line its stalk reaches.
    float ground;
};

// Seven levels share a flower and a tier of the hill.
SFlowerSprite GetFlowerSprite(int level);

}  // namespace OrbinFramework
