/*
 * Checks how a member takes, keeps and drops its orders. GiveCommand gets the caller's pointer by
 * reference: it is empty after an accepted order and untouched after a refusal. Mode 0 puts an
 * order in front of the queue and mode 1 replaces the whole queue, which for a love order also
 * changes the partner's queue. The remaining tests ask about a filled queue and then finish or
 * clear it.
 */
#include "MemberTestSupport.h"

#include "app/HumanState.h"
#include "framework/entity/CAnimationEffector.h"

using namespace tribe_test;

namespace {

using HumanQueueTest = MemberTest;

std::vector<int> States(const CHumanEntity* h) {
    std::vector<int> states;
    for (const auto& c : h->commands) states.push_back(c->state);
    return states;
}

// The answer true does not mean the order was queued: modes other than 0 and 1 return true, empty
// the caller's pointer and leave the queue as it was. In the replacing row the queue held both
// CHOP_STATE and its walk back, and both go.
TEST_F(HumanQueueTest, GivingAnOrderFollowsItsMode) {
    const struct {
        const char* what;
        std::vector<std::pair<int, int>> queued;  // mode, state, given first
        int mode;
        int state;
        bool result;
        bool taken;
        std::vector<int> states;
    } cases[] = {
        {"simulation order to an empty queue walks back after", {}, 0, CHOP_STATE, true, true,
         {CHOP_STATE, WALK_STATE}},
        {"simulation order goes in front", {{1, BUILD_STATE}}, 0, EAT_STATE, true, true, {EAT_STATE, BUILD_STATE}},
        {"player order replaces the queue", {{0, CHOP_STATE}}, 1, BUILD_STATE, true, true, {BUILD_STATE}},
        {"player order to an empty queue", {}, 1, WALK_STATE, true, true, {WALK_STATE}},
        {"other modes are answered and dropped", {{1, BUILD_STATE}}, 2, CHOP_STATE, true, false, {BUILD_STATE}},
        {"negative mode too", {}, -1, CHOP_STATE, true, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CHumanEntity* h = Human(3, 3);
        for (const auto& q : c.queued) {
            auto first = Order(q.first, q.second);
            ASSERT_TRUE(h->GiveCommand(first));
        }
        // Flags and path are set as if a walk were under way, so that the checks below can see
        // them being reset.
        for (auto& queued : h->commands) {
            queued->started = true;
            queued->walking = true;
        }
        h->path.count = 5;
        auto order = Order(c.mode, c.state, hgeVector(7, 8));
        EXPECT_EQ(h->GiveCommand(order), c.result);
        EXPECT_EQ(order == nullptr, true);
        EXPECT_EQ(States(h), c.states);
        if (c.taken) {
            EXPECT_EQ(h->path.count, 0);
            EXPECT_EQ(h->commands.front()->target, hgeVector(7, 8));
        }
        // A simulation order also resets the orders behind it: the interrupted BUILD_STATE must
        // plan its walk again, since the old path is gone.
        if (c.mode == 0) {
            for (const auto& queued : h->commands) {
                EXPECT_FALSE(queued->started);
                EXPECT_FALSE(queued->walking);
            }
        }
        // The walk added behind the first order leads to the cell where the member stood when it
        // took the order, and it carries mode 1.
        if (c.mode == 0 && c.queued.empty()) {
            const SCommand& back = *h->commands.back();
            EXPECT_EQ(back.mode, 1);
            EXPECT_EQ(back.target, hgeVector(3, 3));
        }
        world->RemoveHuman(h->GetId());
        SetType(3, 3, NONE);
    }
}

TEST_F(HumanQueueTest, ADyingMemberRefusesAndTheCallerKeepsTheOrder) {
    CHumanEntity* h = Human(3, 3);
    h->deathFade = Add(new CAnimationEffector, h);
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        auto order = Order(mode, CHOP_STATE);
        SCommand* raw = order.get();
        EXPECT_FALSE(h->GiveCommand(order));
        // A refusal must leave the order with the caller, the same object as before.
        EXPECT_EQ(order.get(), raw);
        EXPECT_TRUE(h->commands.empty());
    }
    std::unique_ptr<SCommand> none;
    // An empty pointer is refused as well, here by a member that is not dying.
    EXPECT_FALSE(Human(5, 5)->GiveCommand(none));
}

// Both love orders have mode 0 and meet an empty queue, so each member also gets a walk back. The
// player's order clears this member's queue completely, while the partner loses just the order
// that names him.
TEST_F(HumanQueueTest, APlayerOrderReleasesThePartners) {
    CHumanEntity* h = Human(3, 3, true);
    CHumanEntity* partner = Human(5, 3, false, 20, true);
    auto love = std::make_unique<SCommand>(0, INTERCOURSE_STATE, partner);
    ASSERT_TRUE(h->GiveCommand(love));
    auto back = std::make_unique<SCommand>(0, INTERCOURSE_STATE, h);
    ASSERT_TRUE(partner->GiveCommand(back));
    EXPECT_TRUE(h->IsSoughtForLove());
    EXPECT_TRUE(partner->IsSoughtForLove());
    EXPECT_TRUE(h->HasLoveCommand());

    auto walk = Order(1, WALK_STATE);
    ASSERT_TRUE(h->GiveCommand(walk));
    EXPECT_EQ(States(h), (std::vector<int>{WALK_STATE}));
    // The partner loses its love order, keeps its walk back and leaves the hut.
    EXPECT_EQ(States(partner), (std::vector<int>{WALK_STATE}));
    EXPECT_FALSE(partner->inHut);
    EXPECT_FALSE(partner->IsSoughtForLove());
    // The love order is already gone, so there is nothing left to remove.
    EXPECT_FALSE(partner->RemoveCommandWithPartner(h));
}

TEST_F(HumanQueueTest, QueueQueriesAndFinishing) {
    CHumanEntity* h = Human(3, 3);
    EXPECT_EQ(h->GetNeedCommand(), NONE_STATE);
    EXPECT_EQ(h->GetWorkCommand(), NONE_STATE);
    EXPECT_FALSE(h->HasNeedCommand());
    for (int s : {BUILD_STATE, DRINK_FROM_RIVER, QUARRY_STONE, SLEEPING_STATE}) {
        // The state serves as the column, which gives each order its own cells: the target in row
        // 1, the approach point in row 2. A query that mixed up the two would fail below.
        auto o = Order(0, s, hgeVector(static_cast<float>(s), 1));
        o->approach = hgeVector(static_cast<float>(s), 2);
        ASSERT_TRUE(h->GiveCommand(o));
    }
    // Front first: SLEEPING, QUARRY, DRINK_FROM_RIVER, BUILD, walk back.
    EXPECT_EQ(h->GetNeedCommand(), SLEEPING_STATE);
    EXPECT_EQ(h->GetWorkCommand(), QUARRY_STONE);
    EXPECT_TRUE(h->HasNeedCommand());
    EXPECT_TRUE(h->HasCommand(BUILD_STATE));
    EXPECT_FALSE(h->HasCommand(CHOP_STATE));
    EXPECT_TRUE(h->HasOrderAtTarget(hgeVector(BUILD_STATE, 1)));
    EXPECT_FALSE(h->HasOrderAtTarget(hgeVector(BUILD_STATE, 2)));
    EXPECT_TRUE(world->IsApproachPointTaken(hgeVector(QUARRY_STONE, 2)));
    EXPECT_FALSE(world->IsApproachPointTaken(hgeVector(QUARRY_STONE, 1)));
    // During this activity the need is not reported, although SLEEPING_STATE is still at the
    // front.
    h->activity = CURTSEY_DOWN;
    EXPECT_EQ(h->GetNeedCommand(), NONE_STATE);

    // Emptied to tell the two calls apart: finishing an order leaves the idle status empty,
    // clearing the queue fills it again.
    h->idleStatus.clear();
    h->path.count = 3;
    h->FinishCommand();
    // Four orders and the walk back made five; finishing takes one away.
    EXPECT_EQ(h->commands.size(), 4u);
    EXPECT_EQ(h->path.count, 0);
    EXPECT_EQ(h->activity, NONE_STATE);
    EXPECT_TRUE(h->idleStatus.empty());
    h->ClearCommands();
    EXPECT_TRUE(h->commands.empty());
    EXPECT_FALSE(h->idleStatus.empty());
    // Finishing with an empty queue must simply leave it empty.
    h->FinishCommand();
    EXPECT_TRUE(h->commands.empty());
}

}  // namespace
