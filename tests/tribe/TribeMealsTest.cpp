// A tribe of 8 with no orders that has just gone hungry, eating from the
// store at its one food depot: how fast the store empties and what the food
// gave. Eating takes 1.2 units a second per member and gives 0.2 hunger for
// the wanted food, 0.1 for another.
#include "ExecutorTestSupport.h"

#include "app/HumanState.h"
#include "app/ObjectType.h"

#include <vector>

using namespace tribe_test;

namespace {

enum { kMealsDepotId = 820 };

class TribeMealsTest : public ExecutorTest {};

TEST_F(TribeMealsTest, AHungryTribeEatsByTheMealRateUntilTheStoreIsEmpty) {
    Describe(kMealsDepotId, HUT_DEPOT_EAT, {"XG"});
    world->player = player;
    world->hutBuilt = true;
    Place(kMealsDepotId, 15, 3);
    // Only bananas opened: every member wants them.
    player->Cargo.SetWantEat(WANT_EAT_COCO, false);
    const float bananas = 16, coconuts = 52;
    player->Cargo.Banans = bananas;
    player->Cargo.Coco = coconuts;
    std::vector<CHumanEntity*> tribe;
    for (int k = 0; k < 8; ++k) {
        CHumanEntity* h = Human(4.0f + 2.0f * k, 12, k % 2 == 0);
        // Just above the level where an idle member goes to eat.
        h->SetHunger(5.01f);
        tribe.push_back(h);
    }

    // Game seconds; hunger gained by the whole tribe.
    float gained = 0, t = 0, firstBite = -1;
    while (t < 600.0f && player->Cargo.HasAny()) {
        std::vector<float> before;
        for (const CHumanEntity* h : tribe) before.push_back(h->hunger);
        const float stock = player->Cargo.Banans + player->Cargo.Coco;
        Frames(1, kStep);
        t += kStep;
        for (size_t k = 0; k < tribe.size(); ++k) {
            if (tribe[k]->hunger > before[k]) gained += tribe[k]->hunger - before[k];
            EXPECT_LE(tribe[k]->hunger, 7.0f);
        }
        if (firstBite < 0 && player->Cargo.Banans + player->Cargo.Coco < stock) firstBite = t;
    }
    ASSERT_FALSE(player->Cargo.HasAny()) << "after " << t << " s";
    // Nobody eats before its hunger falls below 5, 0.01 / 0.0015 s from the start.
    EXPECT_GT(firstBite, 0.01f / 0.0015f);
    RecordProperty("seconds_to_first_bite", std::to_string(firstBite));
    RecordProperty("seconds_to_empty", std::to_string(t));
    // The whole store, eaten at no more than 8 x 1.2 units a second.
    EXPECT_GE(t - firstBite, (bananas + coconuts) / (8 * 1.2f) - kStep);
    // Each unit gave its share of hunger once: bananas 1/6, coconuts 1/12.
    EXPECT_NEAR(gained, bananas / 6.0f + coconuts / 12.0f, 0.05f);
    // 7 hunger for 8 members 2 below full: none is full, all still hungry.
    for (const CHumanEntity* h : tribe) EXPECT_LT(h->hunger, 7.0f);
}

}  // namespace
