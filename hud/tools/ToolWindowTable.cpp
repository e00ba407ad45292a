/*
 * Holds the table of tool rows shared by the tool windows and finds a row by its type.
 */
#include "hud/tools/ToolWindowTable.h"

#include "app/ToolType.h"

namespace OrbinFramework {

const std::vector<SToolWindowRow>& ToolWindowRows() {
    // Built on the first call and kept until the program ends, so the returned reference and row
    // pointers stay valid.
    static const std::vector<SToolWindowRow> rows = {
        {TOOLS_AX, 323, 128, "TOOLS_TAKE_WINDOW_AX", "AxTools"},
        {TOOLS_BASKET, 596, 281, "TOOLS_TAKE_WINDOW_BASKET", "BasketTools"},
        {TOOLS_PICK, 599, 125, "TOOLS_TAKE_WINDOW_PICK", "PickTools"},
        {TOOLS_LANCE, 124, 281, "TOOLS_TAKE_WINDOW_LANCE", "LanceTools"},
        {TOOLS_BAG, 332, 439, "TOOLS_TAKE_WINDOW_BAG", "BagTools"},
        {TOOLS_MOLOT, 332, 282, "TOOLS_TAKE_WINDOW_MOLOT", "MolotTools"},
        {TOOLS_LASSO, 601, 439, "TOOLS_TAKE_WINDOW_LASSO", "LassoTools"},
    };
    return rows;
}

const SToolWindowRow* FindToolWindowRow(int toolType) {
    // The search compares the stored type and does not index by it, so the order of rows does not
    // matter here.
    for (const SToolWindowRow& row : ToolWindowRows())
        if (row.toolType == toolType) return &row;
    return nullptr;
}

}  // namespace OrbinFramework
