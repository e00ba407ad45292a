// What a tribe member carries in its basket.
#pragma once

namespace OrbinFramework {

enum CarriedItem {
    ITEM_BANANA = 0,
    ITEM_COCO,
    ITEM_WOOD,
    ITEM_STONE,
    ITEM_FISH,
    ITEM_BREAD,
    ITEM_CORN,
    ITEM_GRASS,
    ITEM_SKINS,
    ITEM_GEMS,
    ITEM_EGGS,
    ITEM_MEAL,
    ITEM_NONE
};

static_assert(ITEM_NONE == 12, "CarriedItem numbering");

}  // namespace OrbinFramework
