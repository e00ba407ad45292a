// Which player orders a member takes: illness, needs and age, the refusal
// it shows, and the food it wants.
#include "MemberTestSupport.h"

#include "app/CGameData.h"
#include "app/FoodType.h"
#include "app/HumanState.h"
#include "app/SPlayerProfile.h"
#include "tribe/CIdeasEntity.h"

#include <set>

using namespace tribe_test;

namespace {

using OrderObedienceTest = MemberTest;

// Tests which orders a member accepts by giving it one at a time and looking at the queue, the
// idea it shows and who owns the order afterwards. Orders of mode 1 come from the player and are
// weighed against illness, needs and age, while those of mode 0 pass untested. With a need low,
// only orders that serve it get through among those tried, and hunger is judged by the food the
// member wants, which is drawn at random from the foods the player has opened.
std::string IdeaOf(const CHumanEntity* h) { return h->idea ? h->idea->key : ""; }

// A current player for the test's span.
struct ProfileScope {
    ProfileScope() {
        // Game data outlives a test, so profiles left by an earlier one are dropped first.
        GetGameData()->ClearProfiles();
        GetGameData()->CreateProfile("P", SAppearance());
        GetGameData()->SelectProfile("P");
        // Belongs to the game data; the pointer is good only until the destructor clears the
        // profiles.
        player = GetGameData()->GetCurrentPlayer();
    }
    // Runs also when a failed ASSERT leaves the test early.
    ~ProfileScope() { GetGameData()->ClearProfiles(); }
    SPlayerProfile* player = nullptr;
};

TEST_F(OrderObedienceTest, PlayerOrdersPassIllnessNeedsAndAge) {
    struct Needs {
        float hunger, thirst, vivacity, tiredness;
    };
    const Needs full{7, 7, 7, 7};
    // Illness comes before needs: the ill member with all needs at 0 still walks. Hunger comes
    // before thirst, so with both at 1 the refusal shows the food idea. The bounds are strict:
    // hunger of 2 is not low, and an age of exactly 10 may chop although 12 may not.
    const struct {
        const char* what;
        float age;
        bool ill;
        bool shaman;
        Needs needs;
        int wantEat;
        int state;
        bool accepted;
        const char* idea;
    } cases[] = {
        {"a healthy adult chops", 20, false, false, full, WANT_EAT_NONE, CHOP_STATE, true, ""},
        {"an ill member walks with every need empty", 20, true, false, {0, 0, 0, 0}, WANT_EAT_NONE, WALK_STATE,
         true, ""},
        {"an ill member takes things home", 20, true, false, full, WANT_EAT_NONE, TAKE_GATHER_STATE, true, ""},
        {"an ill member does not chop", 20, true, false, full, WANT_EAT_NONE, CHOP_STATE, false, "IdeasIll"},
        {"an ill shaman names the shaman's illness", 50, true, true, full, WANT_EAT_NONE, FISH_STATE, false,
         "IdeasIllShaman"},
        {"hungry for bananas gathers bananas", 20, false, false, {1, 7, 7, 7}, WANT_EAT_BANAN,
         GATHER_FRUITS_BANANAS, true, ""},
        {"hungry for bananas does not chop", 20, false, false, {1, 7, 7, 7}, WANT_EAT_BANAN, CHOP_STATE, false,
         "IdeasWantEat"},
        {"hungry for coconuts gathers coconuts", 20, false, false, {1, 7, 7, 7}, WANT_EAT_COCO, GATHER_FRUITS_COCO,
         true, ""},
        {"hungry for fish fishes", 20, false, false, {1, 7, 7, 7}, WANT_EAT_FISH, FISH_STATE, true, ""},
        {"hungry for bread carries meal", 20, false, false, {1, 7, 7, 7}, WANT_EAT_BAKE, CARRY_MEAL_STATE, true, ""},
        {"hungry for eggs does not fish", 20, false, false, {1, 7, 7, 7}, WANT_EAT_EGGS, FISH_STATE, false,
         "IdeasWantEat"},
        {"hungry wanting nothing does not even walk", 20, false, false, {1, 7, 7, 7}, WANT_EAT_NONE, WALK_STATE,
         false, "IdeasWantEat"},
        {"hungry wanting grass does not walk", 20, false, false, {1, 7, 7, 7}, WANT_EAT_GRASS, WALK_STATE, false,
         "IdeasWantEat"},
        {"hunger decides before thirst", 20, false, false, {1, 1, 7, 7}, WANT_EAT_EGGS, CHOP_STATE, false,
         "IdeasWantEat"},
        {"hunger of exactly 2 is not low", 20, false, false, {2, 7, 7, 7}, WANT_EAT_NONE, CHOP_STATE, true, ""},
        {"thirsty drinks from the river", 20, false, false, {7, 1, 7, 7}, WANT_EAT_NONE, DRINK_FROM_RIVER, true,
         ""},
        {"thirsty does not build", 20, false, false, {7, 1, 7, 7}, WANT_EAT_NONE, BUILD_STATE, false, "IdeasDrink"},
        {"lonely does not quarry", 20, false, false, {7, 7, 1, 7}, WANT_EAT_NONE, QUARRY_STONE, false,
         "SmileIntercourse"},
        {"tired sleeps", 20, false, false, {7, 7, 7, 1}, WANT_EAT_NONE, SLEEPING_STATE, true, ""},
        {"tired does not chop", 20, false, false, {7, 7, 7, 1}, WANT_EAT_NONE, CHOP_STATE, false, "IdeasSleep"},
        {"a child walks", 9.9f, false, false, full, WANT_EAT_NONE, WALK_STATE, true, ""},
        {"a child swings", 9.9f, false, false, full, WANT_EAT_NONE, SWING_STATE, true, ""},
        {"a child does not fish", 9.9f, false, false, full, WANT_EAT_NONE, FISH_STATE, false, "IdeasQuestion"},
        {"exactly 10 chops", 10, false, false, full, WANT_EAT_NONE, CHOP_STATE, true, ""},
        {"a youth does not chop", 12, false, false, full, WANT_EAT_NONE, CHOP_STATE, false, "IdeasQuestion"},
        {"a youth fishes", 12, false, false, full, WANT_EAT_NONE, FISH_STATE, true, ""},
        {"16 does not build", 16, false, false, full, WANT_EAT_NONE, BUILD_STATE, false, "IdeasQuestion"},
        {"17 builds", 17, false, false, full, WANT_EAT_NONE, BUILD_STATE, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CHumanEntity* h = Human(3, 3, true, c.age);
        h->SetIll(c.ill);
        h->SetShaman(c.shaman);
        h->SetHunger(c.needs.hunger);
        h->SetThirst(c.needs.thirst);
        h->SetVivacity(c.needs.vivacity);
        h->SetTiredness(c.needs.tiredness);
        h->wantEat = c.wantEat;
        // A simulation order already queued shows what the second one does to the queue: replace
        // it or empty it.
        auto first = Order(0, CHOP_STATE);
        ASSERT_TRUE(h->GiveCommand(first));
        auto order = Order(1, c.state, hgeVector(6, 7));
        // An accepted order is moved out of the pointer, so its address is kept for the
        // comparison.
        SCommand* raw = order.get();
        EXPECT_EQ(h->GiveCommand(order), c.accepted);
        EXPECT_EQ(IdeaOf(h), c.idea);
        if (c.accepted) {
            // A size of one proves that the earlier chop order was replaced and not merely pushed
            // back.
            ASSERT_EQ(h->commands.size(), 1u);
            EXPECT_EQ(h->commands.front().get(), raw);
        } else {
            // Refused: the queue is emptied and the order stays the caller's.
            EXPECT_TRUE(h->commands.empty());
            EXPECT_EQ(order.get(), raw);
            EXPECT_EQ(h->activity, NONE_STATE);
        }
        // The wanted food is never chosen by the test.
        EXPECT_EQ(h->wantEat, c.wantEat);
        world->RemoveHuman(h->GetId());
        // The next member is put on the same cell, so its type is reset in case the last one
        // changed it.
        SetType(3, 3, NONE);
    }
}

TEST_F(OrderObedienceTest, SimulationOrdersAreNotTested) {
    CHumanEntity* h = Human(3, 3, true, 5);
    // From the player a child's fishing order is refused; mode 0 skips the age test altogether.
    auto order = Order(0, CHOP_STATE);
    EXPECT_TRUE(h->GiveCommand(order));
    EXPECT_EQ(h->idea, nullptr);
}

TEST_F(OrderObedienceTest, WantedFoodIsDrawnOnlyFromOpenedFoodsAndOnlyWhenNoneIsWanted) {
    ProfileScope profile;
    SPlayerProfile* player = profile.player;
    ASSERT_NE(player, nullptr);
    // With every wish off there is nothing to draw from, and the wanted food stays none.
    for (auto& wish : player->Cargo.WantEat) wish.second = false;
    CHumanEntity* h = Human(3, 3);
    h->ChooseWantedFood();
    EXPECT_EQ(h->wantEat, WANT_EAT_NONE);
    EXPECT_EQ(h->GetWantEatIdea(), "");
    EXPECT_EQ(h->GetNoEatIdea(), "");

    // The stock is not consulted: the store is empty.
    player->Cargo.SetWantEat(WANT_EAT_FISH, true);
    // Asking for this idea draws no food, so fish being open changes nothing yet; GetWantEatIdea
    // on the next line does draw, and from then on both name fish.
    EXPECT_EQ(h->GetNoEatIdea(), "");
    EXPECT_EQ(h->GetWantEatIdea(), "IdeasEatFish");
    EXPECT_EQ(h->GetNoEatIdea(), "IdeasNoEatFish");

    player->Cargo.SetWantEat(WANT_EAT_BANAN, true);
    h->ChooseWantedFood();
    // A wish already held is kept although bananas are now open too.
    EXPECT_EQ(h->wantEat, WANT_EAT_FISH);
    // Grass has no idea of its own, so both calls answer with an empty string.
    h->wantEat = WANT_EAT_GRASS;
    EXPECT_EQ(h->GetWantEatIdea(), "");
    EXPECT_EQ(h->GetNoEatIdea(), "");

    // Both opened foods come up over a few draws, in key order.
    std::set<int> drawn;
    for (int i = 0; i < 60; ++i) {
        // Without the reset the first food drawn would be kept through all 60 rounds.
        h->wantEat = WANT_EAT_NONE;
        h->ChooseWantedFood();
        drawn.insert(h->wantEat);
    }
    // Equality also rules out a draw of none or of an unopened food.
    EXPECT_EQ(drawn, (std::set<int>{WANT_EAT_BANAN, WANT_EAT_FISH}));
}

}  // namespace
