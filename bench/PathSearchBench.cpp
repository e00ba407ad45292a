// The navigation grid's wave against Boost Graph's breadth-first search on
// the same island-sized grid, and a typical walk on the shipped island.
#include "app/CGameData.h"
#include "app/ObjectType.h"
#include "app/SPathBuffer.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "platform/hge/HgeTest.h"
#include "platform/os/PathResolver.h"
#include "world/CNet.h"
#include "world/CTerrainEntity.h"

#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/breadth_first_search.hpp>

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

using namespace OrbinFramework;

namespace {

// The island's grid: 3072 x 2048 pixels in 20-pixel cells.
constexpr int kColumns = 153;
constexpr int kRows = 102;

// Open ground everywhere. Cut off: the far corner walled in, so the wave
// covers every other cell and fails.
struct OpenIsland {
    explicit OpenIsland(bool cutOff) {
        hge_test::Reset();
        hge_test::UseNullBackend();
        engine = std::make_unique<CEngine>();
        engine->hge = hgeCreate(HGE_VERSION);
        engine->hge->System_Initiate();
        engine->entityManager = new CEntityManager;
        world = new CTerrainEntity;
        engine->entityManager->Add(world);
        world->SetSize(kColumns * 20, kRows * 20);
        if (cutOff) {
            world->cells.At(kColumns - 2, kRows - 1).type = IMPASSABILITY;
            world->cells.At(kColumns - 2, kRows - 2).type = IMPASSABILITY;
            world->cells.At(kColumns - 1, kRows - 2).type = IMPASSABILITY;
        }
    }
    ~OpenIsland() {
        engine.reset();
        hge_test::Reset();
    }
    CNet& Net() { return *world->net; }

    std::unique_ptr<CEngine> engine;
    // Owned by the entity manager.
    CTerrainEntity* world = nullptr;
};

const hgeVector kStart(0, 0);
const hgeVector kFarCorner(kColumns - 1, kRows - 1);

void BM_WaveFindPath(benchmark::State& state) {
    OpenIsland island(state.range(0) != 0);
    SPathBuffer path;
    bool found = false;
    for (auto _ : state) {
        found = island.Net().FindPath(kStart, kFarCorner, path);
        benchmark::DoNotOptimize(path.count);
    }
    state.counters["found"] = found ? 1 : 0;
    state.counters["path_cells"] = path.count;
    state.counters["cells_per_us"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kColumns * kRows / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WaveFindPath)->ArgName("cut_off")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_WaveIsReachable(benchmark::State& state) {
    OpenIsland island(state.range(0) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(island.Net().IsReachable(kStart, kFarCorner));
}
BENCHMARK(BM_WaveIsReachable)->ArgName("cut_off")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The baseline: the same eight-neighbour edges between passable cells in an
// adjacency list built once, searched with distances recorded.
struct BoostGrid {
    using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS>;

    explicit BoostGrid(CTerrainEntity& world) : graph(kColumns * kRows), distance(kColumns * kRows) {
        auto passable = [&](int x, int y) { return world.IsCellPassable(x, y); };
        const int forward[4][2] = {{1, 0}, {-1, 1}, {0, 1}, {1, 1}};
        for (int y = 0; y < kRows; ++y)
            for (int x = 0; x < kColumns; ++x) {
                if (!passable(x, y)) continue;
                for (const auto& d : forward)
                    if (passable(x + d[0], y + d[1]))
                        boost::add_edge(y * kColumns + x, (y + d[1]) * kColumns + x + d[0], graph);
            }
    }
    // The far corner's distance, -1 when cut off.
    int Search() {
        std::fill(distance.begin(), distance.end(), -1);
        distance[0] = 0;
        boost::breadth_first_search(
            graph, boost::vertex(0, graph),
            boost::visitor(boost::make_bfs_visitor(boost::record_distances(distance.data(), boost::on_tree_edge()))));
        return distance[(kRows - 1) * kColumns + kColumns - 1];
    }

    Graph graph;
    std::vector<int> distance;
};

void BM_BoostBreadthFirst(benchmark::State& state) {
    OpenIsland island(state.range(0) != 0);
    BoostGrid boost(*island.world);
    int target = 0;
    for (auto _ : state) {
        target = boost.Search();
        benchmark::DoNotOptimize(target);
    }
    state.counters["target_distance"] = target;
}
BENCHMARK(BM_BoostBreadthFirst)->ArgName("cut_off")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

double ThreadCpuMicroseconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

// The two searches taken in turns within one loop, so that a busy machine
// slows both alike and the ratio holds. Each iteration: the wave (found or
// cut off, FindPath) ten times, then Boost's search once; thread CPU time.
void BM_WaveAgainstBoost(benchmark::State& state) {
    OpenIsland island(state.range(0) != 0);
    BoostGrid boost(*island.world);
    SPathBuffer path;
    double waveTime = 0, boostTime = 0;
    long waves = 0, searches = 0;
    for (auto _ : state) {
        const double t0 = ThreadCpuMicroseconds();
        for (int i = 0; i < 10; ++i) benchmark::DoNotOptimize(island.Net().FindPath(kStart, kFarCorner, path));
        const double t1 = ThreadCpuMicroseconds();
        benchmark::DoNotOptimize(boost.Search());
        const double t2 = ThreadCpuMicroseconds();
        waveTime += t1 - t0;
        boostTime += t2 - t1;
        waves += 10;
        ++searches;
    }
    state.counters["wave_us"] = waveTime / waves;
    state.counters["boost_us"] = boostTime / searches;
    state.counters["boost_over_wave"] = (boostTime / searches) / (waveTime / waves);
}
BENCHMARK(BM_WaveAgainstBoost)->ArgName("cut_off")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A typical walk: the shipped starting island (run from the build folder,
// data/ beside it), from where the tribe stands to places a member is sent
// to. The wave stops once it reaches the target, so it covers only part of
// the island.
struct Route {
    const char* what;
    hgeVector start, target;
};
const Route kRoutes[] = {
    {"tribe to the well", hgeVector(72, 58), hgeVector(44, 29)},
    {"tribe round the lake to its west shore", hgeVector(72, 58), hgeVector(51, 59)},
    {"tribe to the rocks", hgeVector(72, 58), hgeVector(92, 35)},
    // The fixed part of every search: marking the grid from the world's cells.
    {"one step: the marking alone", hgeVector(72, 58), hgeVector(73, 58)},
};

void BM_WaveShippedIsland(benchmark::State& state) {
    struct stat st;
    if (::stat("data/Map/map_hut.xml", &st) != 0) PathResolver::SetDataRoot(PathResolver::ExeFolder() + "..");
    if (GetGameData()->objectDescriptions.empty()) GetGameData()->LoadIslandCatalogues();
    OpenIsland island(false);
    if (!island.world->Load("data\\Map\\island_1.xml")) {
        state.SkipWithError("the shipped island did not load (run from the build folder)");
        return;
    }
    const Route& route = kRoutes[state.range(0)];
    SPathBuffer path;
    bool found = false;
    for (auto _ : state) {
        found = island.Net().FindPath(route.start, route.target, path);
        benchmark::DoNotOptimize(path.count);
    }
    state.SetLabel(route.what);
    state.counters["found"] = found ? 1 : 0;
    state.counters["path_cells"] = path.count;
}
BENCHMARK(BM_WaveShippedIsland)->ArgName("route")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
