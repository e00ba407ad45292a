// The buildings' costs on the shipped island: a precious stone's relocation,
// typical and with the shaman walled in (every one of the 21 draws reaches
// the reachability test and fails), and one frame of the island with 60
// members, the water buildings, a grinding mill, a baking oven, three ripe
// fields and the 14 stones lying, beside the bare 60-member frame.
#include "IslandRig.h"

#include "app/ObjectType.h"
#include "objects/CGardenEntity.h"
#include "objects/CMillEntity.h"
#include "objects/COvenEntity.h"
#include "tribe/CPuzzlePartEntity.h"

#include <benchmark/benchmark.h>

using namespace OrbinFramework;
using island_bench::IslandRig;

namespace {

CHumanEntity* MakeShaman(CTerrainEntity* world) {
    if (world->humans.empty()) return nullptr;
    CHumanEntity* shaman = world->humans.front();
    shaman->shaman = true;
    return shaman;
}

CPuzzlePartEntity* FirstStone(CTerrainEntity* world) {
    return world->preciousStones.empty() ? nullptr : world->preciousStones.front();
}

void BM_StoneRelocation(benchmark::State& state) {
    IslandRig rig(4);
    CTerrainEntity* world = rig.World();
    CHumanEntity* shaman = MakeShaman(world);
    CPuzzlePartEntity* stone = FirstStone(world);
    if (!shaman || !stone) {
        state.SkipWithError("no shaman or stone on the island");
        return;
    }
    const bool walled = state.range(0) != 0;
    if (walled) {
        // A ring of rock around the shaman: nothing is reachable from it.
        const int si = static_cast<int>(shaman->cell.x), sj = static_cast<int>(shaman->cell.y);
        for (int d = -2; d <= 2; ++d)
            for (const auto& c : {std::make_pair(si + d, sj - 2), std::make_pair(si + d, sj + 2),
                                  std::make_pair(si - 2, sj + d), std::make_pair(si + 2, sj + d)})
                if (world->IsCellInGrid(c.first, c.second)) world->cells.At(c.first, c.second).type = IMPASSABILITY;
        world->net->Rebuild();
    }
    // Far from the view: every candidate may be drawn.
    world->SetViewPosition(hgeVector(0.0f, 0.0f));
    rig.Engine()->hge->Random_Seed(11);
    for (auto _ : state) stone->Show();
    state.counters["walled_in"] = walled ? 1 : 0;
}
BENCHMARK(BM_StoneRelocation)->ArgName("walled")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_BuildingsFrame(benchmark::State& state) {
    IslandRig rig(60);
    CTerrainEntity* world = rig.World();
    MakeShaman(world);
    const bool buildings = state.range(0) != 0;
    if (buildings) {
        CGameData* data = GetGameData();
        auto make = [&](int type, float i, float j) -> CObject* {
            const SObjectDescription* d = data->GetObjectDescriptionByType(type);
            return d ? world->CreateObject(d->id, hgeVector(i, j), false) : nullptr;
        };
        make(WELL, 30, 30);
        make(WELL, 120, 30);
        make(WATER_TOWER, 110, 70);
        if (auto* mill = dynamic_cast<CMillEntity*>(make(MILL, 40, 80))) mill->SetWheat(3);
        if (auto* oven = dynamic_cast<COvenEntity*>(make(OVEN, 60, 80))) oven->SetMeal(3);
        for (float i : {80.0f, 90.0f, 100.0f})
            if (auto* field = dynamic_cast<CGardenEntity*>(make(GARTEN, i, 84))) field->SetStage(CGardenEntity::kRipe);
        for (CPuzzlePartEntity* stone : world->preciousStones) stone->Place(stone->centre);
        for (int i = 0; i < 3; ++i) rig.Frame();
    }
    for (auto _ : state) rig.Frame();
    state.counters["entities"] = rig.Entities();
    state.counters["stones"] = static_cast<double>(world->preciousStones.size());
}
BENCHMARK(BM_BuildingsFrame)->ArgName("buildings")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
