// The island's wildlife: the dinosaur's path search against the members'
// search on an open island-sized grid, a dinosaur boxed in (it retries its
// exploration every frame), a world frame of the shipped island with 12
// dinosaurs, 4 pterodactyls, 10 skins and the tribe at 1/300 s steps with
// the dinosaurs' path searches per second, and a
// skin's move to a hidden place, typical and after 49 failed tries.
#include "IslandRig.h"

#include "app/ObjectType.h"
#include "app/SPathBuffer.h"
#include "objects/CDinoEntity.h"
#include "objects/CPterodactylEntity.h"
#include "tribe/CSkinesEntity.h"
#include "world/CPlayScreen.h"
#include "world/SCommand.h"

#include <algorithm>
#include <chrono>

using namespace island_bench;

namespace {

constexpr float kStep = 1.0f / 300.0f;

// An open 153 x 102 world without data; the rig's own.
class OpenGrid {
public:
    OpenGrid() {
        hge_test::Reset();
        hge_test::UseNullBackend();
        engine_ = std::make_unique<CEngine>();
        engine_->hge = hgeCreate(HGE_VERSION);
        engine_->hge->System_Initiate();
        engine_->hge->Random_Seed(21);
        engine_->entityManager = new CEntityManager;
        world_ = new CTerrainEntity;
        engine_->entityManager->Add(world_);
        world_->SetSize(kColumns * 20, kRows * 20);
    }
    ~OpenGrid() {
        engine_.reset();
        hge_test::Reset();
    }
    CTerrainEntity* World() const { return world_; }
    CEntityManager& Manager() const { return *engine_->entityManager; }

private:
    std::unique_ptr<CEngine> engine_;
    CTerrainEntity* world_ = nullptr;
};

void BM_FindDinoPath_FarCorner(benchmark::State& state) {
    OpenGrid grid;
    SPathBuffer path;
    const hgeVector from(2, 2), to(kColumns - 3, kRows - 3);
    grid.World()->SetCellTypeAround(2, 2, DINO);
    for (auto _ : state) benchmark::DoNotOptimize(grid.World()->net->FindDinoPath(from, to, path));
}
BENCHMARK(BM_FindDinoPath_FarCorner)->Unit(benchmark::kMicrosecond);

void BM_FindPath_FarCorner(benchmark::State& state) {
    OpenGrid grid;
    SPathBuffer path;
    const hgeVector from(2, 2), to(kColumns - 3, kRows - 3);
    for (auto _ : state) benchmark::DoNotOptimize(grid.World()->net->FindPath(from, to, path));
}
BENCHMARK(BM_FindPath_FarCorner)->Unit(benchmark::kMicrosecond);

// Walled in by a ring of rock: every exploration try fails, nine a frame.
void BM_DinoBoxedIn_Frame(benchmark::State& state) {
    OpenGrid grid;
    CTerrainEntity* w = grid.World();
    for (int i = 70; i <= 80; ++i)
        for (int j = 45; j <= 55; ++j)
            if (i == 70 || i == 80 || j == 45 || j == 55) w->cells.At(i, j).type = IMPASSABILITY;
    w->AddDinosaur(hgeVector(75, 50), 1);
    for (auto _ : state) grid.Manager().Update(kStep);
}
BENCHMARK(BM_DinoBoxedIn_Frame)->Unit(benchmark::kMicrosecond);

// The shipped island with the wildlife of a busy game: one step each.
void BM_WildlifeWorldFrame(benchmark::State& state) {
    IslandRig rig(4);
    CTerrainEntity* w = rig.World();
    // Dinosaurs explore the island only in play: a play root without its
    // island screen (owned by the entity manager).
    auto* root = new CPlayScreen;
    rig.Engine()->entityManager->Add(root);
    rig.Engine()->hge->Random_Seed(21);
    if (!w->humans.empty()) w->humans.front()->SetShaman(true);
    const hgeVector spots[] = {{40, 20}, {60, 30}, {80, 40}, {100, 30}, {120, 50}, {30, 60},
                               {50, 70}, {70, 80}, {90, 70}, {110, 80}, {130, 60}, {60, 50}};
    int k = 0;
    for (const hgeVector& s : spots) {
        hgeVector cell;
        if (w->dinosaurs.size() < 12 && w->net->FindNearestFreeCell(s, cell) && w->IsAreaFree(int(cell.x), int(cell.y)))
            w->AddDinosaur(cell, 1 + (k++ % 2));
    }
    while (w->pterodactyls.size() < 4) {
        CPterodactylEntity* p = w->AddPterodactyl();
        const float row = 10.0f + 25.0f * float(w->pterodactyls.size());
        p->SetPosition(0, row * 20);
        p->SetCell(hgeVector(0, row));
        p->AddCommand(SCommand(0, WALK_STATE, hgeVector(CPterodactylEntity::kEastEnd, row)));
    }
    while (w->skins.size() < 10) w->AddSkins();
    double worst = 0;
    long steps = 0;
    const long long searchesBefore = w->net->dinoPathSearches;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        rig.Frame(kStep);
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        worst = std::max(worst, us);
        ++steps;
    }
    state.counters["worst_us"] = worst;
    state.counters["dinosaurs"] = double(w->dinosaurs.size());
    state.counters["game_seconds"] = double(steps) * kStep;
    // Per second of game time: the rate a player's island runs them at.
    const double gameSeconds = std::max(double(steps) * kStep, double(kStep));
    state.counters["dino_path_searches_per_game_s"] =
        double(w->net->dinoPathSearches - searchesBefore) / gameSeconds;
    // Per second of the benchmark's own wall time.
    state.counters["dino_path_searches_per_s"] =
        benchmark::Counter(double(w->net->dinoPathSearches - searchesBefore), benchmark::Counter::kIsRate);
    state.counters["shipped"] = rig.shipped_ ? 1 : 0;
}
// 60 s of game time.
BENCHMARK(BM_WildlifeWorldFrame)->Iterations(18000)->Unit(benchmark::kMicrosecond);

// A skin moving: on the island as shipped (typical), and with the shaman
// walled in so every try passes the cheap tests and fails the search.
void BM_SkinMoveToRandomCell(benchmark::State& state) {
    const bool walledIn = state.range(0) != 0;
    IslandRig rig(2);
    CTerrainEntity* w = rig.World();
    rig.Engine()->hge->Random_Seed(21);
    CHumanEntity* shaman = w->humans.empty() ? nullptr : w->humans.front();
    if (!shaman) {
        state.SkipWithError("no member");
        return;
    }
    shaman->SetShaman(true);
    if (walledIn) {
        const int ci = int(shaman->cell.x), cj = int(shaman->cell.y);
        for (int i = ci - 2; i <= ci + 2; ++i)
            for (int j = cj - 2; j <= cj + 2; ++j)
                if ((std::abs(i - ci) == 2 || std::abs(j - cj) == 2) && w->IsCellInGrid(i, j))
                    w->cells.At(i, j).type = IMPASSABILITY;
    }
    CSkinesEntity* skin = w->AddSkins();
    long parked = 0;
    for (auto _ : state) {
        skin->MoveToRandomCell();
        parked += skin->GetCell().x < 0;
    }
    state.counters["parked"] = double(parked) / double(std::max<long>(1, state.iterations()));
}
BENCHMARK(BM_SkinMoveToRandomCell)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
