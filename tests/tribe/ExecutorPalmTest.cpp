// Work orders at palms: the chopper's stand cells come from the palm, the
// gatherer's from the executor, and a palm picked empty sends its gatherers off.
#include "ExecutorTestSupport.h"

#include "app/HumanState.h"
#include "app/ObjectType.h"
#include "objects/CPalmEntity.h"
#include "tribe/CarriedItem.h"
#include "tribe/body/CBodyBacketEntity.h"

using namespace tribe_test;

namespace {

// Sends workers to palms and checks the cell, facing and activity they end up with, and what
// replaces an order that cannot be carried out. SetUp describes three object ids as palm kinds;
// the tests place them, give a chop or fruit order at the palm's anchor and run frames. Stand
// cells are counted from the gather cell one row below that anchor.
constexpr int kBarePalm = 910;
constexpr int kBananaPalm = 911;
constexpr int kOtherBarePalm = 912;

class ExecutorPalmTest : public ExecutorTest {
protected:
    void SetUp() override {
        ExecutorTest::SetUp();
        // The trunk's gather cell lies below the anchor.
        Describe(kBarePalm, PALM_1_EMPTY, {"XG"});
        Describe(kBananaPalm, PALM_1_BANAN, {"XG"});
        Describe(kOtherBarePalm, PALM_2_EMPTY, {"XG"});
    }

    // Frames until the front order is started and no longer walking.
    void RunUntilWorking(CHumanEntity* h) {
        // The state is checked before a frame is run, and after 2000 frames the helper returns
        // without a failure, so the expectations after it have to notice an order that never got
        // going.
        for (int n = 0; n < 2000; ++n) {
            if (!h->commands.empty() && h->commands.front()->started && !h->commands.front()->walking) return;
            Frames(1, kStep);
        }
    }
};

TEST_F(ExecutorPalmTest, AChopperStandsAtThePalmsOwnOffsetFacingTheTrunk) {
    ASSERT_NE(dynamic_cast<CPalmEntity*>(Place(kBarePalm, 10, 6)), nullptr);
    CHumanEntity* h = Human(3, 7);
    auto order = Order(1, CHOP_STATE, hgeVector(10, 6));
    ASSERT_TRUE(h->GiveCommand(order));
    RunUntilWorking(h);
    // Offsets (-4, 0) and (3, 0) of PALM_1_EMPTY around the gather cell (10, 7).
    EXPECT_EQ(h->cell, hgeVector(6, 7));
    EXPECT_EQ(h->facing, 1);
    EXPECT_EQ(h->activity, CHOP_STATE);
    EXPECT_EQ(h->StructGather::state, CHOP_STATE);
}

TEST_F(ExecutorPalmTest, AChopperWithoutAFreeOffsetGoesToTheNearestBarePalmOrWaits) {
    Place(kBarePalm, 10, 6);
    // The gather cell is (10, 7), so the offsets -4 and 3 give columns 6 and 13; with both blocked
    // no stand cell is left.
    Block(6, 7);
    Block(13, 7);
    CHumanEntity* h = Human(3, 7);
    {
        auto order = Order(1, CHOP_STATE, hgeVector(10, 6));
        ASSERT_TRUE(h->GiveCommand(order));
        Frames(1, kStep);
        EXPECT_EQ(h->commands.front()->countdown, 5.0f);
        EXPECT_EQ(IdeaOf(h), "IdeasQuestion");
    }
    Place(kOtherBarePalm, 10, 11);
    // A new order is evaluated in the next frame, so the second palm is found without sitting out
    // the 5 s wait.
    auto order = Order(1, CHOP_STATE, hgeVector(10, 6));
    ASSERT_TRUE(h->GiveCommand(order));
    Frames(1, kStep);
    EXPECT_EQ(h->commands.front()->target, hgeVector(10, 11));
    RunUntilWorking(h);
    // PALM_2_EMPTY's offsets are (-4, 0) and (4, 0).
    EXPECT_EQ(h->cell, hgeVector(6, 12));
    EXPECT_EQ(h->activity, CHOP_STATE);
}

TEST_F(ExecutorPalmTest, AGathererStandsThreeCellsBesideTheFruitPalm) {
    Place(kBananaPalm, 10, 6);
    CHumanEntity* h = Human(16, 7);
    auto order = Order(1, GATHER_FRUITS_BANANAS, hgeVector(10, 6));
    ASSERT_TRUE(h->GiveCommand(order));
    RunUntilWorking(h);
    // 10 + 3 = 13: coming from column 16, the gatherer takes the right side and so faces left.
    EXPECT_EQ(h->cell, hgeVector(13, 7));
    EXPECT_EQ(h->facing, 0);
    EXPECT_EQ(h->activity, GATHER_FRUITS_BANANAS);
}

TEST_F(ExecutorPalmTest, APalmPickedEmptySendsItsGathererWandering) {
    StartGame();
    auto* palm = dynamic_cast<CPalmEntity*>(Place(kBananaPalm, 10, 6));
    ASSERT_NE(palm, nullptr);
    palm->SetFruitLoad(0.0f);
    CHumanEntity* h = Human(16, 7);
    auto order = Order(1, GATHER_FRUITS_BANANAS, hgeVector(10, 6));
    ASSERT_TRUE(h->GiveCommand(order));
    Frames(1, kStep);
    ASSERT_FALSE(h->commands.empty());
    EXPECT_EQ(h->commands.front()->state, WALK_STATE);
    EXPECT_EQ(IdeaOf(h), "IdeasWalk");
    // The stroll stays near its start: from column 16 the target lies between 9 and 23.
    EXPECT_LE(std::fabs(h->commands.front()->target.x - 16.0f), 7.0f);
}

}  // namespace
