// The second totem's game as a player meets it, headless: the second-totem
// task is won, its window's OK glides the view to the totem and opens the
// sprout select; a level is won with the mouse, another left by "BACK",
// and "EXIT" brings the island back with the experience.
#include "minigames/kit/TotemGameSession.h"
#include "minigames/sprout/SproutSolver.h"

#include "app/SLevelProgress.h"
#include "framework/gui/CBestTextEntity.h"
#include "framework/gui/CMyButtonEntity.h"
#include "hud/tasks/CHintScreenTotem.h"
#include "minigames/kit/CFieldScreen.h"
#include "minigames/sprout/CFlowerIcon.h"
#include "minigames/sprout/CStartSproutScreen.h"
#include "minigames/sprout/CTextBonusEntity.h"
#include "platform/hge/HgeTest.h"
#include "support/MeetNewEntities.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using namespace totem_games;
using namespace sprout_test;

class SproutEndToEndTest : public TotemGameSession {
protected:
    // The open select, not one fading out.
    CStartSproutScreen* Select() const {
        for (auto* list : {&Manager()->entities, &Manager()->pending})
            for (CEntity* e : *list)
                if (auto* m = dynamic_cast<CStartSproutScreen*>(e); m && !e->dead && !m->closeWhenFaded) return m;
        return nullptr;
    }
    // The path's pieces clicked in order, one click per 0.8 s of game time,
    // never a turning piece; the first click also starts the growth.
    // `eachFrame` looks at the game before every frame.
    void PlayTheWay(CMiniGame_1_Screen* screen, int& clicks, const std::function<void()>& eachFrame = {}) {
        const std::vector<SStep> path = FindSproutPath(*screen);
        ASSERT_FALSE(path.empty());
        const int gap = static_cast<int>(0.8f / kDt) + 1;
        for (int frame = 0; frame < 20000 && !screen->won && !screen->over; ++frame) {
            if (eachFrame) eachFrame();
            if (frame % gap) {
                Frames(1);
                continue;
            }
            const CPieceEntity* target = nullptr;
            for (const SStep& s : path) {
                const CPieceEntity* p = screen->grid[s.x][s.y];
                if (p->growth == 0.0f && !Shows(*p, s)) {
                    target = p;
                    break;
                }
            }
            if (target && target->turnEffector) target = nullptr;
            if (target) {
                ClickAt(target->GetAbsoluteX(), target->GetAbsoluteY());
                ++clicks;
            } else if (!screen->started) {
                ClickAt(780, 590);
                ++clicks;
            } else {
                Frames(1);
            }
        }
    }

    // The second-totem task loaded with the totem finished, sprout progress
    // at `levelCur`; the task is won and its victory opens the select.
    void ReachTheSelect(int levelCur, bool intro) {
        ASSERT_NO_FATAL_FAILURE(ContinueAtTheThirdTotem([&](SPlayerProfile& p) {
            p.SetTask(chain_storage::TaskNumberOf("task_12.xml"));
            p.GetLevelProgress(MAGIC_PLACE_SPROUT)->hint = intro;
            p.GetLevelProgress(MAGIC_PLACE_SPROUT)->level_cur = levelCur;
        }));
        ASSERT_NE(GetGameData()->playScreen, nullptr);
        // The task's window comes up; once read, the finished second totem
        // wins the task within seconds.
        ASSERT_TRUE(RunUntil([&] { return Find<CNewTaskScreen>() != nullptr; }, 20.0f));
        ASSERT_NO_FATAL_FAILURE(ClickWhenShown(Find<CNewTaskScreen>(), ButtonOf(Find<CNewTaskScreen>(), "OK")));
        ASSERT_TRUE(RunUntil([&] { return Find<CVictoryTaskScreen>() != nullptr; }, 10.0f));
        CVictoryTaskScreen* victory = Find<CVictoryTaskScreen>();
        ASSERT_NO_FATAL_FAILURE(ClickWhenShown(victory, victory->closeButton));
        ASSERT_TRUE(RunUntil([&] { return Find<CHintScreenTotem>() != nullptr; }, 10.0f)) << "the marker";
        // The glide, the 7.5 s burst, the island saved and closed.
        ASSERT_TRUE(RunUntil([&] { return Select() != nullptr; }, 30.0f));
    }
    // "PLAY" on the shown select; the level's screen once it is there.
    CMiniGame_1_Screen* Play(CStartSproutScreen* select) {
        ClickWhenShown(select, select->playButton);
        RunUntil([&] { return Find<CMiniGame_1_Screen>("sprout") != nullptr; }, 5.0f);
        return Find<CMiniGame_1_Screen>("sprout");
    }
};

TEST_F(SproutEndToEndTest, TheTotemTaskOpensTheSelectALevelIsWonAndTheIslandComesBack) {
    ASSERT_NO_FATAL_FAILURE(ReachTheSelect(0, true));
    CPlayScreen* root = GetGameData()->playScreen;
    EXPECT_EQ(root->gameScreen, nullptr);
    EXPECT_FALSE(root->IsMiniGameRunning());
    EXPECT_TRUE(std::filesystem::exists(Player()->save_file));
    // The task's own experience is paid by now.
    const int experience = Player()->experience;
    CStartSproutScreen* select = Select();
    EXPECT_EQ(select->name, "terrain");
    EXPECT_FLOAT_EQ(select->GetAbsoluteLayer(), 47.0f);
    EXPECT_LT(select->GetAbsoluteAlpha(), 1.0f) << "fades in";
    ASSERT_EQ(select->flowers.size(), 10u);
    EXPECT_TRUE(select->flowers[0]->selected);
    EXPECT_NE(select->flowers[0]->butterfly, nullptr);
    EXPECT_FALSE(select->flowers[1]->enabled);
    ASSERT_NO_FATAL_FAILURE(AnswerTheIntro());

    // "PLAY": level 1; the player turns the way and the flower is reached.
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown(select, select->playButton));
    ASSERT_TRUE(RunUntil([&] { return Find<CMiniGame_1_Screen>("sprout") != nullptr; }, 5.0f));
    CMiniGame_1_Screen* screen = Find<CMiniGame_1_Screen>("sprout");
    EXPECT_NE(screen->startText, nullptr);
    int clicks = 0;
    ASSERT_NO_FATAL_FAILURE(PlayTheWay(screen, clicks));
    ASSERT_TRUE(screen->won);
    const int points = static_cast<int>(screen->score);
    // Two points a second of growth: half the seed, three pieces and the
    // flower at speed 6 (5 s a piece).
    EXPECT_GE(points, 40);
    EXPECT_LE(points, 46);
    EXPECT_EQ(Player()->experience, experience + points);
    CWinMiniGameScreen* win = Find<CWinMiniGameScreen>("WinScreen");
    ASSERT_NE(win, nullptr);
    EXPECT_NE(win->text->text.find(std::to_string(points)), std::string::npos) << win->text->text;
    EXPECT_EQ(screen->backButton, nullptr) << "the back button is forgotten";

    // OK: flower 2 open, the butterfly flying in from flower 1; no second intro.
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown(win, win->okButton));
    ASSERT_TRUE(RunUntil([&] { return Select() != nullptr && !Find<CMiniGame_1_Screen>("sprout"); }, 5.0f));
    select = Select();
    EXPECT_TRUE(select->flowers[1]->enabled);
    EXPECT_TRUE(select->flowers[1]->selected);
    EXPECT_NE(select->flowers[1]->butterflyFlight, nullptr);
    EXPECT_EQ(Player()->GetLevelProgress(MAGIC_PLACE_SPROUT)->level_cur, 1);
    Frames(120);
    EXPECT_EQ(Find<CStartHintMiniGameScreen>(), nullptr);

    // "BACK" in the middle of level 2 leaves at once, nothing paid or recorded.
    const int wonExperience = Player()->experience;
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown(select, select->playButton));
    ASSERT_TRUE(RunUntil([&] { return Find<CMiniGame_1_Screen>("sprout") != nullptr; }, 5.0f));
    screen = Find<CMiniGame_1_Screen>("sprout");
    ClickAt(780, 590);
    Frames(60);
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown(screen, screen->backButton));
    ASSERT_TRUE(RunUntil([&] { return Select() != nullptr && !Find<CMiniGame_1_Screen>("sprout"); }, 5.0f));
    EXPECT_EQ(Player()->experience, wonExperience);
    EXPECT_EQ(Player()->GetLevelProgress(MAGIC_PLACE_SPROUT)->level_cur, 1);

    // "EXIT": the island from its save; the store on disk holds the progress.
    select = Select();
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown(select, select->backButton));
    ASSERT_TRUE(RunUntil([&] { return root->gameScreen != nullptr; }, 5.0f));
    ASSERT_NO_FATAL_FAILURE(WaitForIsland());
    EXPECT_EQ(Player()->experience, wonExperience);
    const std::string users = folder.Read("Zeltworks/Tarvelo/users.xml");
    EXPECT_NE(users.find("<level_cur>1</level_cur>"), std::string::npos);
    EXPECT_FALSE(LogHasMissingLine());
}

// From the main menu's "Mini-games", with no game in progress: level 1 is
// won with the mouse, its progress recorded and nothing paid; "EXIT" on the
// select gives back the mini-game menu.
TEST_F(SproutEndToEndTest, ALevelWonInFreePlayRecordsItsProgressAndPaysNothing) {
    ASSERT_NO_FATAL_FAILURE(OpenTheMiniGameMenu());
    Click(miniGames->sproutButton);
    ASSERT_TRUE(RunUntil([&] { return Select() != nullptr; }, 5.0f)) << ScreensNow();
    CMiniGame_1_Screen* screen = Play(Select());
    ASSERT_NE(screen, nullptr);
    int clicks = 0;
    ASSERT_NO_FATAL_FAILURE(PlayTheWay(screen, clicks));
    ASSERT_TRUE(screen->won);
    CWinMiniGameScreen* win = Find<CWinMiniGameScreen>("WinScreen");
    ASSERT_NE(win, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown(win, win->okButton));
    ASSERT_TRUE(RunUntil([&] { return Select() != nullptr && !Find<CMiniGame_1_Screen>("sprout"); }, 5.0f));
    EXPECT_EQ(Player()->GetLevelProgress(MAGIC_PLACE_SPROUT)->level_cur, 1);
    CStartSproutScreen* select = Select();
    EXPECT_TRUE(select->flowers[1]->enabled);
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown(select, select->backButton));
    ASSERT_NO_FATAL_FAILURE(ExpectTheMenuBackHavingPaidNothing());
}

// Level 4 (progress prepared at 3) carries two wood bonuses on its way: both
// texts rise as the shoot passes and the stock holds 2 more wood after the
// win. On level 5 a wrong turn in front of the shoot loses: "Game over",
// OK back to the select, progress and experience unchanged.
TEST_F(SproutEndToEndTest, LevelFourPaysItsWoodAndAWrongTurnLosesTheNext) {
    ASSERT_NO_FATAL_FAILURE(ReachTheSelect(3, false));
    CStartSproutScreen* select = Select();
    ASSERT_EQ(select->flowers.size(), 10u);
    EXPECT_TRUE(select->flowers[3]->selected);
    const int wood = Player()->Cargo.Wood;
    CMiniGame_1_Screen* screen = Play(select);
    ASSERT_NE(screen, nullptr);
    // Bonus texts are counted as they appear, each once.
    std::vector<std::string> keys;
    auto watch = [&] {
        for (const CTextBonusEntity* t : entity_test::MeetNew<CTextBonusEntity>(*Manager())) keys.push_back(t->key);
    };
    int clicks = 0;
    ASSERT_NO_FATAL_FAILURE(PlayTheWay(screen, clicks, watch));
    ASSERT_TRUE(screen->won) << clicks << " clicks";
    EXPECT_EQ(keys, (std::vector<std::string>{"TEXT_MATCH3_WOOD_BONUS", "TEXT_MATCH3_WOOD_BONUS"}));
    EXPECT_EQ(Player()->Cargo.Wood, wood + 2);
    std::printf("sprout level 4: %d clicks\n", clicks);
    CWinMiniGameScreen* win = Find<CWinMiniGameScreen>("WinScreen");
    ASSERT_NE(win, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown(win, win->okButton));
    ASSERT_TRUE(RunUntil([&] { return Select() != nullptr && !Find<CMiniGame_1_Screen>("sprout"); }, 5.0f));
    EXPECT_EQ(Player()->GetLevelProgress(MAGIC_PLACE_SPROUT)->level_cur, 4);

    // Level 5: the growth started, the piece after the first one is turned
    // off the way before the shoot gets there.
    const int experience = Player()->experience;
    screen = Play(Select());
    ASSERT_NE(screen, nullptr);
    const std::vector<SStep> way = FindSproutPath(*screen);
    ASSERT_GE(way.size(), 2u);
    ClickAt(780, 590);
    ASSERT_TRUE(screen->started);
    CPieceEntity* second = screen->grid[way[1].x][way[1].y];
    for (int turns = 0; turns < 4 && (turns == 0 || Shows(*second, way[1])); ++turns) {
        ClickAt(second->GetAbsoluteX(), second->GetAbsoluteY());
        ASSERT_TRUE(RunUntil([&] { return second->turnEffector == nullptr; }, 3.0f));
    }
    ASSERT_FALSE(Shows(*second, way[1]));
    ASSERT_TRUE(RunUntil([&] { return screen->over; }, 20.0f));
    EXPECT_FALSE(screen->won);
    CWinMiniGameScreen* lost = Find<CWinMiniGameScreen>("WinScreen");
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->text->text, "Game over");
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown(lost, lost->okButton));
    ASSERT_TRUE(RunUntil([&] { return Select() != nullptr && !Find<CMiniGame_1_Screen>("sprout"); }, 5.0f));
    EXPECT_EQ(Player()->GetLevelProgress(MAGIC_PLACE_SPROUT)->level_cur, 4);
    EXPECT_EQ(Player()->experience, experience);
    EXPECT_FALSE(LogHasMissingLine());
}

// A level file cut inside an element: the log names the file, nothing
// grows, BACK goes back to the select, nothing is recorded.
TEST_F(SproutEndToEndTest, AnUnreadableLevelIsLoggedAndBackLeadsToTheSelect) {
    ASSERT_NO_FATAL_FAILURE(ReachTheSelect(0, false));
    const std::string broken = folder.File("broken_sprout.xml");
    std::ofstream(broken) << "<level><size w='6' h=";
    GetGameData()->GetLevelPath(MAGIC_PLACE_SPROUT, 0)->path = broken;
    const int experience = Player()->experience;
    CMiniGame_1_Screen* screen = Play(Select());
    ASSERT_NE(screen, nullptr);
    Frames(40);
    EXPECT_EQ(Find<CWinMiniGameScreen>("WinScreen"), nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown(screen, screen->backButton));
    ASSERT_TRUE(RunUntil([&] { return Select() != nullptr && !Find<CMiniGame_1_Screen>("sprout"); }, 5.0f));
    EXPECT_EQ(Player()->GetLevelProgress(MAGIC_PLACE_SPROUT)->level_cur, 0);
    EXPECT_EQ(Player()->experience, experience);
    int named = 0;
    for (const std::string& line : hge_test::LogLines())
        named += line.find("-ERROR: ") == 0 && line.find("broken_sprout.xml") != std::string::npos;
    EXPECT_EQ(named, 1);
}

}  // namespace

namespace {

// In a game in progress the player chooses an earlier flower, looks at
// another window, and comes back with a click on "PLAY". That click gives
// the window the focus, and the window system tells of the focus only after
// the press: the one click starts the chosen level.
TEST_F(SproutEndToEndTest, TheClickThatBringsTheWindowBackOnPlayStartsTheChosenLevel) {
    ASSERT_NO_FATAL_FAILURE(ReachTheSelect(3, false));
    CStartSproutScreen* select = Select();
    ASSERT_TRUE(RunUntil([&] { return Shown(select, select->playButton); }, 5.0f));
    Click(select->flowers[1]);
    ASSERT_TRUE(select->flowers[1]->selected);
    hge_test::SetFocus(false);
    Frames(5);
    hge_test::SetMouse(select->playButton->GetAbsoluteX(), select->playButton->GetAbsoluteY());
    hge_test::PushKey(HGEK_LBUTTON, true);
    Frames(1);
    hge_test::SetFocus(true);
    Frames(1);
    hge_test::PushKey(HGEK_LBUTTON, false);
    Frames(1);
    EXPECT_TRUE(select->closeWhenFaded) << "the one click; " << ScreensNow();
    ASSERT_TRUE(RunUntil([&] { return Find<CMiniGame_1_Screen>("sprout") != nullptr; }, 5.0f));
    EXPECT_EQ(Find<CMiniGame_1_Screen>("sprout")->seedField->levelIndex, 1);
}

}  // namespace
