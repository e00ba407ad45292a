// The frame in which a click sends 60 selected members to a far open cell:
// the 60 orders and their first path searches. The frame of the same island
// and tribe standing runs in the same program as the baseline.
#include "IslandRig.h"

#include "app/HumanState.h"
#include "app/ObjectType.h"
#include "platform/hge/HgeTest.h"

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace OrbinFramework;
using island_bench::IslandRig;

namespace {

constexpr int kMembers = 60;

// An open cell far from where the tribe stands.
hgeVector FarOpenCell(IslandRig& rig) {
    hgeVector cell(140, 85);
    rig.World()->net->FindNearestFreeCell(hgeVector(140, 85), cell);
    return cell;
}

// The view brought to the cell and the mouse over it, above the HUD.
void PointAt(IslandRig& rig, const hgeVector& cell) {
    CTerrainEntity* world = rig.World();
    world->CenterViewOn(cell * CTerrainEntity::kCellSize);
    rig.Engine()->mouseX = cell.x * CTerrainEntity::kCellSize + 10.0f + world->x;
    rig.Engine()->mouseY = cell.y * CTerrainEntity::kCellSize + 10.0f + world->y;
}

void BM_StandingFrame(benchmark::State& state) {
    IslandRig rig(kMembers);
    for (auto _ : state) rig.Frame();
    state.counters["members"] = rig.added_;
}
BENCHMARK(BM_StandingFrame)->Unit(benchmark::kMillisecond);

// Press in one frame, release in the next: the release frame is measured.
void BM_ClickOrderFrame(benchmark::State& state) {
    IslandRig rig(kMembers);
    CTerrainEntity* world = rig.World();
    const hgeVector target = FarOpenCell(rig);
    int ordered = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (CHumanEntity* h : world->humans) {
            h->ClearCommands();
            h->selected = true;
        }
        PointAt(rig, target);
        hge_test::PushKey(HGEK_LBUTTON, true);
        rig.Frame();
        hge_test::PushKey(HGEK_LBUTTON, false);
        state.ResumeTiming();
        rig.Frame();
        state.PauseTiming();
        ordered = static_cast<int>(std::count_if(world->humans.begin(), world->humans.end(), [](CHumanEntity* h) {
            return h->HasCommand(WALK_STATE);
        }));
        state.ResumeTiming();
    }
    state.counters["members"] = rig.added_;
    state.counters["ordered"] = ordered;
}
BENCHMARK(BM_ClickOrderFrame)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
