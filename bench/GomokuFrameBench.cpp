// Gomoku board frames on the real application's data with the null backends:
// a settled 10 x 10 board with 50 chips and the mouse over an empty nest,
// and the frame in which the computer moves (search, chip, its timer, update
// and draw) on boards of 20 scattered chips, a new seed each time.
#include "GameRig.h"

#include "framework/engine/CEngine.h"
#include "framework/gui/CQuestionListener.h"
#include "framework/hge/hgeResourceManager.h"
#include "minigames/gomoku/CField.h"
#include "minigames/gomoku/CGomokuField.h"
#include "minigames/gomoku/CGomokuScreen.h"
#include "platform/os/StdRandom.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace OrbinFramework;
using game_bench::kGameStep;

namespace {

class BoardRig : public game_bench::GameRig, public CQuestionListener {
public:
    BoardRig() {
        if (ok()) GetEngine()->resources->Precache(CGomokuScreen::kResourceGroup);
    }

    // A new board where the screen puts it, `stones` chips scattered by the
    // seed (sides taking turns, no five among them), every nest faded in.
    CGomokuField* Board(int stones, unsigned seed) {
        if (board_) {
            board_->Kill();
            Step(0.0f);
        }
        board_ = new CGomokuField(this);
        Manager()->Add(board_);
        board_->SetPosition(195.0f, 80.0f);
        board_->Build(10, "Dinosaur_1_win", "Dinosaur_2_win", "Dinosaur_1_egg_up", "Dinosaur_2_egg_up");
        std::mt19937 random(seed);
        CField& model = *board_->model;
        for (int placed = 0, guard = 0; placed < stones && guard < 10000; ++guard) {
            const int x = static_cast<int>(random() % 10), y = static_cast<int>(random() % 10);
            const int side = placed % 2;
            if (!model.SetCell(x, y, side)) continue;
            if (model.IsFive(x, y, side)) {
                model.SetCell(x, y, CField::kEmpty);
                continue;
            }
            board_->PlaceChip(x, y, side);
            ++placed;
        }
        Settle(150);
        return board_;
    }

    // The centre of an empty nest: the mouse rests there.
    void EmptyNest(float& mx, float& my) const {
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < 10; ++y)
                if (board_->model->board[x][y] == CField::kEmpty) {
                    mx = 195.0f + 48.0f * x;
                    my = 80.0f + 54.0f * y;
                    return;
                }
    }

private:
    CGomokuField* board_ = nullptr;
};

void BM_GomokuFrame_SettledFiftyChips(benchmark::State& state) {
    BoardRig rig;
    if (!rig.ok()) {
        state.SkipWithError("no application");
        return;
    }
    CGomokuField* board = rig.Board(50, 7);
    board->SetState(CGomokuField::STATE_PLAYER);
    float mx = 0, my = 0;
    rig.EmptyNest(mx, my);
    for (auto _ : state) rig.Step(kGameStep, mx, my);
}
BENCHMARK(BM_GomokuFrame_SettledFiftyChips)->Unit(benchmark::kMicrosecond);

void BM_GomokuFrame_ComputerMoves(benchmark::State& state) {
    BoardRig rig;
    if (!rig.ok()) {
        state.SkipWithError("no application");
        return;
    }
    unsigned seed = 1;
    int moved = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CGomokuField* board = rig.Board(20, seed);
        StdSrand(seed++);
        board->state = CGomokuField::STATE_COMPUTER;
        board->busy = false;
        state.ResumeTiming();
        rig.Step(kGameStep);
        moved += board->state == CGomokuField::STATE_PLAYER;
    }
    state.counters["moved"] = benchmark::Counter(moved, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GomokuFrame_ComputerMoves)->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace
