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
void BM_BoostBreadthFirst(benchmark::State& state) {
    OpenIsland island(state.range(0) != 0);
    CTerrainEntity& world = *island.world;
    using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS>;
    Graph graph(kColumns * kRows);
    auto passable = [&](int x, int y) { return world.IsCellPassable(x, y); };
    const int forward[4][2] = {{1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x) {
            if (!passable(x, y)) continue;
            for (const auto& d : forward)
                if (passable(x + d[0], y + d[1])) boost::add_edge(y * kColumns + x, (y + d[1]) * kColumns + x + d[0], graph);
        }
    std::vector<int> distance(kColumns * kRows);
    const int target = (kRows - 1) * kColumns + kColumns - 1;
    for (auto _ : state) {
        std::fill(distance.begin(), distance.end(), -1);
        distance[0] = 0;
        boost::breadth_first_search(
            graph, boost::vertex(0, graph),
            boost::visitor(boost::make_bfs_visitor(boost::record_distances(distance.data(), boost::on_tree_edge()))));
        benchmark::DoNotOptimize(distance[target]);
    }
    state.counters["target_distance"] = distance[target];
}
BENCHMARK(BM_BoostBreadthFirst)->ArgName("cut_off")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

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
BENCHMARK(BM_WaveShippedIsland)->ArgName("route")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
