// The puzzle field on the real application's data with the null backends:
// one frame (update and draw) of a 10 x 10 field of separate pieces, every
// one testing its neighbours each frame; and the same field joined into one
// group and dragged, every frame moving the whole group.
#include "GameRig.h"

#include "minigames/kit/CFieldListener.h"
#include "minigames/puzzle/CPuzzleEntity.h"
#include "minigames/puzzle/CPuzzleField.h"

#include <benchmark/benchmark.h>

using namespace OrbinFramework;
using game_bench::kGameStep;

namespace {

constexpr int kSide = 10;

class PuzzleRig : public game_bench::GameRig, public CFieldListener {
public:
    // 10 x 10 pieces of 80 x 80, upright, 60 px apart: none at its home
    // distance from a neighbour, so none joins.
    CPuzzleField* Field() {
        auto* field = new CPuzzleField(this);
        Manager()->Add(field);
        for (int ky = 0; ky < kSide; ++ky)
            for (int kx = 0; kx < kSide; ++kx) {
                CPuzzleEntity* p = field->AddPiece("PuzzlePiece_0_0", kx, ky);
                p->SetHome(40.0f + 80.0f * kx, 40.0f + 80.0f * ky);
            }
        field->Shuffle();
        for (int i = 0; i < kSide * kSide; ++i) {
            CPuzzleEntity* p = field->pieces[i];
            p->SetAngle(0.0f);
            p->SetAbsolutePosition(100.0f + 60.0f * (i % kSide), 40.0f + 55.0f * (i / kSide));
        }
        Step(0.0f);
        return field;
    }
};

void BM_PuzzleFrame_HundredSeparatePieces(benchmark::State& state) {
    PuzzleRig rig;
    CPuzzleField* field = rig.ok() ? rig.Field() : nullptr;
    if (!field) {
        state.SkipWithError("no engine");
        return;
    }
    for (auto _ : state) rig.Step(kGameStep);
    size_t joined = 0;
    for (CPuzzleEntity* p : field->pieces) joined += p->joined.size();
    state.counters["joined"] = static_cast<double>(joined);
}
BENCHMARK(BM_PuzzleFrame_HundredSeparatePieces)->Unit(benchmark::kMicrosecond);

void BM_PuzzleFrame_OneGroupOfHundredDragged(benchmark::State& state) {
    PuzzleRig rig;
    CPuzzleField* field = rig.ok() ? rig.Field() : nullptr;
    if (!field) {
        state.SkipWithError("no engine");
        return;
    }
    // Every grid pair joined both ways, as the game joins them.
    for (CPuzzleEntity* p : field->pieces)
        while (!p->neighbours.empty()) {
            CPuzzleEntity* n = p->neighbours.front();
            n->Join(p);
            p->Join(n);
        }
    field->pieces[0]->SetGrabbed(true);
    float t = 0.0f;
    for (auto _ : state) {
        t += 1.0f;
        rig.Step(kGameStep, 300.0f + static_cast<float>(static_cast<int>(t) % 50), 200.0f);
    }
}
BENCHMARK(BM_PuzzleFrame_OneGroupOfHundredDragged)->Unit(benchmark::kMicrosecond);

}  // namespace
