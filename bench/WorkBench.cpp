// The tribe at work on the shipped island: 60 adult members, a third
// chopping bare palms, a third gathering fruit, a third quarrying rocks, each
// carrying its load to the depots and going back. One frame is the update of
// the world and its members plus the render-list submission to the null
// backend, at the engine's step of 1/300 s (the game's dt is 1.55 times
// that), for 60 s of game time. The storage capacity is raised so that no
// delivery overflows and everybody keeps working.
#include "IslandRig.h"

#include "app/HumanState.h"
#include "app/ObjectType.h"
#include "app/SAppearance.h"
#include "app/SPlayerProfile.h"
#include "app/ToolType.h"
#include "tribe/effects/CParticalChopEntity.h"
#include "tribe/effects/CParticalMineStoneEntity.h"
#include "world/CObject.h"
#include "world/SCommand.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>

namespace {

using namespace island_bench;

constexpr float kStep = 1.55f / 300.0f;
constexpr float kGameSeconds = 60.0f;

bool IsBarePalm(int t) { return t == PALM_1_EMPTY || t == PALM_2_EMPTY || t == PALM_3_EMPTY; }
bool IsFruitPalm(int t) {
    return t == PALM_1_BANAN || t == PALM_2_BANAN || t == PALM_3_BANAN || t == PALM_1_COCO || t == PALM_2_COCO ||
           t == PALM_3_COCO;
}
int GatherState(int t) {
    return (t == PALM_1_COCO || t == PALM_2_COCO || t == PALM_3_COCO) ? GATHER_FRUITS_COCO : GATHER_FRUITS_BANANAS;
}

// The nearest object the filter takes that still has room for a worker.
constexpr int kWorkersPerObject = 6;
CObject* Nearest(CTerrainEntity* world, const hgeVector& from, bool (*take)(int), std::map<CObject*, int>& workers) {
    CObject* best = nullptr;
    float bestDistance = 1e9f;
    for (CObject* o : world->objects) {
        if (!take(o->GetType()) || workers[o] >= kWorkersPerObject) continue;
        const float d = std::fabs(o->GetCell().x - from.x) + std::fabs(o->GetCell().y - from.y);
        if (d < bestDistance) {
            bestDistance = d;
            best = o;
        }
    }
    if (best) ++workers[best];
    return best;
}

bool IsRock(int t) { return t == STONE; }

class WorkRig : public IslandRig {
public:
    WorkRig() : IslandRig(60, true) {
        GetGameData()->ClearProfiles();
        GetGameData()->CreateProfile("BENCH", SAppearance());
        GetGameData()->SelectProfile("BENCH");
        player = GetGameData()->GetCurrentPlayer();
        for (int tool : {TOOLS_AX, TOOLS_BASKET, TOOLS_PICK}) player->SetTool(tool, true);
        SCargo& room = World()->storageCapacity;
        room.Wood = room.Stones = room.Skines = 1000000;
        room.Banans = room.Coco = room.Eggs = room.Fish = room.Bake = 1000000.0f;
        room.Grass = 1000000;
        size_t n = 0;
        std::map<CObject*, int> workers;
        for (CHumanEntity* h : World()->humans) {
            const int kind = static_cast<int>(n++ % 3);
            CObject* target =
                Nearest(World(), h->GetCell(), kind == 0 ? IsBarePalm : kind == 1 ? IsFruitPalm : IsRock, workers);
            if (!target) continue;
            const int state = kind == 0 ? CHOP_STATE : kind == 1 ? GatherState(target->GetType()) : QUARRY_STONE;
            auto order = std::make_unique<SCommand>(1, state, target->GetCell());
            if (h->GiveCommand(order)) ++ordered;
        }
    }

    // Live chips and quarry dust.
    int Effects() const {
        int n = 0;
        for (CEntity* e : Engine()->entityManager->entities)
            if (!e->dead && (dynamic_cast<CParticalChopEntity*>(e) || dynamic_cast<CParticalMineStoneEntity*>(e))) ++n;
        return n;
    }

    // Members that started a walk since the last call: each walk begins with a path search.
    int NewWalks() {
        int started = 0;
        walking.resize(World()->humans.size(), false);
        for (size_t i = 0; i < World()->humans.size(); ++i) {
            const CHumanEntity* h = World()->humans[i];
            const bool now = !h->commands.empty() && h->commands.front()->walking;
            if (now && !walking[i]) ++started;
            walking[i] = now;
        }
        return started;
    }

    SPlayerProfile* player = nullptr;
    int ordered = 0;
    std::vector<bool> walking;
};

void BM_TribeAtWork(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        WorkRig rig;
        const SCargo before = rig.player->Cargo;
        state.ResumeTiming();
        double sum = 0.0, worst = 0.0;
        long frames = 0, walks = 0, effectFrames = 0, mostEffects = 0;
        for (float t = 0.0f; t < kGameSeconds; t += kStep) {
            const auto start = std::chrono::steady_clock::now();
            rig.Frame(kStep);
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            sum += took.count();
            worst = std::max(worst, took.count());
            ++frames;
            state.PauseTiming();
            walks += rig.NewWalks();
            const int effects = rig.Effects();
            effectFrames += effects;
            mostEffects = std::max<long>(mostEffects, effects);
            state.ResumeTiming();
        }
        state.PauseTiming();
        const SCargo& after = rig.player->Cargo;
        state.counters["members"] = static_cast<double>(rig.World()->humans.size());
        state.counters["ordered"] = rig.ordered;
        state.counters["shipped_island"] = rig.shipped_ ? 1 : 0;
        state.counters["mean_frame_ms"] = sum / static_cast<double>(frames);
        state.counters["worst_frame_ms"] = worst;
        state.counters["walks_per_s"] = static_cast<double>(walks) / kGameSeconds;
        state.counters["effects_mean"] = static_cast<double>(effectFrames) / static_cast<double>(frames);
        state.counters["effects_most"] = static_cast<double>(mostEffects);
        state.counters["wood_in"] = after.Wood - before.Wood;
        state.counters["stones_in"] = after.Stones - before.Stones;
        state.counters["fruit_in"] = (after.Banans - before.Banans) + (after.Coco - before.Coco);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TribeAtWork)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
