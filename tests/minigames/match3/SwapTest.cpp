/*
 * Drives the board through swaps, mouse input and elapsed time, and checks what lines, hints,
 * refills and completion do to it. The tests lay out pieces as rows of letters, where an
 * upper-case letter is a chained piece and '1' a stone, then either call the field directly or
 * step frames. Calls such as DestroyMatches() and Swap() act at once, while moves, destruction,
 * sounds and reports are checked after frames have run. Helpers turn cell coordinates into mouse
 * events and read hits back as rows.
 */
#include "Match3TestSupport.h"

#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CTimer.h"
#include "platform/os/StdRandom.h"

#include <set>

using namespace match3_test;

namespace {

class SwapTest : public BoardTest {
protected:
    // 'x' where DestroyMatches hit a piece (its destroy started or a chain broke).
    std::vector<std::string> Hits(const std::vector<std::string>& before) const {
        std::vector<std::string> rows;
        for (int y = 0; y < field->height; ++y) {
            std::string row;
            for (int x = 0; x < field->width; ++x) {
                CItemEntity* p = field->GetItem(x, y);
                // A chained piece that is hit gets no destroy animation; its kind drops to 1
                // instead. An upper-case letter in the given rows is what tells it from a piece
                // that was of kind 1 all along.
                const bool chainedBefore = std::isupper(static_cast<unsigned char>(before[y][x]));
                const bool hit = p && (p->destroyAnimation || (chainedBefore && p->GetKind() == 1));
                row += hit ? 'x' : '.';
            }
            rows.push_back(row);
        }
        return rows;
    }
    // The mouse is placed before the frame that delivers the button, so the press lands on the
    // wanted cell. The button stays down until Release(), which lets a drag follow.
    void Press(int x, int y) {
        mouseX = CellX(x);
        mouseY = CellY(y);
        Frame(kStep, {{HGEK_LBUTTON, true}});
    }
    void Release() { Frame(kStep, {{HGEK_LBUTTON, false}}); }
    void Click(int x, int y) {
        Press(x, y);
        Release();
    }
    // Sends no button event, so after Press() this is a drag and not a new click.
    void MoveTo(int x, int y) {
        mouseX = CellX(x);
        mouseY = CellY(y);
        Frame();
    }
};

}  // namespace

TEST_F(SwapTest, LinesOfThreeOrMoreAreMarkedWholeAndHitTogether)
{
    const struct {
        const char* what;
        std::vector<std::string> rows;
        std::vector<std::string> hits;
    } cases[] = {
        {"three in a row", {"aaab", "bcdc"}, {"xxx.", "...."}},
        {"four in a row", {"aaaa", "bcdc"}, {"xxxx", "...."}},
        {"five in a column", {"ab", "ac", "ab", "ac", "ab"}, {"x.", "x.", "x.", "x.", "x."}},
        {"L shape", {"abc", "adc", "aaa"}, {"x..", "x..", "xxx"}},
        {"T shape", {"aaa", "bab", "cad"}, {"xxx", ".x.", ".x."}},
        {"plus shape", {"bab", "aaa", "cac"}, {".x.", "xxx", ".x."}},
        {"two lines at once", {"aaab", "cddd"}, {"xxx.", ".xxx"}},
        {"two of a kind is no line", {"aab", "bba"}, {"...", "..."}},
        {"chained pieces match like their unit", {"aAa", "bcb"}, {"xxx", "..."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MakeBoard(c.rows);
        // The sound count runs on across the cases, so each case compares with the count taken
        // just before its own hit.
        const int before = Played("ItemDes");
        field->DestroyMatches();
        EXPECT_EQ(c.hits, Hits(c.rows));
        Frame();
        // The comparison row is built from the first row's width, so the rows of a case must be
        // equally long. Two lines hit together, as in "two lines at once", still add 1 to the
        // count.
        const bool anyHit = c.hits != std::vector<std::string>(c.hits.size(), std::string(c.hits[0].size(), '.'));
        EXPECT_EQ(before + (anyHit ? 1 : 0), Played("ItemDes"));
        field->Kill();
        Frame();
    }
}

TEST_F(SwapTest, AMovingOrAppearingPieceCutsTheLine)
{
    // The appearing piece at the end leaves three.
    MakeBoard({"aaaa", "bcdc"});
    field->GetItem(3, 0)->Appear(0.0f);
    field->DestroyMatches();
    EXPECT_EQ((std::vector<std::string>{"xxx.", "...."}), Hits({"aaaa", "bcdc"}));

    // An appearing piece in the middle breaks it into pieces too short to count.
    MakeBoard({"aaaaa", "bcdcb"});
    // Five a's with the one at x = 2 left out give runs of 2 and 2, both below the three that make
    // a line.
    field->GetItem(2, 0)->Appear(0.0f);
    field->DestroyMatches();
    EXPECT_EQ((std::vector<std::string>{".....", "....."}), Hits({"aaaaa", "bcdcb"}));
}

TEST_F(SwapTest, ChainedPiecesInALineLoseAChainAndStay)
{
    MakeBoard({"AAa", "bcb"});
    CItemEntity* first = field->GetItem(0, 0);
    field->DestroyMatches();
    EXPECT_EQ(1, first->GetKind());
    EXPECT_EQ(nullptr, first->destroyAnimation);
    EXPECT_NE(nullptr, field->GetItem(2, 0)->destroyAnimation);
    // Long enough for the plain a at (2, 0) to be destroyed; the same piece must still lie on (0,
    // 0) afterwards, with its stone below it.
    RunFor(0.6f);
    EXPECT_EQ(first, field->GetItem(0, 0));
    EXPECT_NE(nullptr, field->GetStone(0, 0));
}

TEST_F(SwapTest, ClickSelectsDeselectsMovesTheSelectionAndSwaps)
{
    MakeBoard({"abcd", "cdab", "abcd"});
    Click(0, 0);
    EXPECT_EQ(0, field->selectedX);
    EXPECT_TRUE(field->GetCell(0, 0)->selected);
    EXPECT_EQ(1, Played("ItemSlct"));

    Click(0, 0);
    EXPECT_EQ(-1, field->selectedX);
    EXPECT_FALSE(field->GetCell(0, 0)->selected);

    Click(0, 0);
    // (2, 2) is no neighbour of (0, 0), so the click moves the selection. The later click on (3,
    // 2) is beside it and swaps.
    Click(2, 2);
    EXPECT_EQ(2, field->selectedX);
    EXPECT_FALSE(field->GetCell(0, 0)->selected);
    EXPECT_TRUE(field->GetCell(2, 2)->selected);

    CItemEntity* selected = field->GetItem(2, 2);
    CItemEntity* neighbour = field->GetItem(3, 2);
    Click(3, 2);
    EXPECT_EQ(-1, field->selectedX);
    EXPECT_EQ(selected, field->GetItem(3, 2));
    EXPECT_EQ(neighbour, field->GetItem(2, 2));
    // One for each of the two swapped pieces, both still on their way after the click's two
    // frames.
    EXPECT_EQ(2, field->movesOutstanding);
}

TEST_F(SwapTest, PressAndDragOntoANeighbourSwaps)
{
    MakeBoard({"abcd", "cdab"});
    CItemEntity* first = field->GetItem(1, 0);
    Press(1, 0);
    MoveTo(1, 1);
    // Checked before Release(): the swap comes from the drag itself and does not wait for the
    // button to go up.
    EXPECT_EQ(first, field->GetItem(1, 1));
    Release();
}

TEST_F(SwapTest, SwapWithoutALineGoesBackOneFrameAfterTheMovesEnd)
{
    MakeBoard({"abcd", "cdab"});
    CItemEntity* a = field->GetItem(0, 0);
    ASSERT_TRUE(field->Swap(0, 0, 1, 0));
    // Two moves of 0.2 s, seen by the pieces one frame late and judged by the field a frame later.
    int frames = 0;
    // swapX1 holds the swap's cell until the field has judged it, then goes back to -1. The cap of
    // 100 frames turns a swap that is not judged into a failed check instead of an endless loop.
    while (field->swapX1 != -1 && frames < 100) {
        Frame();
        ++frames;
    }
    EXPECT_GE(frames * kStep, 0.2f);
    EXPECT_LE(frames * kStep, 0.26f);
    EXPECT_EQ(1, Played("ItemMism"));
    // The way back takes another 0.2 s, so 0.3 s lets it finish and would also show a second
    // mismatch sound.
    RunFor(0.3f);
    EXPECT_EQ(a, field->GetItem(0, 0));
    // The return is not undone in its turn.
    EXPECT_EQ(1, Played("ItemMism"));
}

TEST_F(SwapTest, SwapThatMakesALineStands)
{
    MakeBoard({"abaa", "cadb"});
    // The b at (1, 0) changes places with the a below it, which turns row 0 from "abaa" into
    // "aaaa".
    ASSERT_TRUE(field->Swap(1, 0, 1, 1));
    RunFor(0.3f);
    EXPECT_EQ(0, Played("ItemMism"));
    EXPECT_EQ(1, Played("ItemDes"));
    EXPECT_EQ(-1, field->swapX1);
}

TEST_F(SwapTest, SwapRefusesNonNeighboursAndUnswappablePieces)
{
    MakeBoard({"aBc.", "dabc"});
    // The refusals in order: two cells apart, diagonal, the chained B at (1, 0), and the '.' cell
    // at (3, 0).
    EXPECT_FALSE(field->Swap(0, 0, 2, 0));
    EXPECT_FALSE(field->Swap(0, 0, 1, 1));
    EXPECT_FALSE(field->Swap(0, 0, 1, 0));
    EXPECT_FALSE(field->Swap(2, 0, 3, 0));
    field->GetItem(0, 1)->Move('?');
    EXPECT_FALSE(field->Swap(0, 0, 0, 1));
}

TEST_F(SwapTest, PossibleMovesAreFoundInOrderAndChosenByTheRuntimeGenerator)
{
    int ax, ay, bx, by;
    MakeBoard({"abcd", "cdab", "abcd"});
    EXPECT_FALSE(field->FindPossibleMove(ax, ay, bx, by));

    // Only one swap lines up three a's, in the first column.
    MakeBoard({"abc", "bad", "acd"});
    ASSERT_TRUE(field->FindPossibleMove(ax, ay, bx, by));
    EXPECT_EQ((std::vector<int>{0, 1, 1, 1}), (std::vector<int>{ax, ay, bx, by}));

    // Two moves: columns outer, rows inner, downward before rightward; the
    // choice is StdRand() modulo the count.
    MakeBoard({"aaba", "bcac"});
    const std::vector<int> moves[] = {{2, 0, 2, 1}, {2, 0, 3, 0}};
    std::set<int> picked;
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Seeding twice with the same value makes the draw inside FindPossibleMove repeat the one
        // predicted here. This holds as long as the search draws no other number before its
        // choice.
        StdSrand(seed);
        const int pick = StdRand() % 2;
        StdSrand(seed);
        ASSERT_TRUE(field->FindPossibleMove(ax, ay, bx, by));
        EXPECT_EQ(moves[pick], (std::vector<int>{ax, ay, bx, by}));
        picked.insert(pick);
    }
    // The eight seeds must reach both moves; otherwise a wrong order or a fixed choice could pass.
    EXPECT_EQ(2u, picked.size());

    // A chained piece counts in the line but never moves.
    MakeBoard({"cAc", "aca"});
    EXPECT_FALSE(field->FindPossibleMove(ax, ay, bx, by));
    MakeBoard({"aAc", "bca"});
    // The a at (2, 1) moves up to (2, 0) and completes row 0 with the chained A, which itself
    // stays where it is.
    ASSERT_TRUE(field->FindPossibleMove(ax, ay, bx, by));
    EXPECT_EQ((std::vector<int>{2, 0, 2, 1}), (std::vector<int>{ax, ay, bx, by}));
}

TEST_F(SwapTest, LinesCascadeWithoutAMove)
{
    // The e's go; the falling a lines up row 5; then the falling b's do.
    MakeBoard({"cddc", "dbcd", "cadc", "decd", "cebc", "beaa"}, "abcdez");
    struct SHit {
        char c;
        int x, y;
        int frame;
    };
    // Column 1 is d b a e e e from the top. Without the e's its a drops to row 5 and gives "baaa";
    // without those a's, the b's of columns 1 and 2 drop beside the b at (0, 5).
    std::vector<SHit> hits;
    for (int frame = 0; frame < 600; ++frame) {
        Frame();
        // An animation time of exactly 0 picks out the frame in which a destroy has just started,
        // so the stored frames are starting times and can be compared.
        for (int y = 0; y < field->height; ++y)
            for (int x = 0; x < field->width; ++x)
                if (CItemEntity* p = field->GetItem(x, y))
                    if (p->destroyAnimation && p->destroyAnimation->time == 0.0f)
                        hits.push_back({static_cast<char>(p->unitChar), x, y, frame});
    }
    auto frameOf = [&](char c, int x, int y) {
        for (const SHit& h : hits)
            if (h.c == c && h.x == x && h.y == y) return h.frame;
        return -1;
    };
    const int first = frameOf('e', 1, 3);
    const int second = frameOf('a', 1, 5);
    const int third = frameOf('b', 0, 5);
    // frameOf() gives -1 for a hit that did not happen. Checking the first one here lets the later
    // "greater than" checks catch a missing second or third line too.
    ASSERT_GE(first, 0);
    EXPECT_EQ(first, frameOf('e', 1, 5));
    EXPECT_GT(second, first);
    EXPECT_EQ(second, frameOf('a', 3, 5));
    EXPECT_GT(third, second);
    EXPECT_EQ(third, frameOf('b', 2, 5));
}

TEST_F(SwapTest, BoardWithoutMovesTremblesAndIsRefilledSparingStones)
{
    MakeBoard({"abcd", "cd1b", "abcd"});
    field->CreatePiece(2, 1, *field->unitTypes[0]);
    CItemEntity* onStone = field->GetItem(2, 1);
    onStone->Show();
    Frame();
    EXPECT_TRUE(field->reshufflePending);
    EXPECT_TRUE(field->GetItem(0, 0)->shaking);
    EXPECT_FALSE(onStone->shaking);
    RunFor(1.6f);
    EXPECT_FALSE(field->reshufflePending);
    // The same pointer proves that the piece on the stone was kept, not replaced by a new one of
    // its kind.
    EXPECT_EQ(onStone, field->GetItem(2, 1));
    EXPECT_TRUE(Full());
    // The refill may line up pieces by itself, so the board has to settle before it is searched
    // for lines.
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(HasLine());
}

TEST_F(SwapTest, MoveHintTremblesAt31SecondsAndCalmsAt33)
{
    MakeBoard({"abc", "bad", "acd"});
    RunFor(30.9f);
    EXPECT_FALSE(field->GetItem(0, 1)->shaking);
    RunFor(0.2f);
    EXPECT_TRUE(field->GetItem(0, 1)->shaking);
    EXPECT_TRUE(field->GetItem(1, 1)->shaking);
    RunFor(2.0f);
    EXPECT_FALSE(field->GetItem(0, 1)->shaking);
    // 30.9 + 0.2 + 2.0 + 30.9 makes 64.0 s, which is 33 + 31: the wait starts over once the hint
    // has calmed.
    RunFor(30.9f);
    EXPECT_TRUE(field->GetItem(0, 1)->shaking);
}

TEST_F(SwapTest, DebugKeyCompletesOnlyWithDebugInfo)
{
    MakeBoard({"a1b", "bca"});
    field->realGoal = true;
    Frame(kStep, {{112, true}});
    // The key is let go before the setting changes, so that the next event is a new press.
    Frame(kStep, {{112, false}});
    EXPECT_TRUE(log.reports.empty());
    engine->hge->Ini_SetInt("DEBUG", "DebugInfo", 1);
    Frame(kStep, {{112, true}});
    EXPECT_EQ(std::vector<std::string>{"complete"}, log.reports);
    EXPECT_FALSE(field->playing);
}

TEST_F(SwapTest, LevelCompletesWhenTheLastStoneIsGoneAndItsTextHasRisen)
{
    MakeBoard({"bab", "c1c", "bab"});
    field->realGoal = true;
    field->CreatePiece(1, 1, *field->unitTypes[0]);
    field->GetItem(1, 1)->Show();
    // The column of a's through the stone.
    field->DestroyMatches();
    // The stone is already gone at 0.6 s while the report is still held back; it must have come by
    // 2.6 s.
    RunFor(0.6f);
    EXPECT_FALSE(field->HasStones());
    EXPECT_TRUE(log.reports.empty());
    RunFor(2.0f);
    EXPECT_EQ(std::vector<std::string>{"complete"}, log.reports);
}
