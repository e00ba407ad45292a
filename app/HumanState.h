// Activities of tribe members and states of their orders.
#pragma once

#include <algorithm>
#include <initializer_list>

namespace OrbinFramework {

// Values count up from 0 without a gap to DEATH at 42, with NONE_STATE apart at 100. An entry put
// in the middle shifts the ones after it, up to DEATH.
enum HumanState {
    WALK_STATE = 0,
    WALK_KINDERGARTEN_STATE,
    EAT_STATE,
    EAT_HEALTH_GRASS,
    EAT_LONGEVITY_GRASS,
    FEED_TREE,
    FEED_GROUND,
    DRINK_STATE,
    DRINK_FROM_RIVER,
    SLEEPING_STATE,
    CHOP_STATE,
    GATHER_FRUITS_BANANAS,
    GATHER_FRUITS_COCO,
    QUARRY_STONE,
    SUCK_DUMMY,
    CHILD_THINK,
    DIVERT_STATE,
    TAKE_GATHER_STATE,
    BUILD_STATE,
    INTERCOURSE_STATE,
    IN_LOVE_STATE,
    SEX_STATE,
    STAMP,
    CURTSEY,
    CURTSEY_GRASS,
    CURTSEY_PRECIOUS_STONE,
    CURTSEY_TOOLS,
    CURTSEY_SKINS,
    CURTSEY_EGGS,
    CURTSEY_DOWN,
    CURTSEY_UP,
    SWING_STATE,
    FISH_STATE,
    PLANT_COLLECT_STATE,
    CARRY_MEAL_STATE,
    CARRY_BAKE_STATE,
    FIRE_CAMP,
    PLAY_TOTEM_STATE,
    GATHER_BANAN_FOR_DECOY,
    CREATE_DECOY_STATE,
    GO_IN_DECOY_STATE,
    LAY_EGG_STATE,
    DEATH,
    NONE_STATE = 100
};

// Takes plain ints, so a state held as a number needs no cast; an empty list gives false.
inline bool OneOf(int state, std::initializer_list<int> states) {
    return std::find(states.begin(), states.end(), state) != states.end();
}

// Stops the build when an entry is added or removed ahead of DEATH; two swapped names below 31
// would still pass.
static_assert(SWING_STATE == 31 && FISH_STATE == 32 && DEATH == 42, "HumanState numbering");

}  // namespace OrbinFramework
