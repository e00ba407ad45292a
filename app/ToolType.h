// Tools the tribe can own. The value 7 has no name and means "no tool".
#pragma once

namespace OrbinFramework {

enum ToolType {
    TOOLS_AX = 0,
    TOOLS_BASKET = 1,
    TOOLS_PICK = 2,
    TOOLS_LANCE = 3,
    TOOLS_BAG = 4,
    TOOLS_MOLOT = 5,
    TOOLS_LASSO = 6
};

}  // namespace OrbinFramework
