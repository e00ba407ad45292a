/*
 * Runs a ten by ten gomoku board frame by frame and checks what the player would see, hear and
 * score. The fixture builds a fresh board for each test and gives it a message log, so the notices
 * the board sends out can be compared as text. Tests either click through the simulated mouse or
 * write stones straight into the model, then let game time pass and compare model, cells, sounds
 * and messages. Order matters throughout: the pauses, fades and final messages are measured from
 * the frame in which the last chip or line appeared.
 */
#include "GomokuTestSupport.h"

#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeSprite.h"
#include "minigames/gomoku/CField.h"
#include "minigames/gomoku/CGomokuEntity.h"
#include "minigames/gomoku/CGomokuField.h"
#include "platform/os/StdRandom.h"

#include <cmath>

using namespace gomoku_test;

namespace {

// Half a turn. The piece at the far end of a line is the same sprite as at the near end, rotated
// by this angle.
constexpr float kPi = 3.1415927f;

class BoardTest : public GomokuTest {
protected:
    void SetUp() override {
        GomokuTest::SetUp();
        // A fixed seed makes whatever the game draws from StdRandom repeat from run to run. It has
        // to come before the board is built and played.
        StdSrand(7);
        board = new CGomokuField(&log);
        board->SetPosition(195, 80);
        board->Build(10, "Dinosaur_1_win", "Dinosaur_2_win", "Dinosaur_1_egg_up", "Dinosaur_2_egg_up");
        Manager()->Add(board);
        // A frame of zero length gives the manager one pass over the new board while no game time
        // goes by, so the durations in the tests count from zero.
        Frame(0.0f);
    }

    // Turns cell indices into the screen point at the middle of the egg: the board's origin plus a
    // pitch of 48 by 54. Cell (2, 3) gives 195 + 96 = 291 and 80 + 162 = 242.
    void ClickCell(int x, int y) { Click(195.0f + 48.0f * x, 80.0f + 54.0f * y); }
    // Stones written straight into the model and onto the cells, as moves would.
    void Put(int side, std::initializer_list<std::pair<int, int>> at) {
        // Model and picture are set separately, so both calls are needed to keep them in step. A
        // refused cell makes the assertion leave this helper only; the calling test records the
        // failure but carries on.
        for (const auto& c : at) {
            ASSERT_TRUE(board->model->SetCell(c.first, c.second, side));
            board->PlaceChip(c.first, c.second, side);
        }
    }
    int Stones() const {
        // Counts both sides' stones, so a move by either player raises the result by one. The
        // tests use that to notice the computer's answer.
        int n = 0;
        for (const auto& column : board->model->board)
            for (int v : column) n += v != CField::kEmpty;
        return n;
    }
    // The slot is the line's direction less one: a line drawn with direction 1 is read back from
    // slot 0. A null result means no line in that direction crosses the cell.
    CSpriteEntity* Line(int x, int y, int slot) { return board->FindCell(x, y)->linePictures[slot]; }
    // The script's line pieces differ in width.
    bool Is(CSpriteEntity* line, const char* name) {
        // A missing line, a line without a sprite or an unknown resource name gives false, so the
        // test fails instead of crashing. Pieces of equal width would count as the same.
        hgeSprite* want = engine->resources->GetSprite(name);
        return line && line->sprite && want && line->sprite->GetWidth() == want->GetWidth();
    }

    MessageLog log;
    CGomokuField* board = nullptr;
};

TEST_F(BoardTest, CellsStandInScanOrderAndFadeInOneAfterAnother) {
    // Cells are stored column by column, so the index is x * 10 + y and 23 stands for x 2, y 3.
    ASSERT_EQ(100u, board->cells.size());
    EXPECT_FALSE(board->visible);
    const CGomokuEntity* c = board->cells[23];  // x 2, y 3
    EXPECT_EQ(2, c->cellX);
    EXPECT_EQ(3, c->cellY);
    EXPECT_FLOAT_EQ(203.1f, c->order);
    EXPECT_FLOAT_EQ(195 + 96, c->GetAbsoluteX());
    EXPECT_FLOAT_EQ(80 + 162, c->GetAbsoluteY());
    // After 0.3 s the first cell is fully shown while the last is still under half, which proves
    // the fades are staggered. By 1.3 s the last one has finished too.
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(1.0f, board->cells[0]->alpha);
    EXPECT_LT(board->cells[99]->alpha, 0.5f);
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(1.0f, board->cells[99]->alpha);
    EXPECT_EQ(nullptr, board->cells[99]->fadeIn) << "a finished fade-in is dropped";
}

TEST_F(BoardTest, ClickPlacesTheChipAndTheComputerAnswersAfterThePause) {
    // Half a pitch right and down from cell (0, 0), so equally far from the four nearest eggs and
    // on none of them.
    Click(195 + 24, 80 + 27);  // between four eggs
    EXPECT_EQ(0, Stones());
    mouseX = 195 + 48 * 4;
    mouseY = 80 + 54 * 5;
    // The button is pressed through a single frame and not through Click, so the waiting time
    // below starts at the very frame that places the chip.
    Frame(kStep, {{HGEK_LBUTTON, true}});
    float waited = 0;
    EXPECT_EQ(CField::kPlayer, board->model->board[4][5]);
    EXPECT_EQ(CGomokuField::STATE_COMPUTER, board->state);
    ASSERT_NE(nullptr, board->FindCell(4, 5)->chip);
    EXPECT_EQ(1, Played("Hatch_egg_mini"));
    // Clicks in the computer's turn do nothing; the computer waits out the
    // 0.6 s pause and answers in the first update after it.
    for (; Stones() == 1 && waited < 1.0f; waited += 2 * kStep) ClickCell(0, static_cast<int>(waited * 100) % 10);
    // Each click in the loop counts as two steps, so the wait is known only roughly. The bounds
    // leave one step below 0.6 s and three above it.
    EXPECT_GE(waited, 0.6f - kStep);
    EXPECT_LE(waited, 0.6f + 3 * kStep);
    EXPECT_EQ(2, Stones());
    EXPECT_EQ(CGomokuField::STATE_PLAYER, board->state);
    // The first click of the loop went to (0, 0), since waited was still zero. The cell being
    // empty shows that the click was ignored and not merely postponed.
    EXPECT_EQ(CField::kEmpty, board->model->board[0][0]);
    // Within 0.6 s after the computer's chip the player's clicks do nothing.
    ClickCell(0, 0);
    EXPECT_EQ(CField::kEmpty, board->model->board[0][0]);
    RunFor(0.6f);
    // A click on an occupied cell must neither change the stone nor use up the player's turn.
    ClickCell(4, 5);
    EXPECT_EQ(2, Stones()) << "a taken cell";
    EXPECT_EQ(CGomokuField::STATE_PLAYER, board->state);
    ClickCell(0, 0);
    EXPECT_EQ(CField::kPlayer, board->model->board[0][0]);
}

TEST_F(BoardTest, PlayersFiveGetsColouredLinePiecesAndCounts) {
    // Four in a row, so that the click on (6, 4) completes x 2 to 6 by the ordinary route of a
    // player's move.
    Put(CField::kPlayer, {{2, 4}, {3, 4}, {4, 4}, {5, 4}});
    ClickCell(6, 4);
    ASSERT_EQ(CField::kPlayer, board->model->board[6][4]);
    struct Row {
        int x;
        const char* sprite;
        float angle;
    };
    // Both ends use the short name and the cells between them the one with the suffix; the right
    // end is turned by half a circle to face back along the line.
    for (const Row& r : {Row{2, "EW", 0.0f}, Row{3, "EW_2", 0.0f}, Row{5, "EW_2", 0.0f}, Row{6, "EW", kPi}}) {
        SCOPED_TRACE(r.x);
        CSpriteEntity* line = Line(r.x, 4, 0);
        ASSERT_NE(nullptr, line);
        EXPECT_TRUE(Is(line, r.sprite));
        EXPECT_FLOAT_EQ(r.angle, line->angle);
        EXPECT_EQ(0xffd40606u, line->colour);
        EXPECT_FLOAT_EQ(0.0f, line->x);
        EXPECT_FLOAT_EQ(-20.0f, line->y);
        EXPECT_FLOAT_EQ(10000.0f, line->order);
        EXPECT_NE(nullptr, board->FindCell(r.x, 4)->playingWin);
        EXPECT_EQ(nullptr, board->FindCell(r.x, 4)->chip);
    }
    // Four plays in one frame restart the one stream.
    EXPECT_EQ(1, Played("Eggs_Collect"));
    EXPECT_EQ(5, board->CountLineCells());
    // The first line took the first colour, and the index already points at the colour for the
    // next one.
    EXPECT_EQ(1, board->colourIndex);
    // The win picture plays once, then the still one shows frame 0.
    CGomokuEntity* cell = board->FindCell(2, 4);
    CAnimEntity* still = cell->stillWin;
    EXPECT_TRUE(still->hidden);
    RunFor(0.5f);
    EXPECT_EQ(nullptr, cell->playingWin);
    EXPECT_FALSE(still->hidden);
    EXPECT_EQ(0, still->animation->GetFrame());
    // The line shows for a while and fades out 3 s after it came.
    RunFor(1.5f);
    // Two seconds have passed since the line came, so it must still be opaque. The next run brings
    // the total to four, beyond the fade at three.
    for (int x = 2; x <= 6; ++x) EXPECT_FLOAT_EQ(1.0f, Line(x, 4, 0)->GetAbsoluteAlpha()) << x;
    RunFor(2.0f);
    EXPECT_EQ(CGomokuField::STATE_PLAYER, board->state);
    for (int x = 2; x <= 6; ++x) EXPECT_FLOAT_EQ(0.0f, Line(x, 4, 0)->GetAbsoluteAlpha()) << x;
}

// A free cell draws its nest, then its egg, tinted orange while the mouse
// is over the egg.
TEST_F(BoardTest, TheEggUnderTheMouseIsTintedOrange) {
    // Lets the staggered fade-ins finish; the colours below expect full alpha.
    RunFor(2.0f);
    CGomokuEntity* cell = board->FindCell(3, 3);
    // The egg is drawn 20 above the cell's own point, hence the offset in the first case. The
    // tints leave out the alpha byte, which is added in the comparison.
    const struct {
        const char* what;
        float mx, my;
        DWORD eggTint;
    } cases[] = {
        {"under the mouse", 195.0f + 48 * 3, 80.0f + 54 * 3 - 20, 0xd96500},
        {"elsewhere", 10.0f, 10.0f, 0xffffff},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        hge_test::SetMouse(c.mx, c.my);
        // Dropping the earlier records and rendering this one cell by hand leaves just its own
        // quads, in drawing order.
        hge_test::ClearDraws();
        cell->Render();
        std::vector<hge_test::DrawRecord> quads;
        for (const auto& d : hge_test::Draws())
            if (d.kind == hge_test::DrawRecord::Quad) quads.push_back(d);
        ASSERT_EQ(2u, quads.size());
        EXPECT_EQ(0xffffffffu, quads[0].quad.v[0].col) << "the nest";
        EXPECT_EQ(0xff000000u | c.eggTint, quads[1].quad.v[0].col);
    }
}

TEST_F(BoardTest, TwoDirectionsAtOnceDrawTwoLinesAndACrossingCellCountsOnce) {
    // Four stones lie in row 5 and four in column 5, so the one click on (5, 5) completes both
    // lines.
    Put(CField::kPlayer, {{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 1}, {5, 2}, {5, 3}, {5, 4}});
    ClickCell(5, 5);
    ASSERT_NE(nullptr, Line(5, 5, 0));
    ASSERT_NE(nullptr, Line(5, 5, 1));
    EXPECT_EQ(0xffd40606u, Line(1, 5, 0)->colour);
    // The two lines take successive colours although they come from the same move: the row gets
    // the first, the column the second.
    EXPECT_EQ(0xff040eda, Line(5, 1, 1)->colour);
    EXPECT_TRUE(Is(Line(5, 1, 1), "SN"));
    EXPECT_FLOAT_EQ(kPi, Line(5, 5, 1)->angle);
    EXPECT_EQ(1, Played("Eggs_Collect"));
    // Five and five cells less the shared (5, 5) make nine.
    EXPECT_EQ(9, board->CountLineCells());
}

TEST_F(BoardTest, TheEleventhLineTakesTheFirstColourAgain) {
    const std::vector<std::pair<int, int>> row = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
    // Ten lines over the same cells use up the palette; the eleventh starts it again and leaves
    // the index at 1. Directions run from 1 to 4, so 0 and 5 must leave that index alone.
    for (int i = 0; i < 10; ++i) board->DrawLine(row, 1);
    EXPECT_EQ(0xfff0ff00u, Line(0, 0, 0)->colour);
    board->DrawLine(row, 1);
    EXPECT_EQ(0xffd40606u, Line(0, 0, 0)->colour);
    board->DrawLine(row, 0);
    board->DrawLine(row, 5);
    EXPECT_EQ(1, board->colourIndex) << "no direction, no line";
}

TEST_F(BoardTest, ComputersFiveShowsItsWinPicturesAndCountsNothing) {
    // (0, 4) is the first empty cell of the candidate box, never thinned
    // out, and the computer's own five is played before any score.
    Put(CField::kComputer, {{0, 0}, {0, 1}, {0, 2}, {0, 3}});
    Put(CField::kPlayer, {{5, 5}});
    // Setting the state by hand skips the pause that follows a player's chip, so the computer
    // moves in the next frame.
    board->state = CGomokuField::STATE_COMPUTER;
    Frame();
    ASSERT_EQ(CField::kComputer, board->model->board[0][4]);
    for (int y = 0; y < 5; ++y) EXPECT_NE(nullptr, board->FindCell(0, y)->playingWin) << y;
    EXPECT_EQ(1, Played("Eggs_Collect_2"));
    EXPECT_EQ(0, board->CountLineCells());
    // The column would be slot 1. A five by the computer changes the chips into win pictures but
    // draws no line pieces.
    EXPECT_EQ(nullptr, Line(0, 0, 1));
}

TEST_F(BoardTest, ComputerStillMovesWhenEveryStoneLiesInAFive) {
    // The player's five with the computer to move and no chip left showing.
    Put(CField::kPlayer, {{1, 1}, {2, 1}, {3, 1}, {4, 1}});
    ClickCell(5, 1);
    // The finished five replaced its chips with win pictures, so no cell has a chip although five
    // stones are in the model. The computer must still find a move, which makes six stones.
    for (CGomokuEntity* c : board->cells) EXPECT_EQ(nullptr, c->chip);
    RunFor(0.7f);
    EXPECT_EQ(6, Stones());
    EXPECT_EQ(CGomokuField::STATE_PLAYER, board->state);
}

TEST_F(BoardTest, FullBoardEndsTheGameAndSaysWinFiveSecondsLater) {
    // The pattern alternates down a column and changes every two cells along a row, so neither
    // side gets near five in any direction. The corner (9, 9) is left for the click that fills the
    // board.
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            if (x != 9 || y != 9) board->model->SetCell(x, y, (x / 2 + y) % 2);
    // A line drawn earlier has faded out; the full board brings it back to stay.
    board->DrawLine({{0, 0}, {1, 0}}, 1);
    RunFor(3.5f);
    // Confirms that the old line really has gone; otherwise its return after the last move would
    // prove nothing.
    ASSERT_FLOAT_EQ(0.0f, Line(0, 0, 0)->GetAbsoluteAlpha());
    // One drawn just before, still flashing, stays too.
    board->DrawLine({{0, 5}, {1, 5}}, 1);
    ClickCell(9, 9);
    EXPECT_EQ(CGomokuField::STATE_OVER, board->state);
    EXPECT_EQ(std::vector<std::string>{"SkipDisable"}, log.messages);
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(1.0f, Line(0, 0, 0)->GetAbsoluteAlpha());
    // This makes 4.9 s since the board filled, so the second message must not be there yet. The
    // further 0.2 s passes the five second mark.
    RunFor(3.9f);
    EXPECT_FLOAT_EQ(1.0f, Line(1, 0, 0)->GetAbsoluteAlpha());
    EXPECT_FLOAT_EQ(1.0f, Line(0, 5, 0)->GetAbsoluteAlpha()) << "the flash does not fade it out again";
    EXPECT_EQ(1u, log.messages.size());
    RunFor(0.2f);
    EXPECT_EQ((std::vector<std::string>{"SkipDisable", "win"}), log.messages);
}

TEST_F(BoardTest, FadeOutEndsWithOneDestroyAndAPausedBoard) {
    RunFor(1.5f);
    board->FadeOutAll();
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(1.0f, board->FindCell(9, 9)->alpha);
    RunFor(0.07f);  // the effectors join the update a frame late
    EXPECT_FLOAT_EQ(0.0f, board->FindCell(9, 9)->alpha);
    // The fade runs from the last cell towards the first: (9, 9) is gone after about one second,
    // while (0, 5) needs about two.
    EXPECT_GT(board->FindCell(0, 5)->alpha, 0.0f);
    EXPECT_TRUE(log.messages.empty());
    RunFor(0.95f);
    EXPECT_FLOAT_EQ(0.0f, board->FindCell(0, 5)->alpha);
    RunFor(0.1f);
    EXPECT_EQ(std::vector<std::string>{"Destroy"}, log.messages);
    EXPECT_TRUE(board->paused);
    // More time after the end shows that the message is not sent again.
    RunFor(0.5f);
    EXPECT_EQ(1u, log.messages.size());
}

// A scripted player (its own five when it can, else the cell that makes its
// longest line, first in scan order) plays seeded games to the full board:
// every computer chip comes in the first update after the 0.6 s pause, and
// the eggs counted are exactly the player's cells in runs of five or more.
TEST_F(BoardTest, ScriptedGamesRunToTheFullBoardWithTheComputerOnTime) {
    for (unsigned seed : {3u, 11u}) {
        SCOPED_TRACE(seed);
        StdSrand(seed);
        // The board from SetUp, or from the previous seed, is given up before a new one takes its
        // place. The model reference below must be taken afterwards, as it belongs to the new
        // board.
        board->Kill();
        log.messages.clear();
        board = new CGomokuField(&log);
        board->SetPosition(195, 80);
        board->Build(10, "Dinosaur_1_win", "Dinosaur_2_win", "Dinosaur_1_egg_up", "Dinosaur_2_egg_up");
        Manager()->Add(board);
        Frame(0.0f);
        CField& model = *board->model;
        constexpr float dt = 0.02f;
        for (int guard = 0; guard < 20000 && board->state != CGomokuField::STATE_OVER; ++guard) {
            // Having the turn is not enough: the board also stays busy for a moment after the
            // computer's chip and ignores clicks then.
            if (board->state != CGomokuField::STATE_PLAYER || board->busy) {
                Frame(dt);
                continue;
            }
            int bx = -1, by = -1, best = -1;
            for (int x = 0; x < 10; ++x)
                for (int y = 0; y < 10; ++y) {
                    if (model.board[x][y] != CField::kEmpty) continue;
                    // The value 100 puts a finished five ahead of plain line lengths. The strict
                    // comparison keeps the first of equal cells in scan order, so the script plays
                    // the same way each time.
                    const int v = model.IsFive(x, y, CField::kPlayer) ? 100 : model.GetLineLength(x, y, CField::kPlayer);
                    if (v > best) best = v, bx = x, by = y;
                }
            const int before = Stones();
            mouseX = 195.0f + 48.0f * bx;
            mouseY = 80.0f + 54.0f * by;
            Frame(dt, {{HGEK_LBUTTON, true}});
            ASSERT_EQ(CField::kPlayer, model.board[bx][by]);
            if (board->state == CGomokuField::STATE_OVER) break;
            float waited = 0;
            while (Stones() == before + 1 && waited < 2.0f) {
                Frame(dt, {{HGEK_LBUTTON, false}});
                waited += dt;
            }
            ASSERT_EQ(before + 2, Stones());
            // With steps of 0.02 s the answer must come between 0.59 and 0.65 s. The half step
            // below absorbs rounding in the summed time.
            EXPECT_GE(waited, 0.6f - dt / 2);
            EXPECT_LE(waited, 0.6f + 2.5f * dt);
        }
        ASSERT_TRUE(model.IsFull());
        // Recounts from the final model, independently of the lines drawn during play. A cell
        // stops at its first direction with a five, so crossings add one and not two.
        int expected = 0;
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < 10; ++y) {
                bool inFive = false;
                if (model.board[x][y] == CField::kPlayer)
                    for (int d = 1; d <= 4 && !inFive; ++d) {
                        std::vector<std::pair<int, int>> list;
                        inFive = model.FindLine(CField::kPlayer, x, y, list, d) != 0;
                    }
                expected += inFive;
            }
        EXPECT_EQ(expected, board->CountLineCells());
        RunFor(5.1f, dt);
        EXPECT_EQ((std::vector<std::string>{"SkipDisable", "win"}), log.messages);
    }
}

}  // namespace
