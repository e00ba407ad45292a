// The first-totem task played on the real application over the shipped data
// (null backends): the storage prepared at that point of the chain, a member
// sent to the totem's last stage with the mouse. With a stone of totem 1
// still unfound it shows the missing-gem idea and builds nothing; with all
// found it finishes the totem, which takes its stones and wins the task,
// whose victory leaves the island for the match-3 level map; back on the
// island, a member sent to the totem opens that map again.
#include "minigames/kit/TotemGameSession.h"

#include "app/HintId.h"
#include "app/ObjectType.h"
#include "app/SBuildState.h"
#include "app/SLevelProgress.h"
#include "hud/story/CHintGlobalScreen.h"
#include "minigames/match3/CStartMiniGameScreen.h"
#include "tribe/CIdeasEntity.h"
#include "tribe/CPuzzlePartEntity.h"

namespace totem_games {
namespace {

class FirstTotemEndToEndTest : public TotemGameSession {
protected:
    void ContinueAtTheFirstTotem(bool hints = false) {
        ASSERT_NO_FATAL_FAILURE(ContinueAt(chain_storage::ChainPoint::FirstTotem, [hints](SPlayerProfile& p) {
            p.use_hint = hints;
            p.SetTool(TOOLS_MOLOT, true);
            p.Cargo.Wood = 200;
            p.Cargo.Stones = 200;
            p.Cargo.Skines = 40;
        }));
        // The task's window comes up a moment after the island and pauses it.
        ASSERT_NO_FATAL_FAILURE(ConfirmTaskWindows(8.0f));
        ASSERT_EQ(Find<CNewTaskScreen>(), nullptr) << ScreensNow();
    }
    CHumanEntity* Builder() const {
        for (CHumanEntity* h : World()->humans)
            if (h->selected) return h;
        return nullptr;
    }
    // The live "play again" panel, or null.
    CHintGlobalScreen* PlayAgainHint() const {
        for (auto* list : {&Manager()->entities, &Manager()->pending})
            for (CEntity* e : *list)
                if (auto* p = dynamic_cast<CHintGlobalScreen*>(e);
                    p && !p->dead && p->hintId == HINT_TOTEM_1_RETURN_TO_GAME)
                    return p;
        return nullptr;
    }
    CObject* Site() const {
        for (CObject* o : World()->objects)
            if (!o->dead && o->GetType() == TOTEM_1_BASIS_2) return o;
        return nullptr;
    }
};

TEST_F(FirstTotemEndToEndTest, AnUnfoundStoneStopsTheLastStageWithTheIdea) {
    ASSERT_NO_FATAL_FAILURE(ContinueAtTheFirstTotem());
    CPuzzlePartEntity* unfound = nullptr;
    for (CPuzzlePartEntity* s : World()->preciousStones)
        if (s->totem == 1) unfound = s;
    ASSERT_NE(unfound, nullptr);
    unfound->found = false;
    CObject* site = SendBuilderTo(TOTEM_1_BASIS_2);
    ASSERT_NE(site, nullptr);
    CHumanEntity* builder = Builder();
    ASSERT_NE(builder, nullptr);
    const float before = site->buildState->Building;
    ASSERT_TRUE(RunUntil([&] { return builder->idea && builder->idea->key == "IdeasNoJewel"; }, 60.0f))
        << "the builder reached the site and asked for the stone";
    EXPECT_EQ(site, Site());
    EXPECT_EQ(site->buildState->Building, before);
    // It waits and asks again: the retry stands first in its queue.
    ASSERT_FALSE(builder->commands.empty());
    EXPECT_EQ(builder->commands.front()->state, BUILD_STATE);
    EXPECT_GT(builder->commands.front()->countdown, 10.0f);
    const int retries = builder->commands.front()->retries;
    RunGameTime(10.0f);
    EXPECT_EQ(builder->idea, nullptr) << "the idea shows for a moment";
    ASSERT_TRUE(RunUntil([&] { return builder->idea && builder->idea->key == "IdeasNoJewel"; }, 20.0f));
    EXPECT_EQ(builder->commands.front()->retries, retries + 1);
    EXPECT_EQ(site->buildState->Building, before);
    EXPECT_EQ(Player()->totem, 1);
}

TEST_F(FirstTotemEndToEndTest, WithEveryStoneFoundTheTotemStandsTheTaskIsWonAndAVisitReopensItsGame) {
    ASSERT_NO_FATAL_FAILURE(ContinueAtTheFirstTotem());
    const int task = Player()->task;
    CObject* site = SendBuilderTo(TOTEM_1_BASIS_2);
    ASSERT_NE(site, nullptr);
    ASSERT_TRUE(RunUntil([&] { return World()->CountObjectsOfType(TOTEM_1) == 1; }, 240.0f))
        << "the totem finished; site progress " << (Site() && Site()->buildState ? Site()->buildState->Building : -1);
    EXPECT_EQ(Player()->totem, 2);
    for (const CPuzzlePartEntity* s : World()->preciousStones) EXPECT_NE(s->totem, 1) << s->texture;
    EXPECT_TRUE(Player()->GetLevelProgress(61)->open);
    ASSERT_TRUE(RunUntil([&] { return Find<CVictoryTaskScreen>() != nullptr; }, 30.0f)) << ScreensNow();
    // Its OK glides to the totem, plays the burst, then leaves the island
    // for the match-3 level map.
    ASSERT_TRUE(RunUntil(
        [&] {
            ConfirmTaskWindow();
            return Find<CStartMiniGameScreen>() != nullptr;
        },
        30.0f))
        << ScreensNow();
    EXPECT_EQ(GetGameData()->playScreen->gameScreen, nullptr);
    EXPECT_GT(Player()->task, task);

    // "EXIT" brings the island back; a member sent to the totem walks there
    // and its game's map opens again.
    ASSERT_NO_FATAL_FAILURE(AnswerTheIntro());
    CStartMiniGameScreen* map = Find<CStartMiniGameScreen>();
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown(map, map->backButton));
    ASSERT_TRUE(RunUntil([&] { return GetGameData()->playScreen->gameScreen != nullptr; }, 10.0f)) << ScreensNow();
    ASSERT_NO_FATAL_FAILURE(WaitForIsland());
    ASSERT_NO_FATAL_FAILURE(ConfirmTaskWindows(8.0f));
    ASSERT_EQ(World()->CountObjectsOfType(TOTEM_1), 1);
    ASSERT_NE(SendBuilderTo(TOTEM_1), nullptr);
    ASSERT_TRUE(RunUntil([&] { return Find<CStartMiniGameScreen>() != nullptr; }, 90.0f)) << ScreensNow();
    EXPECT_EQ(GetGameData()->playScreen->gameScreen, nullptr);
}

}  // namespace
}  // namespace totem_games
