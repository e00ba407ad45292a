/*
 * Plays three levels to the end with the solver choosing the swaps, and expects a single
 * "complete" report from each. Play() steps frames until the board rests, asks the solver for a
 * swap, makes it and waits for rest again. A level that needs more than 400 swaps fails.
 */
#include "Match3Solver.h"
#include "Match3TestSupport.h"

using namespace match3_test;

namespace {

class SolverTest : public BoardTest {
protected:
    // Plays until the level completes; the swaps it took, or -1.
    int Play(int maxSwaps) {
        Match3Solver solver(*field);
        int swaps = 0;
        int quiet = 0;
        for (int frame = 0; frame < 200000 && log.reports.empty(); ++frame) {
            Frame(1.55f / 60.0f);
            // A frame with movement or a gap, like a swap below, restarts the count, so a choice
            // waits for two restful frames in a row.
            quiet = field->AreAllPiecesIdle() && Full() ? quiet + 1 : 0;
            if (quiet < 2 || !field->playing) continue;
            EXPECT_FALSE(HasLine()) << "after swap " << swaps;
            int ax, ay, bx, by;
            if (!solver.Choose(ax, ay, bx, by)) continue;  // a refill is coming
            if (++swaps > maxSwaps) return -1;
            EXPECT_TRUE(field->Swap(ax, ay, bx, by));
            quiet = 0;
        }
        return log.reports.empty() ? -1 : swaps;
    }
};

}  // namespace

TEST_F(SolverTest, APlayerWhoSeesTheBoardWinsALevelWithStonesAndChains)
{
    for (int game = 0; game < 3; ++game) {
        SCOPED_TRACE("game " + std::to_string(game));
        log.reports.clear();
        MakeBoard({"-.....-", ".......", "..1....", ".......", "...1.A.", ".B.....", "...1..."}, "abcde");
        field->realGoal = true;
        Frames(game + 1);
        field->FillField();
        const int swaps = Play(400);
        EXPECT_GT(swaps, 0);
        EXPECT_EQ(std::vector<std::string>{"complete"}, log.reports);
        field->Kill();
        Frame();
    }
}
