// The buildings' costs on the shipped island: a precious stone's relocation,
// typical and with the shaman walled in (every one of the 21 draws reaches
// the reachability test and fails), beside one search per draw as the
// baseline; and one frame of the island with 60 members, the water
// buildings, a grinding mill, a baking oven, three ripe fields and the 14
// stones lying, then also the bar with a hover panel and the status line,
// beside the bare 60-member frame and the bar and status line alone.
#include "IslandRig.h"

#include "app/ObjectType.h"
#include "objects/CGardenEntity.h"
#include "objects/CMillEntity.h"
#include "objects/COvenEntity.h"
#include "framework/engine/CStringManager.h"
#include "framework/gui/CFontRegistry.h"
#include "hud/CStatusHumanEntity.h"
#include "hud/panel/CPanelScreen.h"
#include "tribe/CPuzzlePartEntity.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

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
    HGE* hge = rig.Engine()->hge;
    hge->Random_Seed(11);
    const bool perDraw = state.range(1) != 0;
    if (!perDraw) {
        for (auto _ : state) stone->Show();
    } else {
        // The baseline: the same draws, each reaching the net's own search.
        const int a = static_cast<int>(stone->centre.x), b = static_cast<int>(stone->centre.y);
        std::vector<hgeVector> box;
        for (int i = std::max(a - 20, 0); i <= std::min(a + 20, world->GetColumns() - 1); ++i)
            for (int j = std::max(b - 20, 0); j <= std::min(b + 20, world->GetRows() - 1); ++j)
                box.emplace_back(static_cast<float>(i), static_cast<float>(j));
        for (auto _ : state) {
            std::vector<hgeVector> candidates = box;
            bool placed = false;
            for (int draw = 0; draw < 21 && !candidates.empty() && !placed; ++draw) {
                const int n = hge->Random_Int(0, static_cast<int>(candidates.size()) - 1);
                const hgeVector c = candidates[static_cast<size_t>(n)];
                if (world->IsAreaFree(static_cast<int>(c.x), static_cast<int>(c.y)) &&
                    !world->IsPointOnScreen(hgeVector(c.x * 20.0f, c.y * 20.0f)) &&
                    world->net->IsReachable(c, shaman->cell)) {
                    stone->Place(c);
                    placed = true;
                } else {
                    candidates.erase(candidates.begin() + n);
                }
            }
            hgeVector near;
            if (!placed) stone->Place(world->net->FindNearestFreeCell(stone->centre, near) ? near : stone->centre);
        }
    }
    state.counters["walled_in"] = walled ? 1 : 0;
}
BENCHMARK(BM_StoneRelocation)
    ->ArgNames({"walled", "search_per_draw"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

// The bar's fonts and texts as the game loads them.
void LoadBarData(CEngine* engine) {
    CFontRegistry* fonts = GetFontRegistry();
    fonts->LoadFont("Doriv_0", "data\\Font\\doriv_0.fnt");
    fonts->LoadFont("Small", "data\\Font\\small.fnt");
    if (!engine->strings) {
        engine->strings = new CStringManager;
        engine->strings->Load("data\\Text\\English.txt");
    }
}

// The bar at layer 25 with the mouse resting on the wood icon (its panel
// faded in) and the status line of a member slid up.
CPanelScreen* AddBar(IslandRig& rig) {
    CEngine* engine = rig.Engine();
    LoadBarData(engine);
    auto* bar = new CPanelScreen(rig.World());
    bar->SetLayer(25.0f);
    engine->entityManager->Add(bar);
    if (!rig.World()->humans.empty()) {
        CHumanEntity* member = rig.World()->humans.front();
        bar->statusLine->SetHuman(member);
    }
    hge_test::SetMouse(605.0f, 552.0f);
    for (int i = 0; i < 90; ++i) rig.Frame();
    return bar;
}

// The bar's own entities: the panel and everything under it.
void CollectTree(CEntity* e, std::vector<CEntity*>& out) {
    out.push_back(e);
    for (CEntity* c : e->children) CollectTree(c, out);
}

// Wall time of each frame, for the worst one.
template <typename Step>
void TimedFrames(benchmark::State& state, Step step) {
    double worst = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        step();
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        worst = std::max(worst, us);
    }
    state.counters["worst_frame_us"] = worst;
}

void BM_BuildingsFrame(benchmark::State& state) {
    IslandRig rig(60);
    CTerrainEntity* world = rig.World();
    MakeShaman(world);
    const bool buildings = state.range(0) != 0;
    const bool bar = state.range(0) >= 2;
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
    if (bar) AddBar(rig);
    TimedFrames(state, [&] { rig.Frame(); });
    state.counters["entities"] = rig.Entities();
    state.counters["stones"] = static_cast<double>(world->preciousStones.size());
}
// 0 the bare island, 1 with the buildings, 2 with the buildings and the bar.
BENCHMARK(BM_BuildingsFrame)->ArgName("buildings")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The bar with its hover panel and the status line alone: their update and
// draw calls, without the island's.
void BM_BarAndStatusLine(benchmark::State& state) {
    IslandRig rig(60);
    CPanelScreen* bar = AddBar(rig);
    std::vector<CEntity*> tree;
    CollectTree(bar, tree);
    HGE* hge = rig.Engine()->hge;
    TimedFrames(state, [&] {
        for (CEntity* e : tree)
            if (e->updatable && !e->dead) e->Update(0.016f);
        hge->Gfx_BeginScene();
        for (CEntity* e : tree)
            if (!e->IsHidden() && !e->dead) e->Render();
        hge->Gfx_EndScene();
        hge_test::ClearDraws();
    });
    state.counters["entities"] = static_cast<double>(tree.size());
}
BENCHMARK(BM_BarAndStatusLine)->Unit(benchmark::kMicrosecond);

}  // namespace
