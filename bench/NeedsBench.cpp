// A living tribe: the island with the shaman's hut finished, four huts, a
// kindergarten with two swings, a lit camp and the ferns, 60 members (a fifth
// of them children) whose needs start low and spread, so that they eat,
// drink, sleep, love and play while 120 s of game time pass at the engine's
// step of 1/300 s. Each iteration is one frame: world and members updated,
// render submitted. Reported: the mean (the benchmark's time), the worst
// frame, and the needs checks, need orders, grid scans and path searches per
// second of game time.
#include "IslandRig.h"

#include "app/FoodType.h"
#include "app/ObjectType.h"
#include "app/SPlayerProfile.h"
#include "objects/CCampEntity.h"
#include "objects/CKinderGartenEntity.h"
#include "world/CObject.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

using namespace OrbinFramework;
using island_bench::IslandRig;

namespace {

constexpr int kMembers = 60;
// The engine's step, scaled by the game's 1.55.
constexpr float kStep = 1.55f / 300.0f;
constexpr float kGameSeconds = 120.0f;

// A finished building on free land near the wanted cell: every cell of a
// 7 x 6 block round the anchor free, so footprints do not overlap.
CObject* PlaceNear(CTerrainEntity* world, int id, int i0, int j0) {
    for (int r = 0; r < 40; ++r)
        for (int j = j0 - r; j <= j0 + r; ++j)
            for (int i = i0 - r; i <= i0 + r; ++i) {
                bool free = true;
                for (int dj = -4; dj <= 2 && free; ++dj)
                    for (int di = -3; di <= 3 && free; ++di) free = world->IsCellFree(i + di, j + dj);
                if (free) return world->CreateObject(id, hgeVector(float(i), float(j)), false);
            }
    return nullptr;
}

// Replaces the site anchored at the cell by the finished building.
CObject* Finish(CTerrainEntity* world, int id, int i, int j) {
    world->RemoveObjectAt(hgeVector(float(i), float(j)));
    return world->CreateObject(id, hgeVector(float(i), float(j)), false);
}

// Two swings wholly on play cells, a few cells apart.
void PlaceSwings(CTerrainEntity* world) {
    CKinderGartenEntity* kg = world->kinderGarten;
    if (!kg) return;
    int placed = 0;
    hgeVector last(-100, -100);
    for (const hgeVector& c : kg->playCells) {
        if (placed == 2) break;
        if (std::abs(c.x - last.x) < 5 && std::abs(c.y - last.y) < 4) continue;
        bool fits = true;
        for (int dj = 0; dj <= 1 && fits; ++dj)
            for (int di = -1; di <= 1 && fits; ++di)
                fits = kg->IsPlayCell(hgeVector(c.x + di, c.y + dj)) && world->IsCellFree(int(c.x) + di, int(c.y) + dj);
        if (!fits) continue;
        if (world->CreateObject(SWING, c, false)) {
            ++placed;
            last = c;
        }
    }
}

void Populate(CTerrainEntity* world) {
    for (int k = 0; world->humans.size() < size_t(kMembers) && k < kMembers * 4; ++k) {
        const bool man = k % 2 == 0;
        // Every fifth a child, the rest youths and adults.
        const float ages[] = {24.0f, 31.0f, 17.0f, 40.0f, 6.0f};
        const float age = ages[k % 5];
        const hgeVector near(float(55 + (k * 7) % 40), float(40 + (k * 5) % 20));
        hgeVector cell;
        if (!world->net->FindNearestFreeCell(near, cell)) continue;
        SAppearance look;
        look.sex = man;
        world->RandomizeAppearance(look);
        CHumanEntity* h =
            world->AddHuman(cell, world->NextHumanId(), age, false, look, world->RandomFreeName(man), -1);
        // Low and spread, so the checks of many members fall due together
        // at first and then drift apart.
        h->SetHunger(1.5f + float(k % 5));
        h->SetThirst(1.0f + float((k + 2) % 6));
        h->SetTiredness(1.0f + float((k + 4) % 6));
        h->SetVivacity(age >= 16.0f && k % 3 == 0 ? 1.0f : 6.0f);
        h->needCountdown = float(k % 5);
    }
}

void BM_NeedsFrame(benchmark::State& state) {
    IslandRig rig(0);
    CGameData* data = GetGameData();
    data->ClearProfiles();
    data->CreateProfile("Bench", SAppearance());
    data->SelectProfile("Bench");
    SPlayerProfile* player = data->GetCurrentPlayer();
    CTerrainEntity* world = rig.World();
    world->player = player;
    // Eating never runs dry.
    SFood& stock = player->Cargo;
    stock.Banans = stock.Coco = stock.Fish = stock.Eggs = stock.Bake = 1.0e6f;
    for (int w : {WANT_EAT_BANAN, WANT_EAT_COCO, WANT_EAT_FISH, WANT_EAT_EGGS, WANT_EAT_BAKE}) stock.SetWantEat(w, true);

    Finish(world, HUT_SHAMAN, 70, 52);
    auto* camp = dynamic_cast<CCampEntity*>(Finish(world, CAMP, 80, 52));
    if (camp) camp->StartFire();
    Finish(world, KINDER_GARTEN, 40, 66);
    PlaceSwings(world);
    int huts = 0;
    for (int n = 0; n < 4; ++n) huts += PlaceNear(world, n == 3 ? HUT_3 : HUT_1, 62 + 8 * n, 60) ? 1 : 0;
    Populate(world);
    for (int i = 0; i < 3; ++i) rig.Frame(kStep);

    const int frames = int(kGameSeconds / kStep);
    const long scansBefore = world->net->gridScans;
    const long searchesBefore = world->net->pathSearches;
    double worst = 0.0;
    long needOrders = 0;
    long needChecks = 0;
    std::vector<bool> hadNeed(world->humans.size() + 64, false);
    std::vector<float> countdown(world->humans.size() + 64, 0.0f);
    int frame = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        rig.Frame(kStep);
        const double took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        worst = std::max(worst, took);
        state.PauseTiming();
        // Outside the measured time: new need orders and checks (the
        // countdown set back up) seen from the outside.
        for (size_t n = 0; n < world->humans.size() && n < hadNeed.size(); ++n) {
            const CHumanEntity* h = world->humans[n];
            const bool need = h->HasNeedCommand();
            needOrders += need && !hadNeed[n] ? 1 : 0;
            hadNeed[n] = need;
            needChecks += h->needCountdown > countdown[n] + 1.0f ? 1 : 0;
            countdown[n] = h->needCountdown;
        }
        ++frame;
        state.ResumeTiming();
    }
    const double seconds = frame * kStep;
    state.counters["worst_frame_ms"] = worst;
    state.counters["members"] = double(world->humans.size());
    state.counters["huts"] = huts;
    state.counters["swings"] = double(world->CountObjectsOfType(SWING));
    state.counters["fire"] = camp && camp->HasFire() ? 1 : 0;
    state.counters["ferns"] = double(world->grass.size());
    state.counters["need_orders_per_s"] = seconds > 0 ? needOrders / seconds : 0;
    state.counters["needs_checks_per_s"] = seconds > 0 ? needChecks / seconds : 0;
    state.counters["grid_scans_per_s"] = seconds > 0 ? (world->net->gridScans - scansBefore) / seconds : 0;
    state.counters["path_searches_per_s"] = seconds > 0 ? (world->net->pathSearches - searchesBefore) / seconds : 0;
    state.counters["game_seconds"] = seconds;
    (void)frames;
}
BENCHMARK(BM_NeedsFrame)->Iterations(int(kGameSeconds / kStep))->Unit(benchmark::kMicrosecond);

}  // namespace
