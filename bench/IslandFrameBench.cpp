// One frame of the island with the tribe standing: manager update, render-list
// sort and drawing to the headless backend. The island is the shipped one when
// the data folder has it; otherwise a 153 x 102 world built up through the
// world's own calls. Members are added through the world up to the count, of
// mixed sexes and ages with catalogue dress and hair; 0 members is the bare
// island, so the cost of the tribe shows as a ratio in one run.
#include "IslandRig.h"

#include <benchmark/benchmark.h>

using namespace OrbinFramework;
using island_bench::IslandRig;

namespace {

void BM_IslandFrame(benchmark::State& state) {
    IslandRig rig(static_cast<int>(state.range(0)));
    for (auto _ : state) rig.Frame();
    state.counters["shipped_island"] = rig.shipped_ ? 1 : 0;
    state.counters["members"] = rig.added_;
    state.counters["entities"] = rig.total_;
    if (rig.added_ > 0)
        state.counters["entities_per_member"] = static_cast<double>(rig.total_ - rig.bare_) / rig.added_;
}
BENCHMARK(BM_IslandFrame)->ArgName("members")->Arg(0)->Arg(20)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace
