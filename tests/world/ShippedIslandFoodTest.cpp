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

    // The starting island with the first hut built, every tool, bananas and
    // coconuts wished for, an empty store and four members beside its four.
    void MakeTribeOfEight() {
        engine->hge->Random_Seed(1);
        w = MakeWorld();
        ASSERT_TRUE(w->Load(kIsland));
        player = GetGameData()->GetCurrentPlayer();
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
        bananas = CellsOf(*w, {PALM_1_BANAN, PALM_2_BANAN, PALM_3_BANAN});
        coconuts = CellsOf(*w, {PALM_1_COCO, PALM_2_COCO, PALM_3_COCO});
        ASSERT_EQ(bananas.size(), 3u);
        ASSERT_GE(coconuts.size(), 2u);
        Manager()->Update(0.0f);
    }

    // Members 0..kOnBananas-1 to banana palms, the next kOnCoconuts to
    // coconut palms. A refused order (a hungry member wanting the other
    // fruit) is tried again on a later frame.
    void Gather(size_t k) {
        auto order = std::make_unique<SCommand>(1, k < kOnBananas ? GATHER_FRUITS_BANANAS : GATHER_FRUITS_COCO,
                                                k < kOnBananas ? bananas[k % 3] : coconuts[(k - kOnBananas) % 3]);
        w->humans[k]->GiveCommand(order);
    }

    struct SBananaRun {
        float gathered = 0, eaten = 0, reached20 = -1;
    };
    // Game time in steps of 0.1 s, a player sending an idle gatherer back;
    // with `untilTwenty` it ends once 20 bananas are in store.
    SBananaRun RunBananas(float minutes, bool untilTwenty) {
        SBananaRun run;
        const float dt = 0.1f;
        for (float t = 0; t < minutes * 60.0f && !(untilTwenty && run.reached20 >= 0); t += dt) {
            const float before = player->Cargo.Banans;
            Manager()->Update(dt);
            const float now = player->Cargo.Banans;
            if (now > before) run.gathered += now - before;
            if (now < before) run.eaten += before - now;
            if (run.reached20 < 0 && now >= 20.0f) run.reached20 = t;
            for (size_t k = 0; k < kOnBananas + kOnCoconuts; ++k)
                if (w->humans[k]->commands.empty()) Gather(k);
        }
        return run;
    }

    static constexpr size_t kOnBananas = 3, kOnCoconuts = 2;
    CTerrainEntity* w = nullptr;
    SPlayerProfile* player = nullptr;
    std::vector<hgeVector> bananas, coconuts;
};

TEST_F(ShippedIslandFoodTest, ThreeMembersOnBananaPalmsOutgatherAHungryTribeOfEight) {
    ASSERT_NO_FATAL_FAILURE(MakeTribeOfEight());
    const std::vector<hgeVector> bare = CellsOf(*w, {PALM_1_EMPTY, PALM_2_EMPTY, PALM_3_EMPTY});
    ASSERT_GE(bare.size(), 3u);
    for (size_t k = 0; k < w->humans.size(); ++k) {
        // Hungry but not starving, spread so they do not all eat at once:
        // a tribe whose store was kept from running empty. The rest chop.
        w->humans[k]->SetHunger(2.5f + 0.07f * static_cast<float>(k));
        if (k < kOnBananas + kOnCoconuts)
            Gather(k);
        else
            Send(w->humans[k], CHOP_STATE, bare[(k - kOnBananas - kOnCoconuts) % 3]);
    }
    const float minutes = 10.0f;
    const SBananaRun run = RunBananas(minutes, false);
    RecordProperty("bananas_gathered_per_minute", std::to_string(run.gathered / minutes));
    RecordProperty("bananas_eaten_per_minute", std::to_string(run.eaten / minutes));
    RecordProperty("seconds_to_20_bananas", std::to_string(run.reached20));
    EXPECT_GT(run.gathered, run.eaten);
    EXPECT_GE(run.reached20, 0.0f) << "20 bananas in store within " << minutes << " minutes";
}

// With the store empty a starving member's needs check leaves it at its
// work, so the fruit gathered piles up before the tribe eats it (here in
// about 15 game minutes at the game's rates; without it, never).
TEST_F(ShippedIslandFoodTest, AStarvingTribeOfEightWithFiveGatherersFillsTheEmptyStore) {
    ASSERT_NO_FATAL_FAILURE(MakeTribeOfEight());
    for (size_t k = 0; k < w->humans.size(); ++k) {
        // Starving: every member below the hunger at which it must eat, so
        // the three others refuse to chop.
        w->humans[k]->SetHunger(1.0f + 0.1f * static_cast<float>(k));
        if (k < kOnBananas + kOnCoconuts) Gather(k);
    }
    const float minutes = 30.0f;
    const SBananaRun run = RunBananas(minutes, true);
    RecordProperty("bananas_gathered", std::to_string(run.gathered));
    RecordProperty("bananas_eaten", std::to_string(run.eaten));
    RecordProperty("seconds_to_20_bananas", std::to_string(run.reached20));
    EXPECT_GE(run.reached20, 0.0f) << "20 bananas in store within " << minutes << " minutes";
}

}  // namespace
}  // namespace world_test
