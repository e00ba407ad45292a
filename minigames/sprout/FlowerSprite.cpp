/*
 * Maps a level to its flower by whole division by seven: levels 7 to 13 take case 1, while 0 to 6
 * and 49 upwards take the default.
 */
#include "minigames/sprout/FlowerSprite.h"

namespace OrbinFramework {

SFlowerSprite GetFlowerSprite(int level) {
    switch (level / 7) {
        case 1: return {"StartFlower_2", 490.0f};
        case 2: return {"StartFlower_3", 395.0f};
        case 3: return {"StartFlower_4", 300.0f};
        case 4: return {"StartFlower_5", 286.0f};
        case 5: return {"StartFlower_6", 231.0f};
        case 6: return {"StartFlower_7", 137.0f};
        default: return {"StartFlower_1", 500.0f};
    }
}

}  // namespace OrbinFramework
