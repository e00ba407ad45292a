// The starting island's wildlife: what the shipped file holds, and the rule
// failing on a small island that lacks each part.
#include "ShippedWildlifeRules.h"
#include "WorldTestSupport.h"

#include <algorithm>

namespace world_test {
namespace {

// Runs the wildlife check over a world and looks at the problem lines it returns. One test loads
// the built island and expects no lines; the other starts from an empty world and adds parts,
// running the check again after each change. Lines are compared whole, so a reworded rule needs
// its text changed here too.
bool Has(const std::vector<std::string>& problems, const std::string& line) {
    return std::find(problems.begin(), problems.end(), line) != problems.end();
}

class ShippedWildlifeTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        LoadShippedDescriptions();
    }
};

TEST_F(ShippedWildlifeTest, TheStartingIslandHoldsItsWildlife) {
    CTerrainEntity* w = MakeWorld();
    ASSERT_TRUE(w->Load(kBuild + "/data/Map/island_1.xml"));
    const std::vector<std::string> problems = CheckShippedWildlife(*w);
    // The streamed message is evaluated on failure only, so front() is never called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(w->dinosaurs.size(), 3u);
    EXPECT_EQ(w->skins.size(), 6u);
    EXPECT_EQ(w->pterodactyls.size(), 2u);
}

TEST_F(ShippedWildlifeTest, EachMissingPartIsReported) {
    CTerrainEntity* w = MakeWorld(60, 60);
    std::vector<std::string> problems = CheckShippedWildlife(*w);
    for (const char* line : {"dinosaurs of both kinds are needed", "no skins", "no pterodactyls",
                             "no pterodactyl nest at (35, 58)"}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(Has(problems, line));
    }
    w->AddDinosaur(hgeVector(10, 10), 1);
    // The second dinosaur is of kind 1 again: a count of two does not satisfy the rule.
    w->AddDinosaur(hgeVector(20, 10), 1);
    // One skin at (5, 5) ends "no skins" and raises the complaint about the starting view.
    w->AddSkins()->SetCell(hgeVector(5, 5));
    problems = CheckShippedWildlife(*w);
    EXPECT_TRUE(Has(problems, "dinosaurs of both kinds are needed")) << "one kind only";
    EXPECT_TRUE(Has(problems, "a skin lies in the starting view"));
    EXPECT_FALSE(Has(problems, "no skins"));

    int site = -1;
    // The id comes from the shipped data, so the site is found by type; the last match wins.
    for (const SObjectDescription* d : GetGameData()->objectDescriptions)
        if (d->type == STABLE_BASIS_1) site = d->id;
    ASSERT_NE(w->CreateObject(site, hgeVector(40, 5), false), nullptr);
    // The egg cell, in the pen, lies at anchor + (-10, 5).
    w->AddSkins()->SetCell(hgeVector(30, 10));
    EXPECT_TRUE(Has(CheckShippedWildlife(*w), "a skin lies on the stable's site"));
}

}  // namespace
}  // namespace world_test
