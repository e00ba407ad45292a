// What the tool windows show of each tool: its place in the tools window,
// the text of the message when it is picked up, its icon (a texture and a
// sprite of the same name).
#pragma once

#include <vector>

namespace OrbinFramework {

struct SToolWindowRow {
    int toolType;
    float x, y;
    const char* textKey;
    const char* icon;
};

// Types 0..6 in order.
const std::vector<SToolWindowRow>& ToolWindowRows();
// Null for a type outside the table.
const SToolWindowRow* FindToolWindowRow(int toolType);

// Resource group of both windows' art, held through the counted groups.
constexpr int kToolWindowsGroup = 206;

}  // namespace OrbinFramework
