// The sprout and bricks games on the real application's data with the null
// backends: the bricks move test on the largest shipped level and on a heap
// of four heights with every key different (the whole search runs), one
// bricks frame with a pick's trail running, one sprout frame of the largest
// level mid-growth (every straight clipped), and loading the largest level
// of each game.
#include "GameRig.h"

#include "minigames/bricks/BricksLevelStart.h"
#include "minigames/bricks/CBrickEntity.h"
#include "minigames/bricks/CBricksField.h"
#include "minigames/bricks/CBricksParser.h"
#include "minigames/sprout/CMiniGame_1_Screen.h"
#include "minigames/sprout/CPieceEntity.h"
#include "minigames/sprout/CStartSproutScreen.h"
#include "platform/os/StdRandom.h"

#include <benchmark/benchmark.h>

#include <cstring>

using namespace OrbinFramework;

namespace {

constexpr int kLargestSprout = 9;
constexpr int kLargestBricks = 5;

using game_bench::GameRig;
using game_bench::kGameStep;

CBricksField* OpenLargestBricks(GameRig& rig) {
    StdSrand(1);
    CBricksField* field = BricksFieldOf(OpenBricksLevel(kLargestBricks));
    rig.Settle();
    return field;
}

void BM_BricksHasMoves_LargestLevel(benchmark::State& state) {
    GameRig rig;
    CBricksField* field = rig.ok() ? OpenLargestBricks(rig) : nullptr;
    if (!field) {
        state.SkipWithError("no bricks level");
        return;
    }
    state.counters["bricks"] = static_cast<double>(field->bricks.size());
    for (auto _ : state) benchmark::DoNotOptimize(field->HasMoves());
}
BENCHMARK(BM_BricksHasMoves_LargestLevel);

// Four heights (9 x 6, 8 x 5, 7 x 4, 6 x 3: 140 bricks) laid like the
// shipped heaps, every key different: no pair anywhere, the search runs
// over every free brick.
void BM_BricksHasMoves_FourHeightsNoPair(benchmark::State& state) {
    GameRig rig;
    CBricksField* field = rig.ok() ? OpenLargestBricks(rig) : nullptr;
    if (!field) {
        state.SkipWithError("no bricks level");
        return;
    }
    for (CBrickEntity* b : field->bricks) b->Kill();
    field->bricks.clear();
    rig.Step(0.0f);
    int key = 1;
    const int sizes[4][2] = {{9, 6}, {8, 5}, {7, 4}, {6, 3}};
    for (int z = 0; z < 4; ++z)
        for (int row = 0; row < sizes[z][1]; ++row)
            for (int column = 0; column < sizes[z][0]; ++column, ++key) {
                auto unit = std::make_unique<SBrickUnit>();
                unit->key = static_cast<char>(key);
                std::strcpy(unit->texture, "BrickFace_1");
                field->units.push_back(std::move(unit));
                field->CreateBrick(column * 52.0f + z * 26.0f - 200, row * 66.0f + z * 33.0f - 150, static_cast<float>(z),
                                   static_cast<char>(key));
            }
    rig.Settle();
    state.counters["bricks"] = static_cast<double>(field->bricks.size());
    for (auto _ : state) benchmark::DoNotOptimize(field->HasMoves());
}
BENCHMARK(BM_BricksHasMoves_FourHeightsNoPair);

void BM_BricksFrame_TrailRunning(benchmark::State& state) {
    GameRig rig;
    CBricksField* field = rig.ok() ? OpenLargestBricks(rig) : nullptr;
    if (!field) {
        state.SkipWithError("no bricks level");
        return;
    }
    CBrickEntity* brick = nullptr;
    for (CBrickEntity* b : field->bricks)
        if (b->IsFree() && b->content.empty()) brick = b;
    for (auto _ : state) {
        if (brick->IsTrailDone()) {
            // A fresh lap: the trail lives 0.7 s.
            state.PauseTiming();
            brick->Deselect();
            brick->Select();
            state.ResumeTiming();
        }
        rig.Step(kGameStep);
    }
}
BENCHMARK(BM_BricksFrame_TrailRunning);

void BM_SproutFrame_MidGrowth(benchmark::State& state) {
    GameRig rig;
    if (!rig.ok()) {
        state.SkipWithError("no application");
        return;
    }
    StdSrand(1);
    OpenSproutLevel(kLargestSprout);
    rig.Settle();
    auto* screen = dynamic_cast<CMiniGame_1_Screen*>(rig.Manager()->screens.back());
    if (!screen) {
        state.SkipWithError("no sprout screen");
        return;
    }
    // Every straight half grown, so each draws its clipped shoot; the
    // sprout itself barely moves, so the level neither ends nor changes.
    int straights = 0;
    for (auto& column : screen->grid)
        for (CPieceEntity* p : column)
            if (p && p->role == CPieceEntity::ROLE_PATH && p->kind <= 1) p->growth = 0.5f, ++straights;
    screen->started = true;
    screen->speed = 1e-6f;
    state.counters["straights"] = straights;
    for (auto _ : state) rig.Step(kGameStep);
}
BENCHMARK(BM_SproutFrame_MidGrowth);

void BM_LoadLargestSproutLevel(benchmark::State& state) {
    GameRig rig;
    if (!rig.ok()) {
        state.SkipWithError("no application");
        return;
    }
    for (auto _ : state) {
        OpenSproutLevel(kLargestSprout);
        state.PauseTiming();
        rig.Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadLargestSproutLevel)->Unit(benchmark::kMicrosecond);

void BM_LoadLargestBricksLevel(benchmark::State& state) {
    GameRig rig;
    if (!rig.ok()) {
        state.SkipWithError("no application");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(OpenBricksLevel(kLargestBricks));
        state.PauseTiming();
        rig.Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadLargestBricksLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
