// Gomoku as a player meets it, headless: the eggs task won by the debug key,
// its victory glides to the stable and opens gomoku; the intro once, the
// choice, a scripted player (it completes its fives, else extends its
// longest line) plays to the full board, each computer chip coming in the
// first update after 0.6 s of game time; the result pays the eggs and the
// island comes back. Left early by Escape, the game pays nothing.
#include "minigames/kit/TotemGameSession.h"

#include "app/SLevelProgress.h"
#include "framework/gui/CBestTextEntity.h"
#include "framework/gui/CQuestionScreen.h"
#include "minigames/gomoku/CChoiceGomokuScreen.h"
#include "minigames/gomoku/CField.h"
#include "minigames/gomoku/CGomokuEntity.h"
#include "minigames/gomoku/CGomokuField.h"
#include "minigames/gomoku/CGomokuScreen.h"
#include "minigames/gomoku/CWinGomokuScreen.h"
#include "minigames/kit/CSkipButtonEntity.h"

#include <cstdio>

namespace {

using namespace totem_games;

// What the entities receive per frame: the frame times the game's time scale.
constexpr float kGameDt = kDt * 1.55f;

class GomokuEndToEndTest : public TotemGameSession {
protected:
    static int Stones(const CField& f) {
        int n = 0;
        for (const auto& column : f.board)
            for (int v : column) n += v != CField::kEmpty;
        return n;
    }
    // The scripted player's cell: its own five first, else the longest line.
    static bool Choose(const CField& f, int& cx, int& cy) {
        int best = -1;
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < 10; ++y) {
                if (f.board[x][y] != CField::kEmpty) continue;
                const int length = f.IsFive(x, y, CField::kPlayer) ? 100 : f.GetLineLength(x, y, CField::kPlayer);
                if (length > best) best = length, cx = x, cy = y;
            }
        return best >= 0;
    }
    // The eggs task won by the debug key, its victory's OK, gomoku opened
    // (the intro answered when it is pending), "PLAY" and the nests shown.
    void OpenTheBoard(bool intro) {
        ASSERT_NO_FATAL_FAILURE(ContinueAt(chain_storage::ChainPoint::Eggs, [&](SPlayerProfile& p) {
            p.GetLevelProgress(MAGIC_PLACE_GOMOKU)->open = false;
            p.GetLevelProgress(MAGIC_PLACE_GOMOKU)->hint = intro;
            p.Cargo.Eggs = 0.0f;
        }));
        CPlayScreen* root = GetGameData()->playScreen;
        // The eggs task's window opens on its timer; Enter closes it.
        ASSERT_TRUE(RunUntil(
            [&] { return Find<CNewTaskScreen>() && Shown(Find<CNewTaskScreen>(), Find<CNewTaskScreen>()->okButton); },
            12.0f))
            << ScreensNow();
        Press(HGEK_ENTER);
        ASSERT_TRUE(RunUntil([&] { return !Find<CNewTaskScreen>(); }, 5.0f));

        // The debug key wins the eggs task; its victory's OK glides to the stable.
        app->hge->Ini_SetInt("DEBUG", "DebugInfo", 1);
        Press(HGEK_NUMLOCK);
        ASSERT_TRUE(RunUntil(
            [&] { return Find<CVictoryTaskScreen>() && Find<CVictoryTaskScreen>()->GetAbsoluteAlpha() == 1.0f; },
            5.0f))
            << ScreensNow();
        app->hge->Ini_SetInt("DEBUG", "DebugInfo", 0);
        Frames(60);
        Press(HGEK_ENTER);
        ASSERT_TRUE(RunUntil(
            [&] {
                ConfirmTaskWindow();
                return Find<CGomokuScreen>() != nullptr;
            },
            60.0f))
            << ScreensNow();
        EXPECT_EQ(root->gameScreen, nullptr) << "the island is closed";
        EXPECT_TRUE(Player()->save);
        EXPECT_TRUE(root->IsMiniGameRunning());
        EXPECT_EQ(root->placeId, MAGIC_PLACE_GOMOKU);
        screen = Find<CGomokuScreen>();
        EXPECT_FLOAT_EQ(screen->GetAbsoluteLayer(), 40.0f);

        // The intro once, then the choice with "Dagger" chosen; "PLAY".
        if (intro) {
            ASSERT_NO_FATAL_FAILURE(AnswerTheIntro());
            EXPECT_FALSE(Player()->GetLevelProgress(MAGIC_PLACE_GOMOKU)->hint);
        }
        ASSERT_TRUE(RunUntil([&] { return Find<CChoiceGomokuScreen>() != nullptr; }, 5.0f));
        CChoiceGomokuScreen* choice = Find<CChoiceGomokuScreen>();
        EXPECT_TRUE(Player()->GetLevelProgress(MAGIC_PLACE_GOMOKU)->open);
        ASSERT_NO_FATAL_FAILURE(ClickWhenShown(choice, choice->playButton));
        ASSERT_TRUE(RunUntil([&] { return screen->board != nullptr; }, 5.0f));
        EXPECT_EQ(screen->playerChip, "Dinosaur_1_egg_up");
        // The nests fade in one after another.
        ASSERT_TRUE(RunUntil([&] { return screen->board->cells.back()->GetAbsoluteAlpha() >= 1.0f; }, 5.0f));
    }
    // The player's turn, the mouse on the cell and the left button down.
    void PressOnCell(int x, int y) {
        CGomokuField* board = screen->board;
        hge_test::SetMouse(board->GetAbsoluteX() + 48.0f * x, board->GetAbsoluteY() + 54.0f * y);
        Frames(1);
        hge_test::PushKey(HGEK_LBUTTON, true);
        Frames(1);
    }
    bool PlayersTurn() const {
        return screen->board->state == CGomokuField::STATE_PLAYER && !screen->board->busy;
    }

    CGomokuScreen* screen = nullptr;
};

TEST_F(GomokuEndToEndTest, TheEggsTaskOpensGomokuAndTheFullBoardPaysItsEggs) {
    ASSERT_NO_FATAL_FAILURE(OpenTheBoard(true));
    CPlayScreen* root = GetGameData()->playScreen;
    CGomokuField* board = screen->board;
    const CField& model = *board->model;


    int moves = 0, late = 0;
    float slowest = 0.0f, quickest = 99.0f;
    while (!model.IsFull()) {
        ASSERT_TRUE(RunUntil([&] { return model.IsFull() || PlayersTurn(); }, 5.0f));
        if (model.IsFull()) break;
        int x = 0, y = 0;
        ASSERT_TRUE(Choose(model, x, y));
        const int before = Stones(model);
        PressOnCell(x, y);
        ASSERT_EQ(Stones(model), before + 1) << "the player's chip at " << x << "," << y;
        ++moves;
        // Game time since the player's chip.
        float waited = 0.0f;
        auto frame = [&] {
            Frames(1);
            waited += kGameDt;
        };
        hge_test::PushKey(HGEK_LBUTTON, false);
        frame();
        if (moves == 1) {
            // Clicks during the pause, on a taken cell and on an empty one, change nothing.
            for (int cell : {0, 1}) {
                hge_test::SetMouse(board->GetAbsoluteX() + 48.0f * ((x + 5 * cell) % 10),
                                   board->GetAbsoluteY() + 54.0f * ((y + 5 * cell) % 10));
                frame();
                hge_test::PushKey(HGEK_LBUTTON, true);
                frame();
                hge_test::PushKey(HGEK_LBUTTON, false);
                frame();
            }
            EXPECT_EQ(Stones(model), before + 1);
        }
        if (model.IsFull()) break;
        for (int guard = 0; Stones(model) == before + 1 && guard < 2000; ++guard) frame();
        slowest = std::max(slowest, waited);
        quickest = std::min(quickest, waited);
        // The first update after 0.6 s: the timer's frame, then the board's.
        if (waited < 0.6f - 1e-3f || waited > 0.6f + 2.5f * kGameDt) ++late;
    }
    std::printf("gomoku: %d player moves, the computer answered after %.3f..%.3f s\n", moves, quickest, slowest);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(board->state, CGomokuField::STATE_OVER);

    // Skip is gone; 5 s later the result with the count.
    Frames(2);
    EXPECT_TRUE(screen->skipButton->hidden);
    const int eggs = board->CountLineCells();
    ASSERT_TRUE(RunUntil([&] { return screen->resultWindow != nullptr; }, 6.0f));
    std::printf("gomoku: %d eggs\n", eggs);
    EXPECT_NE(screen->resultWindow->text->text.find("Eggs collected: " + std::to_string(eggs) + " "),
              std::string::npos)
        << screen->resultWindow->text->text;
    EXPECT_FLOAT_EQ(Player()->Cargo.Eggs, static_cast<float>(eggs));
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown(screen->resultWindow, screen->resultWindow->okButton));

    // The board fades and the island comes back from the launch save.
    ASSERT_TRUE(RunUntil([&] { return root->gameScreen != nullptr; }, 8.0f)) << ScreensNow();
    ASSERT_NO_FATAL_FAILURE(WaitForIsland());
    EXPECT_FALSE(root->IsMiniGameRunning());
    EXPECT_FLOAT_EQ(Player()->Cargo.Eggs, static_cast<float>(eggs));

    // The shipyard task follows, with its site open on the island.
    EXPECT_EQ(Player()->task, chain_storage::TaskNumberOf("task_11.xml"));
    ASSERT_TRUE(RunUntil([] { return GetTaskManager()->currentTask != nullptr; }, 20.0f));
    EXPECT_EQ(GetTaskManager()->currentTask->textTask, "TASK_11_TEXT");
    bool shipyardSite = false;
    for (CObject* o : World()->objects) shipyardSite = shipyardSite || (!o->dead && o->GetType() == SHIPYARD_BASIS_1);
    EXPECT_TRUE(shipyardSite);
    EXPECT_FALSE(LogHasMissingLine());
}

// From the main menu's "Mini-games", with no game in progress: the board is
// played full; the result pays no eggs and its OK gives back the menu.
TEST_F(GomokuEndToEndTest, AGamePlayedToTheEndInFreePlayPaysNothing) {
    ASSERT_NO_FATAL_FAILURE(OpenTheMiniGameMenu());
    Click(miniGames->gomokuButton);
    ASSERT_TRUE(RunUntil([&] { return Find<CChoiceGomokuScreen>() != nullptr; }, 5.0f)) << ScreensNow();
    screen = Find<CGomokuScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_FLOAT_EQ(screen->GetAbsoluteLayer(), 40.0f);
    CChoiceGomokuScreen* choice = Find<CChoiceGomokuScreen>();
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown(choice, choice->playButton));
    ASSERT_TRUE(RunUntil([&] { return screen->board != nullptr; }, 5.0f));
    ASSERT_TRUE(RunUntil([&] { return screen->board->cells.back()->GetAbsoluteAlpha() >= 1.0f; }, 5.0f));
    const CField& model = *screen->board->model;
    for (int moves = 0; !model.IsFull() && moves < 60; ++moves) {
        ASSERT_TRUE(RunUntil([&] { return model.IsFull() || PlayersTurn(); }, 5.0f));
        if (model.IsFull()) break;
        int x = 0, y = 0;
        ASSERT_TRUE(Choose(model, x, y));
        PressOnCell(x, y);
        hge_test::PushKey(HGEK_LBUTTON, false);
        Frames(1);
    }
    ASSERT_TRUE(model.IsFull());
    ASSERT_TRUE(RunUntil([&] { return screen->resultWindow != nullptr; }, 8.0f));
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown(screen->resultWindow, screen->resultWindow->okButton));
    ASSERT_NO_FATAL_FAILURE(ExpectTheMenuBackHavingPaidNothing());
}

TEST_F(GomokuEndToEndTest, EscapeWaitsForSkipThenAsksAndYesLeavesWithNothingPaid) {
    ASSERT_NO_FATAL_FAILURE(OpenTheBoard(false));
    CPlayScreen* root = GetGameData()->playScreen;
    const CField& model = *screen->board->model;
    const int taskAfterEggs = Player()->task;
    // A move each, so there is a game to keep or leave.
    ASSERT_TRUE(RunUntil([&] { return PlayersTurn(); }, 5.0f));
    PressOnCell(4, 4);
    hge_test::PushKey(HGEK_LBUTTON, false);
    ASSERT_TRUE(RunUntil([&] { return Stones(model) == 2 && PlayersTurn(); }, 5.0f));

    // Skip charges first: Escape does nothing yet.
    CQuestionScreen* question = EscapeAsksOnceSkipIsCharged(screen->skipButton);
    ASSERT_NE(question, nullptr);
    // A click on the board under the question places nothing.
    PressOnCell(0, 0);
    hge_test::PushKey(HGEK_LBUTTON, false);
    Frames(2);
    EXPECT_EQ(Stones(model), 2);
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown(question, question->noButton));
    ASSERT_TRUE(RunUntil([&] { return !Find<CQuestionScreen>(); }, 3.0f));

    // No keeps the game as it was: the player moves on and the computer answers.
    ASSERT_TRUE(RunUntil([&] { return PlayersTurn(); }, 5.0f));
    EXPECT_EQ(Stones(model), 2);
    PressOnCell(5, 5);
    hge_test::PushKey(HGEK_LBUTTON, false);
    ASSERT_TRUE(RunUntil([&] { return Stones(model) == 4; }, 5.0f)) << "the game goes on";

    // Yes leaves: the island comes back with no eggs and the chain where the
    // eggs task's victory left it.
    question = AskToLeave();
    ASSERT_NE(question, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown(question, question->yesButton));
    ASSERT_TRUE(RunUntil([&] { return root->gameScreen != nullptr; }, 5.0f)) << ScreensNow();
    ASSERT_NO_FATAL_FAILURE(WaitForIsland());
    EXPECT_FALSE(root->IsMiniGameRunning());
    EXPECT_EQ(Find<CWinGomokuScreen>(), nullptr) << "no result";
    EXPECT_FLOAT_EQ(Player()->Cargo.Eggs, 0.0f) << "nothing paid";
    EXPECT_EQ(Player()->task, taskAfterEggs);
    EXPECT_EQ(Player()->task, chain_storage::TaskNumberOf("task_11.xml"));
    ASSERT_TRUE(RunUntil([] { return GetTaskManager()->currentTask != nullptr; }, 20.0f));
    EXPECT_EQ(GetTaskManager()->currentTask->textTask, "TASK_11_TEXT");
    Frames(300);
    EXPECT_EQ(Find<CGomokuScreen>(), nullptr) << "no second launch";
    EXPECT_FLOAT_EQ(Player()->Cargo.Eggs, 0.0f);
    EXPECT_FALSE(LogHasMissingLine());
}

}  // namespace
