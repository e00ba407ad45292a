// The banana stock on the starting island once the first hut makes the tribe
// hungry: a tribe of 8 played as the task hints say, three members on the
// banana palms, two on the coconut palms and three chopping, from an empty
// food store. The game's own rates throughout; the figures are recorded as
// test properties.
#include "WorldTestSupport.h"

#include "app/CGameData.h"
#include "app/FoodType.h"
#include "app/HumanState.h"
#include "app/ObjectType.h"
#include "app/SAppearance.h"
#include "app/SPlayerProfile.h"
#include "tribe/CHumanEntity.h"
#include "world/SCommand.h"

#include <memory>
#include <string>
#include <vector>

namespace world_test {
namespace {

class ShippedIslandFoodTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        LoadShippedDescriptions();
        ASSERT_TRUE(GetGameData()->CreateProfile("ANA", SAppearance()));
        ASSERT_TRUE(GetGameData()->SelectProfile("ANA"));
    }

    // Anchor cells of the island's objects of the type.
    static std::vector<hgeVector> CellsOf(const CTerrainEntity& w, std::initializer_list<int> types) {
        std::vector<hgeVector> cells;
        for (const CObject* o : w.objects)
            for (int t : types)
                if (o->GetType() == t) cells.push_back(o->GetCell());
        return cells;
    }

    static void Send(CHumanEntity* h, int state, const hgeVector& target) {
        auto order = std::make_unique<SCommand>(1, state, target);
        ASSERT_TRUE(h->GiveCommand(order));
    }
};

TEST_F(ShippedIslandFoodTest, ThreeMembersOnBananaPalmsOutgatherAHungryTribeOfEight) {
    engine->hge->Random_Seed(1);
    // Members on banana palms, then on coconut palms; the rest chop.
    const size_t nb = 3, nc = 2;
    CTerrainEntity* w = MakeWorld();
    ASSERT_TRUE(w->Load(kIsland));
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    w->player = player;
    w->hutBuilt = true;
    for (int tool = 0; tool <= 6; ++tool) player->SetTool(tool, true);
    player->Cargo.SetWantEat(WANT_EAT_BANAN, true);
    player->Cargo.SetWantEat(WANT_EAT_COCO, true);
    player->Cargo.Banans = 0;
    player->Cargo.Coco = 0;
    // Four more members beside the island's four.
    for (int k = 0; static_cast<int>(w->humans.size()) < 8; ++k)
        w->AddHuman(hgeVector(72.0f + 2.0f * k, 60), 11 + k, 25, false, SAppearance(), "M", -1);
    ASSERT_EQ(w->humans.size(), 8u);

    const std::vector<hgeVector> bananas = CellsOf(*w, {PALM_1_BANAN, PALM_2_BANAN, PALM_3_BANAN});
    const std::vector<hgeVector> coconuts = CellsOf(*w, {PALM_1_COCO, PALM_2_COCO, PALM_3_COCO});
    const std::vector<hgeVector> bare = CellsOf(*w, {PALM_1_EMPTY, PALM_2_EMPTY, PALM_3_EMPTY});
    ASSERT_EQ(bananas.size(), 3u);
    ASSERT_GE(coconuts.size(), 2u);
    ASSERT_GE(bare.size(), 3u);
    // A refused order (a hungry member wanting the other fruit) is tried
    // again on a later frame.
    const auto gather = [&](size_t k) {
        auto order = std::make_unique<SCommand>(1, k < nb ? GATHER_FRUITS_BANANAS : GATHER_FRUITS_COCO,
                                                k < nb ? bananas[k % 3] : coconuts[(k - nb) % 3]);
        w->humans[k]->GiveCommand(order);
    };
    Manager()->Update(0.0f);
    for (size_t k = 0; k < w->humans.size(); ++k) {
        // Hungry but not starving, spread so they do not all eat at once:
        // a tribe whose store was kept from running empty.
        w->humans[k]->SetHunger(2.5f + 0.07f * static_cast<float>(k));
        if (k < nb + nc)
            gather(k);
        else
            Send(w->humans[k], CHOP_STATE, bare[(k - nb - nc) % 3]);
    }

    // A player keeps the gatherers at it: an idle one is sent back.
    const float dt = 0.1f;
    const float minutes = 10.0f;
    float gathered = 0, eaten = 0, reached20 = -1;
    for (float t = 0; t < minutes * 60.0f; t += dt) {
        const float before = player->Cargo.Banans;
        Manager()->Update(dt);
        const float now = player->Cargo.Banans;
        if (now > before) gathered += now - before;
        if (now < before) eaten += before - now;
        if (reached20 < 0 && now >= 20.0f) reached20 = t;
        for (size_t k = 0; k < nb + nc; ++k)
            if (w->humans[k]->commands.empty()) gather(k);
    }
    RecordProperty("bananas_gathered_per_minute", std::to_string(gathered / minutes));
    RecordProperty("bananas_eaten_per_minute", std::to_string(eaten / minutes));
    RecordProperty("seconds_to_20_bananas", std::to_string(reached20));
    EXPECT_GT(gathered, eaten);
    EXPECT_GE(reached20, 0.0f) << "20 bananas in store within " << minutes << " minutes";
}

// With the store empty a starving member's needs check leaves it at its
// work, so the fruit gathered piles up before the tribe eats it (at the
// game's rates it takes 16 to 27 game minutes; without it, never).
TEST_F(ShippedIslandFoodTest, AStarvingTribeOfEightWithFiveGatherersFillsTheEmptyStore) {
    engine->hge->Random_Seed(1);
    const size_t nb = 3, nc = 2;
    CTerrainEntity* w = MakeWorld();
    ASSERT_TRUE(w->Load(kIsland));
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    w->player = player;
    w->hutBuilt = true;
    for (int tool = 0; tool <= 6; ++tool) player->SetTool(tool, true);
    player->Cargo.SetWantEat(WANT_EAT_BANAN, true);
    player->Cargo.SetWantEat(WANT_EAT_COCO, true);
    player->Cargo.Banans = 0;
    player->Cargo.Coco = 0;
    for (int k = 0; static_cast<int>(w->humans.size()) < 8; ++k)
        w->AddHuman(hgeVector(72.0f + 2.0f * k, 60), 11 + k, 25, false, SAppearance(), "M", -1);
    ASSERT_EQ(w->humans.size(), 8u);
    const std::vector<hgeVector> bananas = CellsOf(*w, {PALM_1_BANAN, PALM_2_BANAN, PALM_3_BANAN});
    const std::vector<hgeVector> coconuts = CellsOf(*w, {PALM_1_COCO, PALM_2_COCO, PALM_3_COCO});
    ASSERT_EQ(bananas.size(), 3u);
    ASSERT_GE(coconuts.size(), 2u);
    const auto gather = [&](size_t k) {
        auto order = std::make_unique<SCommand>(1, k < nb ? GATHER_FRUITS_BANANAS : GATHER_FRUITS_COCO,
                                                k < nb ? bananas[k % 3] : coconuts[(k - nb) % 3]);
        w->humans[k]->GiveCommand(order);
    };
    Manager()->Update(0.0f);
    for (size_t k = 0; k < w->humans.size(); ++k) {
        // Starving: every member below the hunger at which it must eat, so
        // the three others refuse to chop.
        w->humans[k]->SetHunger(1.0f + 0.1f * static_cast<float>(k));
        if (k < nb + nc) gather(k);
    }
    const float dt = 0.1f;
    const float minutes = 30.0f;
    float gathered = 0, eaten = 0, reached20 = -1;
    for (float t = 0; t < minutes * 60.0f && reached20 < 0; t += dt) {
        const float before = player->Cargo.Banans;
        Manager()->Update(dt);
        const float now = player->Cargo.Banans;
        if (now > before) gathered += now - before;
        if (now < before) eaten += before - now;
        if (now >= 20.0f) reached20 = t;
        for (size_t k = 0; k < nb + nc; ++k)
            if (w->humans[k]->commands.empty()) gather(k);
    }
    RecordProperty("bananas_gathered", std::to_string(gathered));
    RecordProperty("bananas_eaten", std::to_string(eaten));
    RecordProperty("seconds_to_20_bananas", std::to_string(reached20));
    EXPECT_GE(reached20, 0.0f) << "20 bananas in store within " << minutes << " minutes";
}

}  // namespace
}  // namespace world_test
