// Tools the tribe can own; kNoTool stands for none.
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

constexpr int kNoTool = 7;

}  // namespace OrbinFramework
