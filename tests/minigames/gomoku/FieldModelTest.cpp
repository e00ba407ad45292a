// The gomoku rules and the computer's choice, on boards written as rows of
// characters ('x' the player, 'o' the computer, '.' empty; row = y).
#include "minigames/gomoku/CField.h"

#include "platform/os/StdRandom.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace OrbinFramework;

namespace {

using Cells = std::vector<std::pair<int, int>>;

// Turns text rows into the board's column-first layout: the third character of the first row lands
// in board[2][0]. Rows may be short or empty, and the cells they leave out stay empty. Stones are
// written straight into the array, so no rule of SetCell applies.
CField Board(const std::vector<std::string>& rows) {
    CField f(10);
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; x < static_cast<int>(rows[y].size()); ++x)
            if (rows[y][x] != '.') f.board[x][y] = rows[y][x] == 'x' ? CField::kPlayer : CField::kComputer;
    return f;
}

// Every window of five by its start cell, in the four directions.
int ReferenceEvaluate(const CField& f, int side) {
    // A window scores only when one side holds at least two of its cells and the other none: three
    // own stones add 300, three of the opponent's subtract 3, and a mixed window adds nothing.
    // Slow but simple, it serves as the yardstick for Evaluate.
    int score = 0;
    const int steps[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    for (const auto& s : steps)
        for (int x = 0; x < f.n; ++x)
            for (int y = 0; y < f.n; ++y) {
                const int ex = x + 4 * s[0], ey = y + 4 * s[1];
                // Checking the last cell is enough, as the first is on the board and the cells
                // between lie on a straight line. For the rising diagonal this drops starts with y
                // below 4.
                if (!f.IsInside(ex, ey)) continue;
                int a = 0, b = 0;
                for (int k = 0; k < 5; ++k) {
                    const int v = f.board[x + k * s[0]][y + k * s[1]];
                    a += v == side;
                    b += v == 1 - side;
                }
                if (a > 1 && b == 0) score += 100 * a;
                if (a == 0 && b > 1) score -= b;
            }
    return score;
}

// The candidates the search will draw from this seed.
Cells Drawn(CField& f, unsigned seed) {
    // Seeding right before the draw makes the list depend on board and seed alone. It is returned
    // as a copy, so a later search that refills the candidates does not change it.
    StdSrand(seed);
    const int count = f.GenerateMoves(0);
    return Cells(f.candidates[0], f.candidates[0] + count);
}

// The computer's move from this seed.
std::pair<int, int> Move(CField& f, unsigned seed) {
    // The same seed as in Drawn makes the search's first draw give the same candidates, so a test
    // can judge the move against the list. The bounds are wide enough to cut off no score at the
    // root.
    StdSrand(seed);
    f.AlphaBeta(CField::kComputer, f.searchDepth, 0, -999999, 999999);
    return {f.bestX, f.bestY};
}

TEST(GomokuModel, CellsLinesAndAFullBoard) {
    CField f(10);
    EXPECT_TRUE(f.SetCell(3, 4, CField::kPlayer));
    const struct {
        const char* what;
        int x, y;
    } refused[] = {{"taken", 3, 4}, {"x = 10", 10, 0}, {"y = -1", 0, -1}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        const auto before = f.board;
        EXPECT_FALSE(f.SetCell(c.x, c.y, CField::kComputer));
        EXPECT_EQ(before, f.board);
    }
    EXPECT_FALSE(f.IsFull());
    // The cell (3, 4) is already taken, so SetCell refuses it and the old stone stays; the board
    // is full all the same.
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y) f.SetCell(x, y, (x + y) % 2);
    EXPECT_TRUE(f.IsFull());

    // Four to the left of (4, 0) and two to the right: seven, whatever the cell holds.
    CField g = Board({"xxxxoxx"});
    EXPECT_EQ(7, g.GetLineLength(4, 0, CField::kPlayer));
    EXPECT_TRUE(g.IsFive(4, 0, CField::kPlayer));
    // Both neighbours belong to the player, so the computer's line is the asked cell alone. On the
    // next board the empty cell (4, 0) is counted with the four before it, giving 5, while (5, 0)
    // is cut off by the gap.
    EXPECT_EQ(1, g.GetLineLength(4, 0, CField::kComputer));
    CField h = Board({"xxxx"});
    EXPECT_EQ(5, h.GetLineLength(4, 0, CField::kPlayer));
    EXPECT_FALSE(h.IsFive(5, 0, CField::kPlayer));
}

// The last argument picks a direction, with 0 for trying all of them. The result is the number of
// the direction found, 1 along x, 2 along y, 3 and 4 the diagonals, or 0 when no line reaches
// five.
TEST(GomokuModel, FindLineListsFromTheFarEndOfTheFirstSense) {
    const struct {
        const char* what;
        std::vector<std::string> rows;
        int x, y, direction, found;
        Cells cells;
    } cases[] = {
        {"along x and along y: x first", {"..x", "..x", "xxxxx", "..x", "..x"}, 2, 2, 0, 1,
         {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}},
        {"along y when asked", {"..x", "..x", "xxxxx", "..x", "..x"}, 2, 2, 2, 2,
         {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}}},
        {"down-right diagonal from its bottom end", {"x", ".x", "..x", "...x", "....x"}, 2, 2, 0, 3,
         {{4, 4}, {3, 3}, {2, 2}, {1, 1}, {0, 0}}},
        {"down-left diagonal from its bottom end", {"....x", "...x", "..x", ".x", "x"}, 2, 2, 0, 4,
         {{0, 4}, {1, 3}, {2, 2}, {3, 1}, {4, 0}}},
        {"a fixed direction shorter than five", {"xxxxx"}, 2, 0, 2, 0, {}},
        {"four only", {"xxxx"}, 0, 0, 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CField f = Board(c.rows);
        // The list starts with a stray cell to show that FindLine replaces old contents, also in
        // the cases that find nothing and expect an empty list.
        Cells list = {{9, 9}};
        EXPECT_EQ(c.found, f.FindLine(CField::kPlayer, c.x, c.y, list, c.direction));
        EXPECT_EQ(c.cells, list);
    }
}

TEST(GomokuModel, CandidatesFollowTheDrawsOfTheProcessGenerator) {
    CField empty(10);
    EXPECT_EQ(0, empty.GenerateMoves(0));
    const std::vector<std::vector<std::string>> boards = {
        {"x"},                                  // the box clipped at the top-left corner
        {"..........", "..........", "...xo", "....x"},
        {"", "", "", "", "", "", "", "", "", ".........o"},  // clipped at the bottom-right
        {"x........o"},
    };
    for (size_t b = 0; b < boards.size(); ++b)
        for (unsigned seed : {1u, 7u, 12345u}) {
            SCOPED_TRACE("board " + std::to_string(b) + ", seed " + std::to_string(seed));
            CField f = Board(boards[b]);
            // The limits start beyond the opposite edges, so that the first stone found sets all
            // four.
            int minX = 10, minY = 10, maxX = -1, maxY = -1;
            for (int x = 0; x < 10; ++x)
                for (int y = 0; y < 10; ++y)
                    if (f.board[x][y] != CField::kEmpty) {
                        minX = std::min(minX, x), maxX = std::max(maxX, x);
                        minY = std::min(minY, y), maxY = std::max(maxY, y);
                    }
            // One draw per empty cell after the first taken one.
            StdSrand(seed);
            Cells expected;
            // The search area is the stones' bounding box grown by one cell and clipped to the
            // board. A lone stone at (0, 0) gives x and y from 0 to 1. The stone's own cell is
            // skipped, so (0, 1) comes first, whatever the seed.
            for (int x = std::max(minX - 1, 0); x <= std::min(maxX + 1, 9); ++x)
                for (int y = std::max(minY - 1, 0); y <= std::min(maxY + 1, 9); ++y)
                    if (f.board[x][y] == CField::kEmpty && (expected.empty() || StdRand() % 3 == 0))
                        expected.emplace_back(x, y);
            EXPECT_EQ(expected, Drawn(f, seed));
            if (b == 0) {
                EXPECT_EQ((std::pair<int, int>{0, 1}), expected.front());
            }
        }
}

TEST(GomokuModel, EvaluateCountsEveryWindowOnce) {
    std::mt19937 random(5);
    for (int board = 0; board < 200; ++board) {
        CField f(10);
        const int stones = static_cast<int>(random() % 60);
        // Some random cells repeat; SetCell refuses those, so a board may hold fewer stones than
        // asked for. The fixed generator seed gives the same 200 boards in each run.
        for (int i = 0; i < stones; ++i) f.SetCell(random() % 10, random() % 10, i % 2);
        for (int side : {0, 1}) ASSERT_EQ(ReferenceEvaluate(f, side), f.Evaluate(side)) << "board " << board;
    }
    // Five in a row alone: the one window holding all five counts 500 for its side, -5 for the other.
    CField five = Board({"", "", "", "", "", "..xxxxx"});
    CField four = Board({"", "", "", "", "", "..xxxx"});
    EXPECT_EQ(ReferenceEvaluate(five, 0), five.Evaluate(0));
    // The row's six windows hold 3, 4, 5, 4, 3 and 2 stones, which makes 2100 for the player and
    // -21 for the computer. The other directions see single stones, which do not count.
    EXPECT_GT(five.Evaluate(0), 500);
    EXPECT_LT(five.Evaluate(1), -5);
}

TEST(GomokuModel, TheSearchLeavesTheBoardAndKeepsItsRules) {
    CField empty(10);
    // Without stones there are no candidates, so the search has nothing to try and the best cell
    // stays at (0, 0).
    EXPECT_EQ(0, empty.AlphaBeta(1, 1, 0, -999999, 999999));
    EXPECT_EQ(0, empty.bestX);
    EXPECT_EQ(0, empty.bestY);

    const std::vector<std::string> closedFour = {"", "", "", "", "..oxxxx"};
    for (unsigned seed = 1; seed < 40; ++seed) {
        SCOPED_TRACE(seed);
        CField f = Board(closedFour);
        const auto before = f.board;
        const Cells drawn = Drawn(f, seed);
        const auto move = Move(f, seed);
        // The search tries its stones on the board itself and must take each one back.
        EXPECT_EQ(before, f.board);
        // (7, 4) closes the four: it scores 0, every other cell at most -400.
        bool blockDrawn = false;
        for (const auto& c : drawn) blockDrawn = blockDrawn || c == std::make_pair(7, 4);
        // The blocking cell is only sometimes drawn, so the move is checked for just those seeds
        // where it was a candidate.
        if (blockDrawn) {
            EXPECT_EQ(std::make_pair(7, 4), move);
        }
        f.board[7][4] = CField::kComputer;
        EXPECT_EQ(0, -f.Evaluate(CField::kPlayer));
        f.board[7][4] = CField::kEmpty;
        // With the stone at (7, 5) the four stays open on its right: the windows starting at x =
        // 3, 4 and 5 give 400 + 300 + 200, so the score is -900.
        f.board[7][5] = CField::kComputer;
        EXPECT_LE(-f.Evaluate(CField::kPlayer), -400);
    }
    // An open four: both ends score the same, the first in scan order wins.
    for (unsigned seed = 1; seed < 40; ++seed) {
        // Closing either end leaves the player windows of 4, 3 and 2 stones, -900 both ways. The
        // scan goes by rising x, so (2, 4) is met before (7, 4).
        CField f = Board({"", "", "", "", "...xxxx"});
        const Cells drawn = Drawn(f, seed);
        bool left = false, right = false;
        for (const auto& c : drawn) left = left || c == std::make_pair(2, 4), right = right || c == std::make_pair(7, 4);
        const auto move = Move(f, seed);
        if (left) {
            EXPECT_EQ(std::make_pair(2, 4), move) << seed;
        } else if (right) {
            EXPECT_EQ(std::make_pair(7, 4), move) << seed;
        }
    }
    // Fours of both sides: the computer's own five comes first.
    for (unsigned seed = 1; seed < 40; ++seed) {
        // The winning cell (4, 7) comes after the block at (2, 4) in scan order, so an early block
        // must not end the search before the five is seen.
        CField f = Board({"", "", "", "", "...xxxx", "", "", "oooo"});
        const Cells drawn = Drawn(f, seed);
        bool own = false;
        for (const auto& c : drawn) own = own || c == std::make_pair(4, 7);
        const auto move = Move(f, seed);
        if (own) {
            EXPECT_EQ(std::make_pair(4, 7), move) << seed;
        }
    }
}

TEST(GomokuModel, TheMoveIsTheBestDrawnCandidate) {
    std::mt19937 random(11);
    for (unsigned position = 0; position < 300; ++position) {
        CField f(10);
        const int stones = 1 + static_cast<int>(random() % 50);
        for (int i = 0; i < stones; ++i) f.SetCell(random() % 10, random() % 10, i % 2);
        const Cells drawn = Drawn(f, position + 1);
        if (drawn.empty()) continue;
        // Own five first, then the highest score, then scan order.
        std::pair<int, int> expected = drawn.front();
        int best = -999999;
        // Works out the choice by hand, one computer stone deep. The first cell that makes a five
        // ends the loop whatever was scored before, and the strict comparison keeps the earlier of
        // two equal scores.
        for (const auto& c : drawn) {
            if (f.IsFive(c.first, c.second, CField::kComputer)) {
                expected = c;
                break;
            }
            f.board[c.first][c.second] = CField::kComputer;
            const int v = -f.Evaluate(CField::kPlayer);
            f.board[c.first][c.second] = CField::kEmpty;
            if (v > best) best = v, expected = c;
        }
        ASSERT_EQ(expected, Move(f, position + 1)) << "position " << position;
    }
}

}  // namespace
