/*
 * Checks how the world gains members and when a member has the tools for a job. The birth and
 * arrival tests place members or shape the terrain, call BirthBaby or CreateFamily, and read the
 * outcome from the member list, family links, order queues, sound groups and log. The tool tests
 * call CheckToolsForTarget, whose answer comes in two forms that must agree: the returned bool and
 * the idea on the member naming the missing tool. Names and tools live in the game data and the
 * player, so the tests reset them by hand.
 */
#include "ClickTestSupport.h"

#include "app/FamilyRole.h"
#include "app/HumanState.h"
#include "app/ToolType.h"

using namespace tribe_test;

namespace {

class PopulationTest : public ClickTest {
protected:
    void TearDown() override {
        // The name lists belong to the game data rather than to the world, so names set by one
        // test would otherwise reach the next one.
        GetGameData()->menNames.clear();
        GetGameData()->womenNames.clear();
        ClickTest::TearDown();
    }

    void FillCells(int type) {
        for (auto& c : world->cells.cells) c.type = type;
    }
};

TEST_F(PopulationTest, ABabyIsABoyWhileWomenAreAtLeastAsManyAsMen) {
    struct Case {
        const char* what;
        int men;
        int women;
        bool boy;
    };
    const Case cases[] = {
        {"two and two", 2, 2, true},
        {"three men, two women", 3, 2, false},
        {"one man, three women", 1, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // RemoveHuman takes the member out of world->humans, so the loop walks over a copy of that
        // list.
        for (CHumanEntity* h : std::vector<CHumanEntity*>(world->humans)) world->RemoveHuman(h->GetId());
        std::vector<CHumanEntity*> made;
        // The men are made first, so front() is a man and back() a woman in each case. With 2 men
        // and 2 women the tie gives a boy; with 3 and 2 the child is a girl.
        for (int k = 0; k < c.men + c.women; ++k) made.push_back(Human(1.0f + 2 * k, 2, k < c.men));
        CHumanEntity* child = world->BirthBaby(made.front(), made.back());
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->IsMan(), c.boy);
    }
}

TEST_F(PopulationTest, ABabyIsBornBesideItsFirstParentWithItsLinksAndItsSound) {
    GetGameData()->womenNames = {"Ona"};
    GetGameData()->menNames = {"Ulf"};
    CHumanEntity* mother = Human(5, 5, false, 20, false, 3);
    CHumanEntity* father = Human(9, 9, true, 20, false, 7);
    mother->AddMember({HUSBAND, 7});
    CHumanEntity* child = world->BirthBaby(mother, father);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetCell(), hgeVector(4, 5)) << "the first open cell in scan order at distance 1";
    EXPECT_EQ(child->GetId(), 8);
    EXPECT_FLOAT_EQ(child->GetAge(), 0.01f);
    // One man and one woman are a tie, so the child is a boy and takes his name from menNames,
    // which holds only Ulf.
    EXPECT_TRUE(child->IsMan());
    EXPECT_EQ(child->name, "Ulf");
    ASSERT_EQ(child->members.size(), 2u);
    EXPECT_EQ(child->members[0].role, PARENT);
    EXPECT_EQ(child->members[0].id, 7) << "the second parent first";
    EXPECT_EQ(child->members[1].id, 3);
    // The mother already has her husband link, so reading back() shows that the child link goes
    // behind the older ones.
    for (CHumanEntity* parent : {mother, father}) {
        EXPECT_EQ(parent->members.back().role, KINDER);
        EXPECT_EQ(parent->members.back().id, 8);
    }
    EXPECT_EQ(GroupTrackNameOf(child), "BirthBaby");
}

TEST_F(PopulationTest, NoBabyWithoutAnOpenCell) {
    CHumanEntity* a = Human(1, 1, false);
    CHumanEntity* b = Human(3, 1, true);
    // Done after both members stand on the grid. With each cell of this type BirthBaby finds no
    // place; it must then return null and leave links, member list and sounds as they were.
    FillCells(PASSABILITY);
    hge_test::ClearLog();
    EXPECT_EQ(world->BirthBaby(a, b), nullptr);
    EXPECT_EQ(world->humans.size(), 2u);
    EXPECT_TRUE(a->members.empty());
    EXPECT_TRUE(b->members.empty());
    EXPECT_EQ(LogLinesWith("newborn"), 1);
    EXPECT_TRUE(world->soundGroups.empty());
}

TEST_F(PopulationTest, ANewCoupleArrivesAtTheShoreAndWalksInland) {
    world->SetSize(160 * 20, 100 * 20);
    // With the arrival cell itself blocked, the search goes on to the ring around it, which starts
    // at (150, 79), one column left and one row up.
    world->cells.At(151, 80).type = IMPASSABILITY;
    world->CreateFamily();
    ASSERT_EQ(world->humans.size(), 2u);
    CHumanEntity* man = world->humans[0];
    CHumanEntity* woman = world->humans[1];
    EXPECT_TRUE(man->IsMan());
    EXPECT_FALSE(woman->IsMan());
    EXPECT_EQ(man->GetCell(), hgeVector(150, 79)) << "the first free cell of the first ring";
    EXPECT_EQ(woman->GetCell(), hgeVector(151, 79)) << "the man now blocks his cell";
    const hgeVector destinations[] = {hgeVector(110, 80), hgeVector(108, 80)};
    for (int k = 0; k < 2; ++k) {
        CHumanEntity* h = world->humans[k];
        EXPECT_FLOAT_EQ(h->GetAge(), 16.1f);
        ASSERT_EQ(h->commands.size(), 1u);
        const SCommand& walk = *h->commands.front();
        EXPECT_EQ(walk.state, WALK_STATE);
        EXPECT_EQ(walk.mode, 1);
        // Only the range is checked: the first target may lie in columns 100 to 120, the second in
        // 98 to 118, both in rows 70 to 90.
        EXPECT_LE(std::fabs(walk.target.x - destinations[k].x), 10.0f);
        EXPECT_LE(std::fabs(walk.target.y - destinations[k].y), 10.0f);
        EXPECT_TRUE(world->IsCellPassable(int(walk.target.x), int(walk.target.y)));
    }
}

TEST_F(PopulationTest, ACoupleWithoutAPlaceOrAWayStaysAwayOrStands) {
    world->SetSize(160 * 20, 100 * 20);
    // The water reaches 15 cells out from (110, 80), so it covers the 10 cells around both
    // destinations, columns 98 to 120 and rows 70 to 90. The couple still lands but finds no
    // target and gets no order.
    for (int i = 95; i <= 125; ++i)
        for (int j = 65; j <= 95; ++j) world->cells.At(i, j).type = DEEP_WATER;
    world->CreateFamily();
    ASSERT_EQ(world->humans.size(), 2u);
    for (CHumanEntity* h : world->humans) EXPECT_TRUE(h->commands.empty());

    for (CHumanEntity* h : std::vector<CHumanEntity*>(world->humans)) world->RemoveHuman(h->GetId());
    FillCells(IMPASSABILITY);
    world->CreateFamily();
    EXPECT_TRUE(world->humans.empty());
}

}  // namespace

namespace {

class ToolCheckTest : public ClickTest {};

TEST_F(ToolCheckTest, TheFirstMissingToolOfTheTargetsListIsNamed) {
    struct Case {
        const char* what;
        std::vector<int> types;
        std::vector<int> owned;
        bool well;
        const char* idea;  // "" when the check passes
    };
    const std::vector<int> hammerStages = {10, 13, 16, 19, 20, 22, 25, 29, 33, 36, 41, 44, 47, 65, 68, 71, 75, 86, 91};
    const std::vector<int> freeStages = {11, 14, 17, 23, 26, 30, 34, 37, 42, 45, 48, 50, 51, 66, 69, 72, 74, 80, 87, 92};
    // The rows also fix the order of asking: chopping with no tool names the axe, and the basket
    // comes up once the axe is owned.
    const Case cases[] = {
        {"chopping without anything", {0, 3, 6}, {}, false, "IdeasNoToolsAx"},
        {"chopping with an axe only", {0, 3, 6}, {TOOLS_AX}, false, "IdeasNoToolsBasket"},
        {"chopping with a basket only", {0}, {TOOLS_BASKET}, false, "IdeasNoToolsAx"},
        {"chopping with both", {0, 3, 6}, {TOOLS_AX, TOOLS_BASKET}, false, ""},
        {"fruit without a basket", {1, 2, 4, 5, 7, 8}, {TOOLS_AX}, false, "IdeasNoToolsBasket"},
        {"fruit with a basket", {1, 8}, {TOOLS_BASKET}, false, ""},
        {"listed stages without the hammer", hammerStages, {}, false, "IdeasNoToolsMolot"},
        {"listed stages with the hammer", hammerStages, {TOOLS_MOLOT}, false, ""},
        {"other stages need no hammer", freeStages, {}, false, ""},
        {"the stable's parts without the lasso", {35, 38, 39}, {}, false, "IdeasNoToolsLasso"},
        {"the garden without the bag", {40}, {}, false, "IdeasNoToolsBag"},
        {"quarrying without anything", {56}, {TOOLS_BASKET}, false, "IdeasNoToolsPick"},
        {"quarrying with a pick only", {56}, {TOOLS_PICK}, false, "IdeasNoToolsBasket"},
        {"drinking from the river needs nothing", {57}, {}, false, ""},
        {"fishing with a basket but no lance", {57}, {TOOLS_BASKET}, true, "IdeasNoToolsLance"},
        {"fishing without a basket", {57}, {TOOLS_LANCE}, true, "IdeasNoToolsBasket"},
        {"fishing with both", {57}, {TOOLS_BASKET, TOOLS_LANCE}, true, ""},
        {"skins without a basket", {78}, {}, false, "IdeasNoToolsBasket"},
        {"open ground, huts and tools need nothing", {500, 9, 82, 28}, {}, false, ""},
    };
    CHumanEntity* human = Human(2, 10);
    for (const Case& c : cases) {
        for (int type : c.types) {
            SCOPED_TRACE(std::string(c.what) + ", type " + std::to_string(type));
            // Each type starts afresh: the last round's well, tools and idea go first, since a
            // leftover idea would be read as the answer of this check.
            world->RemoveObjectAt(hgeVector(15, 2));
            if (c.well) Object(WELL, 15, 2);
            world->player->ResetProgress();
            for (int tool : c.owned) world->player->SetTool(tool, true);
            if (human->idea) human->idea->Kill();
            human->idea = nullptr;
            EXPECT_EQ(world->CheckToolsForTarget(human, type, nullptr), std::string(c.idea).empty());
            EXPECT_EQ(IdeaOf(human), c.idea);
            if (!std::string(c.idea).empty()) {
                EXPECT_FLOAT_EQ(IdeaSecondsOf(human), 5.0f);
            }
        }
    }
}

TEST_F(ToolCheckTest, AStageThePlayerMayNotBuildAlsoGetsItsSignWhenTheHammerIsMissing) {
    CHumanEntity* human = Human(2, 10);
    CObject* site = Object(HUT_SHAMAN_BASIS_2, 5, 5);
    CObject* open = Object(HUT_1_BASIS_1, 9, 5);
    EXPECT_FALSE(world->CheckToolsForTarget(human, HUT_SHAMAN_BASIS_2, site));
    EXPECT_NE(site->noBuildMarker, nullptr);
    EXPECT_FALSE(world->CheckToolsForTarget(human, HUT_1_BASIS_1, open));
    EXPECT_EQ(open->noBuildMarker, nullptr);
    EXPECT_FALSE(world->CheckToolsForTarget(human, HUT_SHAMAN_BASIS_2, nullptr));
    world->player->SetTool(TOOLS_MOLOT, true);
    // With the hammer the answer is true even for this site: the check speaks of tools, not of the
    // right to build.
    EXPECT_TRUE(world->CheckToolsForTarget(human, HUT_SHAMAN_BASIS_2, site));
}

}  // namespace
