#pragma once

#include <string>

namespace OrbinFramework {

// One kind of stone of a level, in the order of the level file.
struct SStoneType {
    // The grid character that places it.
    char stoneChar = 0;
    std::string sprite;
    // Unit character of the chained piece standing on it; 0 for none.
    char key = 0;
    // The piece is held by two chains.
    bool doubleKey = false;
    // Resource keyword paid when the stone breaks.
    std::string content;
};

}  // namespace OrbinFramework
