// A member walking when the island is saved walks on to the same place
// after the island is loaded again.
#include "WorldTestSupport.h"

#include "app/HumanState.h"
#include "tribe/CHumanEntity.h"
#include "world/SCommand.h"

namespace world_test {
namespace {

using OrderResumeTest = WorldTest;

TEST_F(OrderResumeTest, AWalkSavedMidwayGoesOnToTheSameCellAfterLoading) {
    CTerrainEntity* w = MakeWorld(20, 10);
    SAppearance look;
    look.sex = true;
    CHumanEntity* h = w->AddHuman(hgeVector(2, 5), 1, 25, false, look, "Aka", 1);
    Manager()->Update(0.0f);
    auto order = std::make_unique<SCommand>(1, WALK_STATE, hgeVector(14, 5));
    ASSERT_TRUE(h->GiveCommand(order));
    // The loop stops as soon as the member reaches column 7 on its way from 2 to 14, so the order
    // is still open when the island is saved. The cap of 600 steps, 15.5 seconds of game time,
    // lets a member that stands still fail the checks below.
    for (int n = 0; n < 600 && h->cell.x < 7; ++n) Manager()->Update(1.55f / 60);
    ASSERT_GE(h->cell.x, 7.0f);
    ASSERT_LT(h->cell.x, 14.0f);

    const std::string path = folder.File("island.xml");
    ASSERT_TRUE(w->Save(path));
    ASSERT_TRUE(w->Load(path));
    ASSERT_EQ(w->humans.size(), 1u);
    // The load puts a new member list in place, so h is not used past this point.
    CHumanEntity* again = w->humans[0];
    ASSERT_FALSE(again->commands.empty());
    EXPECT_EQ(again->commands.front()->target, hgeVector(14, 5));
    for (int n = 0; n < 1200 && !again->commands.empty(); ++n) Manager()->Update(1.55f / 60);
    EXPECT_TRUE(again->commands.empty());
    EXPECT_EQ(again->cell, hgeVector(14, 5));
}

}  // namespace
}  // namespace world_test
