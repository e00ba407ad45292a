// The editor tables' data rule on tiny tables: each broken name gives exactly
// its line.
#include "EditorTablesCheck.h"

#include <gtest/gtest.h>

namespace {

using namespace OrbinFramework;

// Puts a good name beside the broken one in the palette, the mill, the tools and the stones.
// "MAN16" has no description either but gives no line, since the "man" list is exempt. The good
// stone has no description as well, which shows that stones are judged by their sprite alone.
TEST(EditorTablesCheckTest, ReportsEachNameTheDataLacks) {
    const std::vector<SPaletteEntry> palette = {{"Man", "TEXT_EDITOR_MAN", 0}, {"Mill", "NO_SUCH_KEY", 1}};
    const std::vector<SEditorList> lists = {
        {"Mill", "mill", {"MILL", "MILL_BASIS_9"}, false, 0},
        {"Man", "man", {"MAN16"}, false, 0},
        {"Tools", "tools", {"TOOLS_AX", "TOOLS_SAW"}, false, 0},
        {"PreciousStone_1", "TotemPreciousStone", {"Totem_0_PreciousStone_1", "Totem_0_PreciousStone_9"}, false, 1},
    };
    EditorDataLookups data;
    data.hasString = [](const std::string& k) { return k != "NO_SUCH_KEY"; };
    data.hasSprite = [](const std::string& s) { return s != "Totem_0_PreciousStone_9"; };
    data.hasDescription = [](const std::string& t) { return t == "MILL"; };
    data.isToolName = [](const std::string& t) { return t != "TOOLS_SAW"; };
    const std::vector<std::string> expected = {
        "missing string key \"NO_SUCH_KEY\" (editor palette, Mill)",
        "no object description for \"MILL_BASIS_9\" (editor list \"mill\")",
        "\"TOOLS_SAW\" is no tool (editor list \"tools\")",
        "missing sprite \"Totem_0_PreciousStone_9\" (editor list \"TotemPreciousStone\")",
    };
    // Compares the whole vector, so an extra line or a changed order fails too: the palette comes
    // first, then the lists in their given order.
    EXPECT_EQ(CheckEditorTables(palette, lists, data), expected);
}

}  // namespace
