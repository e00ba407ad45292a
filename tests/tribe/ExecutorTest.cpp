// The order executor on a small island: walks, retries and give-ups, work,
// water and partner orders, run with the game's frame step.
#include "ExecutorTestSupport.h"

#include "app/HumanState.h"
#include "app/ObjectType.h"
#include "tribe/CLoveEntity.h"
#include "tribe/CommandExecutor.h"
#include "tribe/body/CPartBodyEntity.h"
#include "world/CNet.h"

#include <cmath>
#include <functional>
#include <set>
#include <vector>

using namespace tribe_test;

namespace {

// Runs the order executor on a map the tests paint cell by cell and checks cells, facings,
// activities, waits and the orders left behind. Walks, work, water and eating are driven by whole
// frames, while partner tests that look at a single decision call RunCommandCase directly, so
// nobody moves in between. Waits are recognised in the frame that sets them, when the countdown
// still equals the full 5 or 3 seconds. The fixtures differ in what they add: a step recorder, a
// described rock, or a river with its fishing spots. The id below also serves for a hut in one
// test.
constexpr int kStoneId = 900;

struct Step {
    hgeVector cell;
    int facing;
};

// Runs until idle, noting each cell change and the facing taken with it.
std::vector<Step> WalkSteps(CHumanEntity* h, int maxFrames, int& frames, const std::function<void()>& frame) {
    std::vector<Step> steps;
    hgeVector last = h->cell;
    // -1 remains when the walker is still busy after maxFrames, which the callers catch by
    // asserting a positive number.
    frames = -1;
    for (int n = 1; n <= maxFrames; ++n) {
        frame();
        if (h->cell != last) {
            steps.push_back({h->cell, h->facing});
            last = h->cell;
        }
        // Tested after the cell change, so a last step that also ends the order in the same frame
        // is still recorded.
        if (h->commands.empty()) {
            frames = n;
            break;
        }
    }
    return steps;
}

class ExecutorWalkTest : public ExecutorTest {
protected:
    std::vector<Step> Walk(CHumanEntity* h, int& frames, int maxFrames = 2000) {
        return WalkSteps(h, maxFrames, frames, [this] { Frames(1, kStep); });
    }
};

TEST_F(ExecutorWalkTest, AWalkFollowsThePlannedCellsAroundAWallFacingEachStep) {
    // The wall in column 6 leaves just the first and the last row open, so the straight line from
    // (3, 6) to (9, 6) is impossible.
    for (int j = 1; j < kRows - 1; ++j) Block(6, j);
    CHumanEntity* h = Human(3, 6);
    auto order = Order(1, WALK_STATE, hgeVector(9, 6));
    ASSERT_TRUE(h->GiveCommand(order));
    SPathBuffer planned;
    // The plan is taken before the first frame runs, while the man still stands at his start, so
    // it can be compared with the way he really goes.
    ASSERT_TRUE(world->net->FindPath(h->cell, hgeVector(9, 6), planned));
    int frames = 0;
    const std::vector<Step> steps = Walk(h, frames);
    ASSERT_GT(frames, 0);
    ASSERT_EQ(static_cast<int>(steps.size()), planned.count);
    hgeVector from(3, 6);
    float length = 0.0f;
    for (int k = 0; k < planned.count; ++k) {
        SCOPED_TRACE(k);
        // The buffer holds the way backwards, goal first: with 10 cells, step 0 is cells[9] and
        // the last step is cells[0].
        const SPathBuffer::Cell& c = planned.cells[planned.count - 1 - k];
        const hgeVector to(static_cast<float>(c.x), static_cast<float>(c.y));
        EXPECT_EQ(steps[k].cell, to);
        EXPECT_EQ(steps[k].facing, h->GetDirectionTo(from, to));
        // A cell is 20 pixels wide, so a straight step adds 20 and a diagonal one about 28.3; at
        // 75 px/s these take about 0.27 s and 0.38 s.
        length += 20.0f * std::sqrt((to.x - from.x) * (to.x - from.x) + (to.y - from.y) * (to.y - from.y));
        from = to;
    }
    EXPECT_EQ(h->cell, hgeVector(9, 6));
    // The man glides at 75 px/s; each step waits for the frame after arrival.
    EXPECT_NEAR(frames * kStep, length / 75.0f, planned.count * kStep + 0.1f);
    EXPECT_EQ(h->activity, NONE_STATE);
}

TEST_F(ExecutorWalkTest, AWalkOntoATakenCellEndsBesideItAfterOneMoreStep) {
    CHumanEntity* h = Human(3, 6);
    Human(9, 6, false);
    auto order = Order(1, WALK_STATE, hgeVector(9, 6));
    ASSERT_TRUE(h->GiveCommand(order));
    int frames = 0;
    const std::vector<Step> steps = Walk(h, frames);
    ASSERT_GT(frames, 0);
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps[steps.size() - 2].cell, hgeVector(8, 6));
    // The last step goes to the free cell the ring search found around (8, 6).
    hgeVector free;
    // The map is put back to the moment of the search, with the man on (8, 6) and his final cell
    // free; otherwise the search would skip the very cell it is expected to return.
    SetType(static_cast<int>(h->cell.x), static_cast<int>(h->cell.y), NONE);
    world->cells.At(8, 6).type = HUMAN;
    ASSERT_TRUE(world->net->FindNearestFreeCell(hgeVector(8, 6), free));
    EXPECT_EQ(h->cell, free);
}

TEST_F(ExecutorWalkTest, AWalkBlockedOnTheWayIsPlannedAgainAndArrives) {
    CHumanEntity* h = Human(2, 6);
    auto order = Order(1, WALK_STATE, hgeVector(12, 6));
    ASSERT_TRUE(h->GiveCommand(order));
    bool stopped = false;
    int frames = 0;
    for (; frames < 2000 && !h->commands.empty(); ++frames) {
        Frames(1, kStep);
        // The way is cut when the man has reached (4, 6), two cells before the block, so the first
        // plan is already in use. The type test keeps Block from running twice.
        if (h->cell == hgeVector(4, 6) && Type(6, 6) != IMPASSABILITY) Block(6, 6);
        if (Type(6, 6) == IMPASSABILITY && h->activity == NONE_STATE && !h->commands.empty()) stopped = true;
    }
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(h->commands.empty());
    EXPECT_EQ(h->cell, hgeVector(12, 6));
}

TEST_F(ExecutorWalkTest, WithNoFreeCellAroundAStuckWalkerDropsItsOrders) {
    CHumanEntity* h = Human(5, 5);
    for (int i = 4; i <= 6; ++i)
        for (int j = 4; j <= 6; ++j)
            if (i != 5 || j != 5) Block(i, j);
    // Block the whole island, so the ring search finds nothing.
    for (int i = 0; i < kColumns; ++i)
        for (int j = 0; j < kRows; ++j)
            if (Type(i, j) == NONE) Block(i, j);
    auto order = Order(1, WALK_STATE, hgeVector(12, 6));
    ASSERT_TRUE(h->GiveCommand(order));
    // One frame is enough: with neither a path nor a free cell to move to, the order is dropped at
    // once and not retried.
    Frames(1, kStep);
    EXPECT_TRUE(h->commands.empty());
}

TEST_F(ExecutorTest, AnUnreachableBuildSiteGivesUpOnTheThirdFailedEvaluation) {
    StartGame();
    CHumanEntity* h = Human(3, 6);
    auto order = Order(1, BUILD_STATE, hgeVector(15, 10));
    ASSERT_TRUE(h->GiveCommand(order));
    // Counts the failures that set a wait. The third failure replaces the order with a walk and
    // leaves the loop, so three evaluations give two questions and 2 x 5 s = 10 s.
    int questions = 0;
    int frames = 0;
    for (; frames < 2000; ++frames) {
        Frames(1, kStep);
        if (h->commands.empty() || h->commands.front()->state != BUILD_STATE) break;
        // A failed evaluation sets the full wait; the countdown runs from the next frame.
        if (h->commands.front()->countdown == 5.0f) {
            ++questions;
            EXPECT_EQ(IdeaOf(h), "IdeasQuestion");
        }
    }
    EXPECT_EQ(questions, 2);
    // Two waits of 5 s each, then the stroll.
    EXPECT_NEAR(frames * kStep, 10.0f, 0.15f);
    ASSERT_FALSE(h->commands.empty());
    EXPECT_EQ(h->commands.front()->state, WALK_STATE);
    EXPECT_EQ(IdeaOf(h), "IdeasWalk");
}

TEST_F(ExecutorTest, AFinishedBuildingEndsTheBuildOrder) {
    Describe(kStoneId, HUT_1, {"XG"});
    Place(kStoneId, 8, 6);
    CHumanEntity* h = Human(3, 6);
    auto order = Order(1, BUILD_STATE, hgeVector(8, 6));
    ASSERT_TRUE(h->GiveCommand(order));
    // The hut at the site is already complete, so the order ends in the first frame, long before a
    // walk from column 3 could arrive.
    Frames(1, kStep);
    EXPECT_TRUE(h->commands.empty());
}

TEST_F(ExecutorTest, EatingFromAnEmptyStoreAlarmsThreeTimesThenFinishes) {
    // Fish is made the one wish that is set, so the food chosen on arrival, and with it the alarm
    // picture, is certain.
    for (auto& wish : player->Cargo.WantEat) wish.second = wish.first == WANT_EAT_FISH;
    CHumanEntity* h = Human(3, 6);
    auto order = Order(0, EAT_STATE, hgeVector(4, 6));
    order->cell = hgeVector(4, 6);
    ASSERT_TRUE(h->GiveCommand(order));
    int alarms = 0;
    int frames = 0;
    for (; frames < 2000 && h->HasCommand(EAT_STATE); ++frames) {
        Frames(1, kStep);
        // The order may have ended in this very frame, so it is looked up before the front order
        // is read. Three alarms of 3 s each add up to the 9 s checked below.
        if (h->HasCommand(EAT_STATE) && h->commands.front()->countdown == 3.0f) {
            ++alarms;
            EXPECT_EQ(IdeaOf(h), "IdeasNoEatFish");
        }
    }
    EXPECT_EQ(alarms, 3);
    // The wanted food was settled on arrival.
    EXPECT_EQ(h->wantEat, WANT_EAT_FISH);
    EXPECT_NEAR(frames * kStep, 9.0f, 0.25f);
}

TEST_F(ExecutorTest, EatingWithFoodInStoreBowsTowardTheDepot) {
    player->Cargo.AddFish(5);
    CHumanEntity* h = Human(3, 6);
    auto order = Order(0, EAT_STATE, hgeVector(4, 6));
    // The stand cell is the man's own cell, so he starts without walking; the approach cell to his
    // right makes him face 1.
    order->cell = hgeVector(3, 6);
    order->approach = hgeVector(4, 6);
    ASSERT_TRUE(h->GiveCommand(order));
    Frames(1, kStep);
    ASSERT_FALSE(h->commands.empty());
    EXPECT_TRUE(h->commands.front()->started);
    EXPECT_EQ(h->activity, CURTSEY_DOWN);
    EXPECT_EQ(h->facing, 1);
}

class ExecutorWorkTest : public ExecutorTest {
protected:
    void SetUp() override {
        ExecutorTest::SetUp();
        // A rock whose gather cell lies below its anchor.
        Describe(kStoneId, STONE, {"XG"});
    }
};

TEST_F(ExecutorWorkTest, AQuarrierStandsBesideTheRockFacingIt) {
    Place(kStoneId, 10, 6);
    CHumanEntity* h = Human(3, 7);
    auto order = Order(1, QUARRY_STONE, hgeVector(10, 6));
    ASSERT_TRUE(h->GiveCommand(order));
    for (int n = 0; n < 2000 && !(h->commands.front()->started && !h->commands.front()->walking); ++n)
        Frames(1, kStep);
    const SCommand& r = *h->commands.front();
    // The rock's anchor (10, 6) gives the gather cell (10, 7); the man coming from the left stands
    // three cells before it, at 10 - 3 = 7.
    EXPECT_EQ(h->cell, hgeVector(7, 7));
    EXPECT_EQ(r.approach, hgeVector(10, 7));
    EXPECT_EQ(h->activity, QUARRY_STONE);
    EXPECT_EQ(h->facing, 1);
    EXPECT_EQ(h->StructGather::state, QUARRY_STONE);
}

TEST_F(ExecutorWorkTest, WithNoFreeStandCellTheWorkerRetargetsOrWaitsWithTheQuestion) {
    Place(kStoneId, 10, 6);
    Block(7, 7);
    Block(13, 7);
    CHumanEntity* h = Human(3, 7);
    {
        auto order = Order(1, QUARRY_STONE, hgeVector(10, 6));
        ASSERT_TRUE(h->GiveCommand(order));
        Frames(1, kStep);
        const SCommand& r = *h->commands.front();
        EXPECT_EQ(r.countdown, 5.0f);
        EXPECT_FALSE(r.started);
        EXPECT_EQ(IdeaOf(h), "IdeasQuestion");
    }
    Place(kStoneId, 10, 11);
    auto order = Order(1, QUARRY_STONE, hgeVector(10, 6));
    ASSERT_TRUE(h->GiveCommand(order));
    Frames(1, kStep);
    EXPECT_EQ(h->commands.front()->target, hgeVector(10, 11));
    EXPECT_EQ(h->activity, NONE_STATE);
}

class ExecutorWaterTest : public ExecutorTest {
protected:
    void SetUp() override {
        ExecutorTest::SetUp();
        for (int i = 12; i <= 13; ++i)
            for (int j = 0; j < kRows; ++j) SetType(i, j, DEEP_WATER);
        // The spots depend on the painted water, so they have to be rebuilt after the cell types
        // are set; the tests find them along column 11, the left bank.
        world->RebuildFishingSpots();
    }
};

TEST_F(ExecutorWaterTest, TwoFishersTakeTwoSpotsAndFaceTheWater) {
    CHumanEntity* a = Human(5, 6);
    CHumanEntity* b = Human(5, 7, false);
    for (CHumanEntity* h : {a, b}) {
        // Both orders name the same water cell, so the two men compete for one place and have to
        // be given different ones.
        auto order = Order(1, FISH_STATE, hgeVector(12, 6));
        ASSERT_TRUE(h->GiveCommand(order));
    }
    for (int n = 0; n < 2000; ++n) {
        Frames(1, kStep);
        if (a->activity == FISH_STATE && b->activity == FISH_STATE) break;
    }
    EXPECT_EQ(a->activity, FISH_STATE);
    EXPECT_EQ(b->activity, FISH_STATE);
    EXPECT_NE(a->cell, b->cell);
    for (CHumanEntity* h : {a, b}) {
        EXPECT_EQ(h->cell.x, 11.0f);
        EXPECT_EQ(h->facing, 1);
        EXPECT_EQ(h->commands.front()->approach, h->cell);
    }
}

TEST_F(ExecutorWaterTest, ADrinkerWalksToTheNearestSpotAndBows) {
    CHumanEntity* h = Human(5, 6);
    auto order = Order(0, DRINK_FROM_RIVER, hgeVector(5, 6));
    // A cell off the map stands for no chosen spot, so the executor has to look for one itself.
    order->cell = hgeVector(-10, -10);
    ASSERT_TRUE(h->GiveCommand(order));
    // Two waits are needed: walking can be false before the order has started, so waiting for that
    // alone could stop at once.
    for (int n = 0; n < 2000 && !h->commands.front()->started; ++n) Frames(1, kStep);
    for (int n = 0; n < 2000 && h->commands.front()->walking; ++n) Frames(1, kStep);
    EXPECT_LE(h->DistanceTo(hgeVector(11, 6)), 2);
    EXPECT_EQ(h->activity, CURTSEY_DOWN);
}

TEST_F(ExecutorWaterTest, ADrinkerFacesTheWaterAndStaysDrawnFromWhereverItCame) {
    // The spots nearest to (11, 6) lie on column 11, the water to their right.
    const struct {
        const char* what;
        hgeVector start;
    } cases[] = {
        {"walked down onto the spot", hgeVector(11, 1)},
        {"walked up onto the spot", hgeVector(11, 11)},
        {"came from the left", hgeVector(5, 6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CHumanEntity* h = Human(c.start.x, c.start.y);
        ASSERT_NE(h->body, nullptr);
        // Drinking ends once thirst is full.
        h->SetThirst(1.0f);
        auto order = Order(0, DRINK_FROM_RIVER, hgeVector(11, 6));
        order->cell = hgeVector(-10, -10);
        ASSERT_TRUE(h->GiveCommand(order));
        // A man who comes down or up column 11 arrives facing along the bank, so he has to be
        // turned to the water before drinking; the one from the left already walks towards it.
        for (int n = 0; n < 3000 && h->activity != DRINK_FROM_RIVER; ++n) Frames(1, kStep);
        ASSERT_EQ(h->activity, DRINK_FROM_RIVER);
        // Right, right-up or right-down: the water lies to the right.
        EXPECT_TRUE(h->facing == 1 || h->facing == 5 || h->facing == 7) << "facing " << h->facing;
        EXPECT_EQ(h->body->state, DRINK_FROM_RIVER) << "the body has a drinking picture";
        world->RemoveHuman(h->id);
        Frames(1, kStep);
    }
}

TEST_F(ExecutorTest, AToolPickUpWalksOntoTheToolAndBowsOrStrollsOffWithTheQuestion) {
    StartGame();
    CHumanEntity* h = Human(3, 6);
    auto order = Order(1, CURTSEY_TOOLS, hgeVector(8, 6));
    ASSERT_TRUE(h->GiveCommand(order));
    for (int n = 0; n < 2000 && h->activity != CURTSEY_DOWN; ++n) Frames(1, kStep);
    EXPECT_EQ(h->cell, hgeVector(8, 6));
    EXPECT_TRUE(h->commands.front()->started);

    // Eight blocked cells enclose (15, 10) while the cell itself stays free, so the failure comes
    // from the missing way and not from the goal.
    for (int i = 14; i <= 16; ++i)
        for (int j = 9; j <= 11; ++j)
            if (i != 15 || j != 10) Block(i, j);
    auto unreachable = Order(1, CURTSEY_TOOLS, hgeVector(15, 10));
    ASSERT_TRUE(h->GiveCommand(unreachable));
    Frames(1, kStep);
    ASSERT_FALSE(h->commands.empty());
    EXPECT_EQ(h->commands.front()->state, WALK_STATE);
    EXPECT_LE(std::fabs(h->commands.front()->target.x - 8.0f), 2.0f);
    EXPECT_EQ(IdeaOf(h), "IdeasQuestion");
}

TEST_F(ExecutorTest, PartnerOrdersWalkToTalkingDistance) {
    const struct {
        const char* what;
        hgeVector partner;
        bool walking;
        hgeVector end;  // the path's last cell, when walking
        bool finished;
    } cases[] = {
        {"far: the path stops two cells short", hgeVector(12, 6), true, hgeVector(9, 6), false},
        {"close: a cell three away from the partner", hgeVector(4, 6), true, hgeVector(1, 6), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CHumanEntity* h = Human(3, 6);
        CHumanEntity* p = Human(c.partner.x, c.partner.y, false);
        auto order = std::make_unique<SCommand>(0, INTERCOURSE_STATE, p);
        order->target = h->cell;
        ASSERT_TRUE(h->GiveCommand(order));
        // The case is run once and without frames, so the path is planned but not walked. From
        // column 3 to a partner at 12 it ends at 9, leaving 10 and 11 between; with the partner at
        // 4 the man backs off to 4 - 3 = 1.
        RunCommandCase(*h, *h->commands.front());
        if (c.finished) {
            EXPECT_FALSE(h->HasCommand(INTERCOURSE_STATE));
        } else {
            ASSERT_TRUE(h->HasCommand(INTERCOURSE_STATE));
            EXPECT_EQ(h->commands.front()->walking, c.walking);
            ASSERT_GT(h->path.count, 0);
            EXPECT_EQ(h->path.cells[0].x, static_cast<int>(c.end.x));
            EXPECT_EQ(h->path.cells[0].y, static_cast<int>(c.end.y));
        }
        world->RemoveHuman(p->GetId());
        world->RemoveHuman(h->GetId());
        // All cell types are reset so that what the pair left on the map cannot bend the next
        // row's path.
        for (int i = 0; i < kColumns; ++i)
            for (int j = 0; j < kRows; ++j) SetType(i, j, NONE);
    }
}

TEST_F(ExecutorTest, AtTalkingDistanceThePartnerAnswersUnlessANeedKeepsIt) {
    for (const bool busy : {false, true}) {
        SCOPED_TRACE(busy ? "the partner is on its way to drink" : "the partner is free");
        CHumanEntity* h = Human(3, 6);
        CHumanEntity* p = Human(6, 8, false);
        // The partner already has an order to drink when it is asked, so the request ends and no
        // talk order remains on either side.
        if (busy) {
            auto drink = std::make_unique<SCommand>(0, DRINK_STATE, hgeVector(20, 20));
            ASSERT_TRUE(p->GiveCommand(drink));
        }
        auto order = std::make_unique<SCommand>(0, INTERCOURSE_STATE, p);
        order->target = h->cell;
        ASSERT_TRUE(h->GiveCommand(order));
        RunCommandCase(*h, *h->commands.front());
        if (busy) {
            EXPECT_FALSE(h->HasCommand(INTERCOURSE_STATE));
            EXPECT_FALSE(p->HasCommand(INTERCOURSE_STATE));
        } else {
            ASSERT_TRUE(h->HasCommand(INTERCOURSE_STATE));
            EXPECT_TRUE(h->commands.front()->started);
            EXPECT_EQ(h->activity, INTERCOURSE_STATE);
            EXPECT_EQ(IdeaOf(h), "SmileIntercourse");
            ASSERT_FALSE(p->commands.empty());
            EXPECT_EQ(p->commands.front()->state, INTERCOURSE_STATE);
            // The answer is an order of the partner's own that points back at the asker and is
            // already started, so neither has to walk.
            EXPECT_EQ(p->commands.front()->partner, h);
            EXPECT_TRUE(p->commands.front()->started);
            EXPECT_EQ(p->activity, STAMP);
        }
        world->RemoveHuman(p->GetId());
        world->RemoveHuman(h->GetId());
    }
}

TEST_F(ExecutorTest, AChildsDivertOrderEndsAtOnceWhenTheAdultWillNotPlay) {
    CHumanEntity* child = Human(3, 6, true, 6);
    CHumanEntity* adult = Human(9, 6, false, 25);
    auto order = std::make_unique<SCommand>(0, DIVERT_STATE, adult);
    ASSERT_TRUE(child->GiveCommand(order));
    // One frame settles it: the child's order is gone and the adult, who had none, has not been
    // given one.
    Frames(1, kStep);
    EXPECT_FALSE(child->HasCommand(DIVERT_STATE));
    EXPECT_TRUE(adult->commands.empty());
}

TEST_F(ExecutorTest, AChildAtTalkingDistanceGetsTheWorkingAdultToPlay) {
    CHumanEntity* child = Human(3, 6, true, 6);
    CHumanEntity* adult = Human(6, 6, false, 25);
    auto work = Order(1, CHOP_STATE, hgeVector(15, 12));
    ASSERT_TRUE(adult->GiveCommand(work));
    // Set by hand, so that the adult counts as working without first walking to (15, 12).
    adult->commands.front()->started = true;
    auto order = std::make_unique<SCommand>(0, DIVERT_STATE, adult);
    ASSERT_TRUE(child->GiveCommand(order));
    RunCommandCase(*child, *child->commands.front());
    EXPECT_TRUE(child->commands.front()->started);
    EXPECT_EQ(IdeaOf(child), "IdeasDivert");
    ASSERT_FALSE(adult->commands.empty());
    EXPECT_EQ(adult->commands.front()->state, DIVERT_STATE);
    EXPECT_EQ(adult->commands.front()->partner, child);
    EXPECT_EQ(child->facing, 1);
}

TEST_F(ExecutorTest, BeingInLoveLastsAsLongAsTheHearts) {
    CHumanEntity* h = Human(3, 6);
    auto alone = Order(1, IN_LOVE_STATE, h->cell);
    ASSERT_TRUE(h->GiveCommand(alone));
    // Without hearts there is nothing to wait for, so the order ends in its first frame.
    Frames(1, kStep);
    EXPECT_TRUE(h->commands.empty());

    h->love = Add(new CLoveEntity, h);
    h->love->AddBurst(0.0f, true);
    // The pointer is copied because the member's own is null once the order ends; the entity is
    // then read before another frame runs.
    CLoveEntity* love = h->love;
    auto inLove = Order(1, IN_LOVE_STATE, h->cell);
    ASSERT_TRUE(h->GiveCommand(inLove));
    Frames(60, kStep);
    EXPECT_TRUE(h->HasCommand(IN_LOVE_STATE));
    for (int n = 0; n < 400 && h->HasCommand(IN_LOVE_STATE); ++n) Frames(1, kStep);
    EXPECT_FALSE(h->HasCommand(IN_LOVE_STATE));
    EXPECT_EQ(h->love, nullptr);
    EXPECT_TRUE(love->dead);
}

TEST_F(ExecutorTest, AStateWithoutACaseIsLeftAlone) {
    CHumanEntity* h = Human(3, 6);
    for (int state : {STAMP, FEED_TREE, CURTSEY_UP, DEATH, NONE_STATE}) {
        SCOPED_TRACE(state);
        EXPECT_FALSE(HasCommandCase(state));
        auto order = Order(1, state, hgeVector(9, 9));
        ASSERT_TRUE(h->GiveCommand(order));
        Frames(3, kStep);
        // Nothing clears the orders between states, so a size of 1 also shows that the new order
        // has replaced the last one.
        ASSERT_EQ(h->commands.size(), 1u);
        EXPECT_FALSE(h->commands.front()->started);
    }
}

}  // namespace
