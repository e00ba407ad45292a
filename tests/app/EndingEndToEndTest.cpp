// The end of the game as a player meets it, through the application on the
// null backends: the storage prepared at the third-totem task, the game
// continued from the menu, the task read, the third totem finished. The
// victory's OK plays the closing story and the credits; their OK leads to
// the main menu with the game marked won on disk, and "Play" starts a new
// game with the opening story. And the whole chain as a tester runs it,
// each task won by the debug key, to the same end.
#include "minigames/kit/TotemGameSession.h"

#include "app/CGameData.h"
#include "framework/hge/Conversions.h"
#include "frontend/CCreditsScreen.h"
#include "hud/CDeadHumanScreen.h"
#include "hud/CNewPairHumanScreen.h"
#include "hud/tasks/CTask.h"
#include "hud/tasks/CTaskManager.h"
#include "minigames/match3/CStartMiniGameScreen.h"
#include "hud/story/CSlideHistoryScreen.h"
#include "support/StoredWinAndSave.h"


#include <utility>

namespace {

using namespace totem_games;

class EndingEndToEndTest : public TotemGameSession {
protected:
    std::pair<std::string, std::string> StoredFlags() const {
        return StoredWinAndSave(GetGameData()->GetProfileStorePath());
    }

    // Compares pointers only: the entity may be freed.
    bool Alive(const CEntity* entity) const {
        for (auto* list : {&Manager()->entities, &Manager()->pending})
            for (const CEntity* e : *list)
                if (e == entity) return true;
        return false;
    }

    // The story, the credits and their OK: the main menu on top, no island
    // left, the win and no game to continue on disk.
    void ThroughTheEndingToTheMenu() {
        ASSERT_NO_FATAL_FAILURE(ThroughTheClosingStory());
        ASSERT_TRUE(RunUntil([&] { return Find<CCreditsScreen>("credits") != nullptr; }, 5.0f)) << ScreensNow();
        CCreditsScreen* credits = Find<CCreditsScreen>("credits");
        EXPECT_EQ(credits->listener, GetGameData()->playScreen);
        EXPECT_FLOAT_EQ(credits->GetAbsoluteLayer(), 45.0f);
        ASSERT_NO_FATAL_FAILURE(ClickWhenShown(credits, credits->okButton));
        ASSERT_TRUE(RunUntil(
            [&] {
                CMenuScreen* menu = Find<CMenuScreen>();
                return menu && Manager()->screens.back() == menu && menu->GetAbsoluteAlpha() == 1.0f;
            },
            10.0f))
            << ScreensNow();
        EXPECT_TRUE(RunUntil([&] { return !Alive(credits) && !Find<CTerrainScreen>(); }, 2.0f))
            << "the credits and the island fade out and go";
        EXPECT_EQ(StoredFlags(), std::make_pair(BoolToString(true), BoolToString(false)));
        EXPECT_TRUE(Player()->win);
        EXPECT_FALSE(Player()->save);
    }

    // A message of the living tribe over the island (a new couple, a death)
    // is read and closed; true when there was one.
    bool ReadTribeMessage() {
        const std::pair<const CEntity*, CMyButtonEntity*> windows[] = {
            {Find<CNewPairHumanScreen>(), Find<CNewPairHumanScreen>() ? Find<CNewPairHumanScreen>()->okButton : nullptr},
            {Find<CDeadHumanScreen>(), Find<CDeadHumanScreen>() ? Find<CDeadHumanScreen>()->okButton : nullptr}};
        for (const auto& [window, ok] : windows)
            if (window && ok && window->GetAbsoluteAlpha() >= 1.0f) {
                Click(ok);
                return true;
            }
        return false;
    }

    // The match-3 map, once shown, is left by its "EXIT" (its intro read
    // first); the count of maps left grows.
    void LeaveAShownMap(int& maps) {
        if (CStartHintMiniGameScreen* intro = Find<CStartHintMiniGameScreen>();
            intro && intro->GetAbsoluteAlpha() >= 1.0f) {
            Click(intro->okButton);
            return;
        }
        CStartMiniGameScreen* map = Find<CStartMiniGameScreen>();
        if (map && !map->closeWhenFaded && map->GetAbsoluteAlpha() >= 1.0f &&
            Manager()->screens.back() == static_cast<CEntity*>(map)) {
            ++maps;
            Click(map->backButton);
        }
    }

    // The closing story's slides, each left by "Continue" once it is fully shown.
    void ThroughTheClosingStory() {
        ASSERT_TRUE(RunUntil([&] { return Find<CHistoryScreen>("end_history") != nullptr; }, 10.0f)) << ScreensNow();
        CHistoryScreen* story = Find<CHistoryScreen>("end_history");
        EXPECT_EQ(StoredFlags().first, BoolToString(true)) << "the win is on disk when the closing story starts";
        for (size_t left = 2; left-- > 0;) {
            ASSERT_TRUE(RunUntil(
                [&] { return story->slide && story->slides.size() == left && !story->continueButton->paused; },
                10.0f))
                << "slide " << 2 - left;
            EXPECT_NE(Find<CSlideHistoryScreen>(), nullptr);
            EXPECT_EQ(Find<CCreditsScreen>(), nullptr) << "no credits before the story's end";
            Click(story->continueButton);
        }
    }
};

TEST_F(EndingEndToEndTest, TheThirdTotemEndsTheGameWithTheStoryTheCreditsAndTheWinOnDisk) {
    ASSERT_NO_FATAL_FAILURE(ContinueAtTheThirdTotem([](SPlayerProfile&) {}));
    ASSERT_EQ(StoredFlags(), std::make_pair(BoolToString(false), BoolToString(true)));
    // The last task's window on its timer, read.
    ASSERT_TRUE(RunUntil([&] { return Find<CNewTaskScreen>() != nullptr; }, 20.0f)) << ScreensNow();
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown(Find<CNewTaskScreen>(), ButtonOf(Find<CNewTaskScreen>(), "OK")));
    ASSERT_TRUE(RunUntil([&] { return !Find<CNewTaskScreen>(); }, 5.0f));

    // The third totem stands finished, as its builders would leave it.
    ASSERT_TRUE(chain_storage::ReplaceFirst(*World(), {TOTEM_3_BASIS_1, TOTEM_3_BASIS_2}, TOTEM_3, false));
    ASSERT_TRUE(RunUntil([&] { return Find<CVictoryTaskScreen>() != nullptr; }, 10.0f)) << "the last task is won";
    CVictoryTaskScreen* victory = Find<CVictoryTaskScreen>();
    EXPECT_EQ(Find<CHistoryScreen>(), nullptr) << "the story waits for the victory's OK";
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown(victory, victory->closeButton));

    ASSERT_NO_FATAL_FAILURE(ThroughTheEndingToTheMenu());

    // "Play" asks nothing and starts a new game with the opening story.
    ASSERT_NO_FATAL_FAILURE(PressPlay());
    ASSERT_TRUE(RunUntil([&] { return Find<CHistoryScreen>("start_history") != nullptr; }, 10.0f)) << ScreensNow();
    EXPECT_EQ(Find<CQuestionContScreen>(), nullptr);
    ASSERT_NO_FATAL_FAILURE(WaitForIsland());
    EXPECT_TRUE(Player()->win) << "a new game keeps the win";
    EXPECT_FALSE(LogHasMissingLine());
}

// From a new profile without hints: each task's window opens on its timer
// and is read, the debug key wins the task and its victory is confirmed. The
// match-3 map the fourth task's window opens is left by its own "EXIT"; the
// markers of totems and the stable, never built here, open nothing. The last
// victory ends the game.
TEST_F(EndingEndToEndTest, TheWholeChainWonByTheDebugKeyEndsTheGame) {
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    app->hge->Ini_SetInt("DEBUG", "DebugInfo", 1);
    const int tasks = static_cast<int>(GetTaskManager()->taskPaths.size());
    ASSERT_EQ(tasks, 13);
    int maps = 0;
    for (int n = 0; n < tasks; ++n) {
        SCOPED_TRACE("task " + std::to_string(n + 1));
        if (n > 0) {
            // The next window on its timer, read; the island paused under it.
            ASSERT_TRUE(RunUntil(
                [&] {
                    ReadTribeMessage();
                    LeaveAShownMap(maps);
                    return Find<CNewTaskScreen>() && Shown(Find<CNewTaskScreen>(), "OK");
                },
                120.0f))
                << ScreensNow();
            EXPECT_TRUE(GetGameData()->GetTerrainScreen()->paused);
            Click(ButtonOf(Find<CNewTaskScreen>(), "OK"));
            ASSERT_TRUE(RunUntil([&] { return !Find<CNewTaskScreen>(); }, 5.0f)) << ScreensNow();
        }
        // The island on top again (the match-3 task's window opens the map,
        // which is left by its "EXIT" for the island rebuilt from its save).
        ASSERT_TRUE(RunUntil(
            [&] {
                ReadTribeMessage();
                LeaveAShownMap(maps);
                CTerrainScreen* island = GetGameData()->GetTerrainScreen();
                return Find<CVictoryTaskScreen>() ||
                       (island && Manager()->screens.back() == island && World()->GetAbsoluteAlpha() == 1.0f);
            },
            30.0f))
            << ScreensNow();
        ASSERT_EQ(Player()->task, n);
        // A rebuilt island takes its task back on the task timer.
        ASSERT_TRUE(RunUntil([] { return GetTaskManager()->currentTask != nullptr; }, 15.0f));
        EXPECT_EQ(GetTaskManager()->currentTask->textTask, "TASK_" + std::to_string(n + 1) + "_TEXT");
        // A goal the island already meets is won at once; the others by the key.
        if (!Find<CVictoryTaskScreen>()) Press(HGEK_NUMLOCK);
        ASSERT_TRUE(RunUntil(
            [&] {
                CVictoryTaskScreen* v = Find<CVictoryTaskScreen>();
                return v && v->GetAbsoluteAlpha() == 1.0f && !v->slideIn;
            },
            10.0f))
            << ScreensNow();
        Frames(30);
        Press(HGEK_ENTER);
        ASSERT_TRUE(RunUntil([&] { return !Find<CVictoryTaskScreen>(); }, 5.0f)) << ScreensNow();
    }
    EXPECT_EQ(maps, 1) << "the match-3 map once, from the fourth task's window";
    ASSERT_NO_FATAL_FAILURE(ThroughTheEndingToTheMenu());
    EXPECT_FALSE(LogHasMissingLine());
}

}  // namespace
