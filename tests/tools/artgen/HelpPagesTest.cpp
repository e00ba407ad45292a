// The help book's pages say what the game does: the building page tells
// which buildings come from the Build menu and where the others are.
#include "tools/artgen/HelpPages.h"

#include "framework/engine/CStringManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The page's lines that say how the Build menu is used, and all of its lines.
void BuildingPage(std::string& buildLines, std::string& allLines) {
    const menuart::SHelpText& page = menuart::kHelpPages[3];
    for (const char* line : page.lines) {
        const std::string l = Lower(line);
        allLines += l + "\n";
        if (l.find("build,") != std::string::npos || l.find("build and") != std::string::npos) buildLines += l + "\n";
    }
}

// A player read "Press Build and choose a site" and looked there for the
// mill: the page names the Build menu's own entries where it speaks of the
// menu, no building whose site stands marked out on the island there, and
// says where those sites are.
TEST(HelpPages, TheBuildingPageNamesTheBuildMenusEntriesAndSaysTheOtherSitesStandOnTheIsland) {
    OrbinFramework::CStringManager strings;
    strings.Load(std::string(TARVELO_SOURCE_DIR) + "/data/Text/English.txt");
    auto name = [&](const char* key) {
        const char* text = strings.GetString(key);
        EXPECT_NE(text, nullptr) << key;
        return Lower(text ? text : key);
    };
    std::string buildLines, allLines;
    BuildingPage(buildLines, allLines);
    ASSERT_FALSE(buildLines.empty()) << "the page does not say how the Build menu is used";
    // The Build menu's entries (objects/CBuildScreen.cpp).
    for (const char* key : {"TEXT_BUILDING_HUT_1", "TEXT_BUILDING_HUT_FOOD_STOTAGE", "TEXT_BUILDING_HUT_WOOD_STOTAGE",
                            "TEXT_BUILDING_SWING"}) {
        SCOPED_TRACE(key);
        EXPECT_NE(buildLines.find(name(key)), std::string::npos) << buildLines;
    }
    // Buildings whose sites the island holds from the start.
    for (const char* key : {"TEXT_NAME_CAMP", "TEXT_NAME_GARTEN", "TEXT_NAME_KINDER_GARTEN", "TEXT_NAME_MILL",
                            "TEXT_NAME_OVEN", "TEXT_NAME_STABLE", "TEXT_NAME_WATER_TOWER", "TEXT_NAME_WELL",
                            "TEXT_NAME_SHIPYARD", "TEXT_NAME_TOTEM", "TEXT_NAME_BRIDGE"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(buildLines.find(name(key)), std::string::npos) << buildLines;
    }
    EXPECT_NE(allLines.find("every other building"), std::string::npos) << allLines;
    EXPECT_NE(allLines.find("on the island"), std::string::npos) << allLines;
}

}  // namespace
