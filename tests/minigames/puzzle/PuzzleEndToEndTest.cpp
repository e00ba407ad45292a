// The shipyard's puzzle as a player meets it, headless: a builder sent to the
// shipyard site makes the first work step, the island is saved and closes and
// the puzzle opens with its intro; the pieces are turned by right clicks and
// dragged into the picture, the win pays 50 experience and the island comes
// back with the site's first progress, never opening the puzzle again. With
// an unreadable level the island stays open and the build goes on.
#include "minigames/kit/TotemGameSession.h"

#include "app/SBuildState.h"
#include "app/SLevelInfo.h"
#include "app/SLevelProgress.h"
#include "app/ToolType.h"
#include "framework/gui/CQuestionScreen.h"
#include "framework/gui/CBestTextEntity.h"
#include "framework/hge/hgeRect.h"
#include "framework/hge/hgeSprite.h"
#include "minigames/kit/CSkipButtonEntity.h"
#include "minigames/puzzle/CPuzzleEntity.h"
#include "minigames/puzzle/CPuzzleField.h"
#include "minigames/puzzle/CTheGameScreenPuzzle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

using namespace totem_games;

class PuzzleEndToEndTest : public TotemGameSession {
protected:
    void ContinueWithTheShipyardOpen() {
        ASSERT_NO_FATAL_FAILURE(ContinueAtTheThirdTotem([](SPlayerProfile& p) {
            p.SetTask(static_cast<int>(GetTaskManager()->taskPaths.size()));  // no task window
            p.SetTool(TOOLS_MOLOT, true);
            p.SetBuildPermission(SHIPYARD_BASIS_1, true);
            p.GetLevelProgress(MAGIC_PLACE_PUZZLE)->open = false;
            p.GetLevelProgress(MAGIC_PLACE_PUZZLE)->hint = true;
            p.Cargo.Wood = 200;
            p.Cargo.Stones = 200;
        }));
    }

    // The nearest grown member is selected and sent to the shipyard site.
    void SendABuilder() {
        CTerrainEntity* world = World();
        site = nullptr;
        for (CObject* o : world->objects)
            if (!o->dead && o->GetType() == SHIPYARD_BASIS_1) site = o;
        ASSERT_NE(site, nullptr) << "the starting island has the shipyard site";
        siteCell = site->cell;
        ASSERT_EQ(site->buildState->Building, 0.0f);
        CHumanEntity* member = ClickGrownMemberNearest(siteCell);
        ASSERT_NE(member, nullptr);
        ASSERT_TRUE(member->selected);
        world->CenterViewOn(siteCell * CTerrainEntity::kCellSize);
        Frames(2);
        bool over = false;
        float px = 0, py = 0;
        for (float dy = 0; dy <= 100 && !over; dy += 10)
            for (float dx : {0.0f, -15.0f, 15.0f})
                if (!over) {
                    px = site->GetAbsoluteX() + dx, py = site->GetAbsoluteY() - dy;
                    hge_test::SetMouse(px, py);
                    Frames(1);
                    over = site->IsMouseOver();
                }
        ASSERT_TRUE(over) << "the site's picture under the mouse";
        ClickAt(px, py);
        ASSERT_FALSE(member->commands.empty());
    }

    // A point of the piece where it lies on top, as the player sees it.
    bool PointOn(CPuzzleField* field, CPuzzleEntity* piece, float& x, float& y) {
        hgeRect box;
        const CEntity::SAbsTransform t = piece->GetAbsoluteTransform();
        piece->sprite->GetBoundingBoxEx(t.x, t.y, t.angle, t.sx, t.sy, &box);
        const float fractions[] = {0.5f, 0.3f, 0.7f, 0.15f, 0.85f, 0.05f, 0.95f, 0.4f, 0.6f};
        for (float fy : fractions)
            for (float fx : fractions) {
                x = box.x1 + (box.x2 - box.x1) * fx;
                y = box.y1 + (box.y2 - box.y1) * fy;
                if (x < 31 || x > 769 || y < 31 || y > 569) continue;
                hge_test::SetMouse(x, y);
                if (field->GetTopPieceUnderCursor() == piece) return true;
            }
        return false;
    }
    // Drags the piece (and its group) so that its corner lands at (x, y).
    bool DragTo(CPuzzleField* field, CPuzzleEntity* p, float tx, float ty) {
        float cx, cy, x, y;
        p->GetCorner(cx, cy);
        if (!PointOn(field, p, x, y)) return false;
        Button(HGEK_LBUTTON, true);
        EXPECT_EQ(field->GetGrabbedPiece(), p);
        hge_test::SetMouse(x + tx - cx, y + ty - cy);
        Frames(1);
        Button(HGEK_LBUTTON, false);
        Frames(1);
        return true;
    }
    void Button(int key, bool down) {
        hge_test::PushKey(key, down);
        Frames(1);
    }

    // As a player clears the table: first every piece lying where the
    // picture goes is laid aside (topmost first), and turned upright there
    // by right clicks; then each piece is dragged to its place in the
    // picture, where it joins. A piece still covered waits a round.
    void Solve(CPuzzleField* field, int& actions) {
        auto inPicture = [](CPuzzleEntity* p) {
            float cx, cy;
            p->GetCorner(cx, cy);
            return cx + 80.0f > 195.0f && cx < 605.0f && cy + 80.0f > 135.0f && cy < 465.0f;
        };
        std::vector<CPuzzleEntity*> byOrder = field->pieces;
        std::stable_sort(byOrder.begin(), byOrder.end(),
                         [](CPuzzleEntity* a, CPuzzleEntity* b) { return a->order > b->order; });
        int slot = 0;
        for (CPuzzleEntity* p : byOrder) {
            if (!inPicture(p) || !p->joined.empty()) continue;
            // Two columns on each side of the picture, 85 px apart: nothing joins
            // there. They start below the top-left button ("EXIT" works at once
            // in free play, and a press on a piece under it would leave).
            const float sx = (slot / 5 % 2 ? 117.0f : 32.0f) + (slot >= 10 ? 570.0f : 0.0f);
            const float sy = 100.0f + 85.0f * static_cast<float>(slot % 5);
            if (DragTo(field, p, sx, sy)) ++slot, ++actions;
        }
        for (int round = 0; round < 6 && !field->winTimer; ++round)
            for (CPuzzleEntity* p : field->pieces) {
                if (field->winTimer) break;
                float x, y;
                for (int turn = 0; turn < 4 && p->GetAbsoluteAngle() != 0.0f && PointOn(field, p, x, y); ++turn) {
                    Button(HGEK_RBUTTON, true);
                    Button(HGEK_RBUTTON, false);
                    ++actions;
                }
                if (p->GetAbsoluteAngle() != 0.0f) continue;
                float cx, cy;
                p->GetCorner(cx, cy);
                const float tx = p->homeX - 40.0f, ty = p->homeY - 40.0f;
                if (std::fabs(tx - cx) < 0.5f && std::fabs(ty - cy) < 0.5f) continue;
                if (DragTo(field, p, tx, ty)) ++actions;
            }
        if (!field->winTimer)
            for (CPuzzleEntity* p : field->pieces) {
                float cx, cy;
                p->GetCorner(cx, cy);
                std::printf("piece %d,%d angle %g corner %g,%g home %g,%g neighbours %zu joined %zu order %g\n",
                            p->kx, p->ky, p->GetAbsoluteAngle(), cx, cy, p->homeX, p->homeY, p->neighbours.size(),
                            p->joined.size(), p->order);
            }
        ASSERT_NE(field->winTimer, nullptr) << "the picture is complete";
    }

    CObject* site = nullptr;
    hgeVector siteCell;
};

// From the main menu's "Mini-games", with no game in progress: the picture
// is put together with the mouse; the win window pays nothing and its OK
// gives back the mini-game menu.
TEST_F(PuzzleEndToEndTest, ThePictureSolvedInFreePlayPaysNothing) {
    ASSERT_NO_FATAL_FAILURE(OpenTheMiniGameMenu());
    Click(miniGames->puzzleButton);
    ASSERT_TRUE(RunUntil([&] { return Find<CTheGameScreenPuzzle>() != nullptr; }, 5.0f)) << ScreensNow();
    CTheGameScreenPuzzle* screen = Find<CTheGameScreenPuzzle>();
    ASSERT_TRUE(RunUntil([&] { return screen->GetAbsoluteAlpha() >= 1.0f; }, 5.0f));
    ASSERT_NE(screen->field, nullptr);
    int actions = 0;
    ASSERT_NO_FATAL_FAILURE(Solve(screen->field, actions));
    ASSERT_TRUE(RunUntil([&] { return Find<CWinMiniGameScreen>("WinScreen") != nullptr; }, 4.0f)) << ScreensNow();
    CWinMiniGameScreen* win = Find<CWinMiniGameScreen>("WinScreen");
    EXPECT_EQ(win->text->text.find("experience"), std::string::npos) << win->text->text;
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown(win, win->okButton));
    // One picture: its record only says it was entered.
    EXPECT_TRUE(Player()->GetLevelProgress(MAGIC_PLACE_PUZZLE)->open);
    ASSERT_NO_FATAL_FAILURE(ExpectTheMenuBackHavingPaidNothing());
}

TEST_F(PuzzleEndToEndTest, TheFirstWorkOnTheShipyardSiteOpensThePuzzleAndTheWinPaysExperience) {
    ASSERT_NO_FATAL_FAILURE(ContinueWithTheShipyardOpen());
    CPlayScreen* root = GetGameData()->playScreen;
    ASSERT_NO_FATAL_FAILURE(SendABuilder());

    // It walks there; its first work saves and closes the island.
    auto puzzle = [&] { return Find<CTheGameScreenPuzzle>(); };
    ASSERT_TRUE(RunUntil([&] { return puzzle() != nullptr; }, 240.0f)) << "the builder's first work";
    EXPECT_EQ(root->gameScreen, nullptr);
    CTheGameScreenPuzzle* screen = puzzle();
    EXPECT_EQ(screen->parent, nullptr);
    EXPECT_FALSE(root->IsMiniGameRunning());
    EXPECT_EQ(root->placeId, MAGIC_PLACE_PUZZLE);
    EXPECT_TRUE(Player()->GetLevelProgress(MAGIC_PLACE_PUZZLE)->open);
    const int experience = Player()->experience;
    ASSERT_NO_FATAL_FAILURE(AnswerTheIntro());
    EXPECT_FALSE(Player()->GetLevelProgress(MAGIC_PLACE_PUZZLE)->hint);

    CPuzzleField* field = screen->field;
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->pieces.size(), 20u);
    int turned = 0;
    for (CPuzzleEntity* p : field->pieces) turned += p->GetAbsoluteAngle() != 0.0f;
    EXPECT_GT(turned, 0) << "the pieces lie turned";

    int actions = 0;
    ASSERT_NO_FATAL_FAILURE(Solve(field, actions));
    ASSERT_NE(field->winTimer, nullptr) << "the picture is complete";
    std::printf("puzzle solved in %d mouse actions\n", actions);
    Frames(1);
    EXPECT_TRUE(screen->skipButton == nullptr || screen->skipButton->hidden) << "Skip vanishes";
    ASSERT_TRUE(RunUntil([&] { return Find<CWinMiniGameScreen>("WinScreen") != nullptr; }, 4.0f));
    CWinMiniGameScreen* win = Find<CWinMiniGameScreen>("WinScreen");
    EXPECT_EQ(win->text->text, "Level complete! Your tribe gains 50 experience.");
    EXPECT_EQ(Player()->experience, experience + 50);
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown(win, win->okButton));

    // The island from the launch save: the site holds its first progress.
    ASSERT_TRUE(RunUntil([&] { return root->gameScreen != nullptr; }, 5.0f));
    ASSERT_NO_FATAL_FAILURE(WaitForIsland());
    CObject* rebuilt = World()->GetObjectAt(static_cast<int>(siteCell.x), static_cast<int>(siteCell.y));
    ASSERT_NE(rebuilt, nullptr);
    ASSERT_NE(rebuilt->buildState, nullptr);
    EXPECT_GT(rebuilt->buildState->Building, 0.0f);
    EXPECT_EQ(Player()->experience, experience + 50);
    Frames(600);
    EXPECT_EQ(puzzle(), nullptr) << "no second launch";
    EXPECT_FALSE(LogHasMissingLine());
}

TEST_F(PuzzleEndToEndTest, WithAnUnreadableLevelTheIslandStaysOpenAndTheBuildGoesOn) {
    ASSERT_NO_FATAL_FAILURE(ContinueWithTheShipyardOpen());
    // The level list's first entry points at a file cut inside an element.
    const std::string broken = folder.File("broken_level.xml");
    std::ofstream(broken) << "<level><part x='240' y='180' kx='0'";
    GetGameData()->GetLevelPath(MAGIC_PLACE_PUZZLE, 0)->path = broken;
    CPlayScreen* root = GetGameData()->playScreen;
    ASSERT_NO_FATAL_FAILURE(SendABuilder());
    ASSERT_TRUE(RunUntil([&] { return site->buildState->Building > 0.0f; }, 240.0f)) << "the builder's first work";
    Frames(60);
    EXPECT_EQ(Find<CTheGameScreenPuzzle>(), nullptr);
    EXPECT_NE(root->gameScreen, nullptr) << "the island stays open";
    EXPECT_FALSE(Player()->GetLevelProgress(MAGIC_PLACE_PUZZLE)->open);
    bool named = false;
    for (const std::string& line : hge_test::LogLines())
        named = named || (line.find("-ERROR: ") == 0 && line.find("broken_level.xml") != std::string::npos);
    EXPECT_TRUE(named);
    // The work goes on: the site keeps gaining.
    const float building = site->buildState->Building;
    ASSERT_TRUE(RunUntil([&] { return site->dead || site->buildState->Building > building; }, 60.0f));
}


TEST_F(PuzzleEndToEndTest, EscapeWaitsForSkipThenAsksAndYesLeavesWithNothingPaid) {
    ASSERT_NO_FATAL_FAILURE(ContinueWithTheShipyardOpen());
    Player()->GetLevelProgress(MAGIC_PLACE_PUZZLE)->hint = false;
    CPlayScreen* root = GetGameData()->playScreen;
    ASSERT_NO_FATAL_FAILURE(SendABuilder());
    ASSERT_TRUE(RunUntil([&] { return Find<CTheGameScreenPuzzle>() != nullptr; }, 240.0f));
    CTheGameScreenPuzzle* screen = Find<CTheGameScreenPuzzle>();
    const int experience = Player()->experience;
    // Skip charges first: Escape does nothing yet.
    Frames(30);
    CQuestionScreen* question = EscapeAsksOnceSkipIsCharged(screen->skipButton);
    ASSERT_NE(question, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown(question, question->noButton));
    ASSERT_TRUE(RunUntil([&] { return !Find<CQuestionScreen>(); }, 3.0f));
    EXPECT_FALSE(screen->field->finishing) << "no keeps the puzzle";
    Frames(30);
    question = AskToLeave();
    ASSERT_NE(question, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown(question, question->yesButton));
    ASSERT_TRUE(RunUntil([&] { return root->gameScreen != nullptr; }, 5.0f)) << ScreensNow();
    ASSERT_NO_FATAL_FAILURE(WaitForIsland());
    EXPECT_EQ(Player()->experience, experience) << "nothing paid";
    Frames(300);
    EXPECT_EQ(Find<CTheGameScreenPuzzle>(), nullptr) << "no second launch";
}

}  // namespace
