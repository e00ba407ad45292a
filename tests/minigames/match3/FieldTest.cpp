/*
 * Checks the match-3 field's rules on small boards drawn as rows of text, where a small letter is
 * a piece, a capital a chained piece, a dot an empty cell, a dash a gap and a digit a stone.
 * Single rules such as spawning, falling, drawing a type and paying are called directly, so their
 * result shows without waiting. Pop-ins, stone breaking, clearing and the opening fly-in are
 * driven by stepping time and looking just before and after the expected moment. The tests share
 * the field and its report log through the fixture.
 */
#include "Match3TestSupport.h"

#include "minigames/match3/CTextMatch3Entity.h"

#include <map>

using namespace match3_test;

namespace {

class FieldTest : public BoardTest {};

}  // namespace

// A cell spawns only when no piece can reach it. In the three-wide boards, (1,2) lies under a gap
// with pieces on both upper diagonals: with a cell at the column's top it waits for them, but with
// no cell above at all it counts as the column's own top and spawns. Under a chained piece the
// diagonals decide: free neighbours can slide in, while chained ones, a gap or the board's edge
// cannot supply anything.
TEST_F(FieldTest, SpawnRuleAroundChainsGapsAndLowColumns)
{
    const struct {
        const char* what;
        std::vector<std::string> rows;
        int x, y;
        bool spawns;
    } cases[] = {
        {"top row", {"."}, 0, 0, true},
        {"under a cell", {"a", "."}, 0, 1, false},
        {"under a gap with a cell above it", {"aaa", "a-a", "a.a"}, 1, 2, false},
        {"column that starts low", {"a-a", "a-a", "a.a"}, 1, 2, true},
        {"under one chained piece", {"aAa", "a.a"}, 1, 1, false},
        {"under three chained pieces", {"AAA", "..."}, 1, 1, true},
        {"under a chained piece beside the edge and a gap", {"A-", "..", }, 0, 1, true},
        {"single column under a gap", {"a", "-", "."}, 0, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MakeBoard(c.rows);
        EXPECT_EQ(c.spawns, field->CanSpawnAt(c.x, c.y));
        field->Kill();
        Frame();
    }
}

// A diagonal step is allowed only into a cell that its own column cannot feed. In "ab" over "a.",
// the piece at (0,0) could slide to (1,1), but b will drop there, so it stays. With "aA" the
// chained piece never falls, so the slide happens. An open top cell also blocks the slide, since
// it will spawn a piece.
TEST_F(FieldTest, FallStepGoesDownThenDiagonallyWhereNothingComesFromAbove)
{
    const struct {
        const char* what;
        std::vector<std::string> rows;
        int x, y;
        int toX, toY;
    } cases[] = {
        {"straight down", {"a", "."}, 0, 0, 0, 1},
        {"down-right under a chained piece", {"aA", "a."}, 0, 0, 1, 1},
        {"down-left under a chained piece", {"Aa", ".a"}, 1, 0, 0, 1},
        {"down-right under a gap", {"a-", "a."}, 0, 0, 1, 1},
        {"stays when the column above can still fill", {"ab", "a."}, 0, 0, 0, 0},
        {"stays when the top of the column is open", {"b.", "a."}, 0, 0, 0, 0},
        {"a chained piece never falls", {"A", "."}, 0, 0, 0, 0},
        {"the bottom row stays", {"a"}, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MakeBoard(c.rows);
        CItemEntity* piece = field->GetItem(c.x, c.y);
        field->FallStep(c.x, c.y);
        // The same object must have moved, and its own grid position must agree with the cell that
        // now holds it.
        EXPECT_EQ(piece, field->GetItem(c.toX, c.toY));
        EXPECT_EQ(c.toX, piece->gridX);
        EXPECT_EQ(c.toY, piece->gridY);
        // Cases that expect no move have the piece still in its starting cell, so the emptiness
        // check is skipped.
        if (c.toX != c.x || c.toY != c.y) {
            EXPECT_EQ(nullptr, field->GetItem(c.x, c.y));
        }
        field->Kill();
        Frame();
    }
}

TEST_F(FieldTest, AFallingPieceTakesTheFrameButNotTheSelection)
{
    MakeBoard({"a", "."});
    field->GetCell(0, 0)->reserved = false;
    field->OnCellPressed(0, 0);
    ASSERT_TRUE(field->GetCell(0, 0)->selected);
    field->FallStep(0, 0);
    // The cell's mark and the field's selected coordinates are separate: the mark goes with the
    // piece, while the coordinates still name the cell it left.
    EXPECT_FALSE(field->GetCell(0, 0)->selected);
    EXPECT_EQ(0, field->selectedX);
    EXPECT_EQ(0, field->selectedY);

    // A reserved cell takes no falling piece.
    MakeBoard({"a", "."});
    field->GetCell(0, 1)->reserved = true;
    field->FallStep(0, 0);
    EXPECT_NE(nullptr, field->GetItem(0, 0));
}

TEST_F(FieldTest, EmptyTopRowSpawnsEveryCellInTheFirstUpdate)
{
    MakeBoard({"...", "aba"});
    Frame();
    for (int x = 0; x < 3; ++x) {
        CItemEntity* piece = field->GetItem(x, 0);
        ASSERT_NE(nullptr, piece);
        EXPECT_NE(nullptr, piece->appearAnimation);
    }
    // Pop-in of 0.4 s (delay -0.1).
    RunFor(0.38f);
    // The two checks bracket the end of the pop-in, at about 0.38 s and 0.44 s, so frame steps
    // cannot tip either one.
    EXPECT_NE(nullptr, field->GetItem(0, 0)->appearAnimation);
    RunFor(0.06f);
    EXPECT_EQ(nullptr, field->GetItem(0, 0)->appearAnimation);
}

TEST_F(FieldTest, PickUnitFollowsRatesAndListOrder)
{
    const struct {
        const char* what;
        std::vector<float> rates;
        std::vector<double> shares;
    } cases[] = {
        {"equal", {1, 1, 1, 1}, {0.25, 0.25, 0.25, 0.25}},
        {"weighted", {2, 1, 1}, {0.5, 0.25, 0.25}},
        {"a zero rate is never drawn", {0, 1, 1}, {0, 0.5, 0.5}},
        {"all zero: the first type", {0, 0}, {1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One type is made per rate, so index i means the same type in the rates, the shares and
        // the counted letters.
        MakeBoard({"."}, std::string("abcd").substr(0, c.rates.size()));
        for (size_t i = 0; i < c.rates.size(); ++i) field->unitTypes[i]->rate = c.rates[i];
        // A fixed seed makes the draws repeatable. With 8000 draws, a share of 0.25 means 2000
        // hits, and the 0.02 tolerance allows 160 either way.
        engine->hge->Random_Seed(17);
        std::map<char, int> counts;
        const int draws = 8000;
        for (int i = 0; i < draws; ++i) counts[field->PickUnit()->unitChar] += 1;
        for (size_t i = 0; i < c.shares.size(); ++i)
            EXPECT_NEAR(c.shares[i], counts['a' + i] / double(draws), 0.02) << "type " << i;
        field->Kill();
        Frame();
    }
}

// Keywords are case-sensitive: "Wood" pays nothing and shows no text, just like an empty content.
TEST_F(FieldTest, WinningsPayExactKeywordsWithTheirText)
{
    const struct {
        const char* content;
        int wood, skins;
        float coco, fish;
        const char* text;
    } cases[] = {
        {"wood", 1, 0, 0, 0, "+1 wood"},
        {"Wood", 0, 0, 0, 0, nullptr},
        {"skines", 0, 1, 0, 0, "+1 "},
        {"coco", 0, 0, 1, 0, "+1 coconut"},
        {"fish", 0, 0, 0, 1, "+1 "},
        {"", 0, 0, 0, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        MakeBoard({"a"});
        field->AddWinning(c.content, 200, 300);
        EXPECT_EQ(c.wood, field->winnings.Wood);
        EXPECT_EQ(c.skins, field->winnings.Skines);
        EXPECT_FLOAT_EQ(c.coco, field->winnings.GetCoco());
        EXPECT_FLOAT_EQ(c.fish, field->winnings.GetFish());
        if (c.text) {
            ASSERT_EQ(1u, field->winningsTexts.size());
            CTextMatch3Entity* text = field->winningsTexts[0];
            EXPECT_EQ(c.text, text->text);
            EXPECT_FLOAT_EQ(200.0f, text->GetAbsoluteX());
            // The text starts 40 above the given point: 300 - 40 = 260.
            EXPECT_FLOAT_EQ(260.0f, text->GetAbsoluteY());
        } else {
            EXPECT_TRUE(field->winningsTexts.empty());
        }
        field->Kill();
        Frame();
    }
}

TEST_F(FieldTest, DestroyedPieceBreaksTheStoneUnderItAndPays)
{
    MakeBoard({"a", "1"});
    // A piece of 'b' on the stone.
    field->CreatePiece(0, 1, *field->unitTypes[1]);
    field->GetItem(0, 1)->Show();
    field->GetItem(0, 1)->Destroy();
    RunFor(0.55f);
    EXPECT_EQ(nullptr, field->GetStone(0, 1));
    EXPECT_FALSE(field->HasStones());
    EXPECT_FLOAT_EQ(1.0f, field->winnings.GetCoco());
    EXPECT_EQ(1, Played("StoneDes"));
    ASSERT_EQ(1u, field->winningsTexts.size());
    // Row 1 lies 50 below row 0 at 100, and the text starts 40 higher, which gives 110.
    EXPECT_NEAR(100.0f + 50.0f - 40.0f, field->winningsTexts[0]->GetAbsoluteY(), 0.5f);
    // The risen text is killed by the field.
    RunFor(2.05f);
    EXPECT_TRUE(field->winningsTexts.empty());
}

TEST_F(FieldTest, ClearingVanishesInStaggerAndReportsClosedOnce)
{
    std::vector<std::string> rows(11, std::string(11, 'a'));
    MakeBoard(rows);
    field->ClearField();
    EXPECT_FALSE(field->playing);
    // Pieces leave the grid at once, though the cells take time to vanish.
    EXPECT_EQ(nullptr, field->GetItem(0, 0));
    // The corner with the largest delay goes first (delay 2.0 counts as 0.95).
    RunFor(1.1f);
    EXPECT_GT(field->cellsLeft, 0);
    EXPECT_TRUE(log.reports.empty());
    RunFor(1.0f);
    EXPECT_EQ(std::vector<std::string>{"closed"}, log.reports);
    RunFor(0.5f);
    // Comparing the whole list again would catch a second report sent after the board is gone.
    EXPECT_EQ(std::vector<std::string>{"closed"}, log.reports);
}

TEST_F(FieldTest, CellsFlyInThenTheBoardFillsAndPlays)
{
    // Built by hand to go through the fly-in: types and size come first, then the cells, then the
    // showing.
    field = new PlayField("ReplaceField", &log);
    Manager()->Add(field);
    auto unit = [&](char c) {
        auto type = std::make_unique<SUnitType>();
        type->unitChar = c;
        field->unitTypes.push_back(std::move(type));
    };
    for (char c : std::string("abcd")) unit(c);
    field->SetSize(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) field->CreateCell(x, y);
    field->ShowCells();
    Frame();
    EXPECT_FALSE(field->playing);
    EXPECT_EQ(nullptr, field->GetItem(0, 0));
    // The last cell's fly-in ends 0.7 s after its delay of 3 x 0.015 x 3.
    RunFor(0.7f + 0.135f + 0.06f);
    EXPECT_TRUE(field->playing);
    EXPECT_TRUE(Full());
    // The counter rests at -1, not 0, once the fly-in is over.
    EXPECT_EQ(-1, field->cellsAppearing);
}

TEST_F(FieldTest, SizesOutsideTheLimitLeaveNoGrid)
{
    MakeBoard({"a"});
    for (auto size : {std::pair<int, int>{-1, 3}, {65, 3}, {3, 65}}) {
        // A refused size also drops the grid that was there, here the 1 by 1 board.
        EXPECT_FALSE(field->SetSize(size.first, size.second));
        EXPECT_EQ(0, field->width);
        EXPECT_EQ(0u, field->cells.cells.size());
    }
    // 64 is the largest side accepted. Sizing creates no cells, so the level is still unplayable.
    EXPECT_TRUE(field->SetSize(64, 64));
    std::string reason;
    EXPECT_FALSE(field->IsPlayable(reason));
    EXPECT_EQ("the level has no cell", reason);
    field->unitTypes.clear();
    EXPECT_FALSE(field->IsPlayable(reason));
    // The cells are still absent, so this reason shows that unit types are checked first.
    EXPECT_EQ("the level has no unit type", reason);
    // An empty type list gives null, unlike a list of zero rates, which gives its first type.
    EXPECT_EQ(nullptr, field->PickUnit());
}
