// Kinds of food in the tribe's stock. Files store the names, never the numbers.
#pragma once

namespace OrbinFramework {

enum FoodType {
    WANT_EAT_BANAN = 0,
    WANT_EAT_COCO = 1,
    WANT_EAT_EGGS = 2,
    WANT_EAT_FISH = 3,
    WANT_EAT_GRASS = 4,
    WANT_EAT_BAKE = 5,
    WANT_EAT_NONE = 6
};

}  // namespace OrbinFramework
