#include "Match3TestSupport.h"

using namespace match3_test;

namespace {

class CascadeTest : public BoardTest {};

// A board with holes, a column that starts low, stones and chained pieces.
const std::vector<std::string> kBoard = {
    "-......-", "........", "..A..B..", "...--...", "........", "...1....", "-.C...1.", "........",
};

}  // namespace

TEST_F(CascadeTest, FillLeavesNoLineWhateverTheSeed)
{
    for (int fill = 0; fill < 60; ++fill) {
        SCOPED_TRACE("fill " + std::to_string(fill));
        MakeBoard(kBoard, "abcde");
        // The fill seeds from the clock, which moves with the frames stepped.
        Frames(fill % 7 + 1);
        field->FillField();
        EXPECT_TRUE(Full());
        EXPECT_FALSE(HasLine());
        EXPECT_LT(field->largestRedraw, 100);
        field->Kill();
    }
}

TEST_F(CascadeTest, EverySettleLeavesNoLineAndNoEmptyCell)
{
    for (int game = 0; game < 3; ++game) {
        SCOPED_TRACE("game " + std::to_string(game));
        MakeBoard(kBoard, "abcde");
        Frames(game + 1);
        field->FillField();
        for (int swap = 0; swap < 25; ++swap) {
            ASSERT_TRUE(Settle()) << "swap " << swap;
            EXPECT_FALSE(HasLine()) << "swap " << swap;
            int ax, ay, bx, by;
            // A board without moves refills itself; wait for it.
            for (int wait = 0; wait < 5 && !field->FindPossibleMove(ax, ay, bx, by); ++wait) {
                RunFor(1.6f);
                Settle();
            }
            ASSERT_TRUE(field->FindPossibleMove(ax, ay, bx, by));
            ASSERT_TRUE(field->Swap(ax, ay, bx, by));
        }
        field->Kill();
        Frame();
    }
}

TEST_F(CascadeTest, ReshuffleDuringASwapInFlightLeavesNothingDangling)
{
    MakeBoard({"abcd", "cdab", "abcd"});
    Frame();
    ASSERT_TRUE(field->reshufflePending);
    // A swap that makes no line, still moving when the refill strikes.
    RunFor(1.4f);
    ASSERT_TRUE(field->Swap(0, 0, 1, 0));
    RunFor(0.15f);
    EXPECT_FALSE(field->reshufflePending);
    // The killed pieces never report; the stale swap waits for the next one.
    RunFor(1.0f);
    EXPECT_TRUE(Full());
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(HasLine());
}
