// The gomoku opponent: the window score of a board, the computer's one-ply
// search on the widest candidate box (stones in two opposite corners) and
// with 50 stones, and a replay of 300 games against a player scattering
// stones (the slowest search of all). A global allocation counter must stay
// at 0 during the searches: they play and take back moves in place.
#include "minigames/gomoku/CField.h"

#include "platform/os/StdRandom.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <random>

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The replaced new takes its memory from malloc; GCC, seeing that new
// inlined before a delete, takes the pair for a mismatched one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

using namespace OrbinFramework;

namespace {

void Fill(CField& f, int stones, unsigned seed) {
    std::mt19937 random(seed);
    for (int placed = 0; placed < stones;)
        if (f.SetCell(random() % 10, random() % 10, placed % 2)) ++placed;
}

void Search(CField& f) { f.AlphaBeta(CField::kComputer, f.searchDepth, 0, -999999, 999999); }

void BM_Evaluate(benchmark::State& state) {
    CField f(10);
    Fill(f, 50, 3);
    for (auto _ : state) benchmark::DoNotOptimize(f.Evaluate(CField::kComputer));
}
BENCHMARK(BM_Evaluate);

void BM_SearchWholeBoardBox(benchmark::State& state) {
    CField f(10);
    f.SetCell(0, 0, CField::kPlayer);
    f.SetCell(9, 9, CField::kComputer);
    unsigned seed = 1;
    const long before = g_allocations.load();
    for (auto _ : state) {
        StdSrand(seed++);
        Search(f);
    }
    state.counters["allocations"] = static_cast<double>(g_allocations.load() - before);
}
BENCHMARK(BM_SearchWholeBoardBox);

void BM_SearchFiftyStones(benchmark::State& state) {
    CField f(10);
    Fill(f, 50, 9);
    unsigned seed = 1;
    const long before = g_allocations.load();
    for (auto _ : state) {
        StdSrand(seed++);
        Search(f);
    }
    state.counters["allocations"] = static_cast<double>(g_allocations.load() - before);
}
BENCHMARK(BM_SearchFiftyStones);

// 300 games to a full board; each search timed as the best of five runs
// with the same seed; the median and the slowest in microseconds.
void BM_ReplayThreeHundredGames(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<double> times;
        std::mt19937 player(17);
        for (int game = 0; game < 300; ++game) {
            CField f(10);
            StdSrand(static_cast<unsigned>(game + 1));
            while (!f.IsFull()) {
                int x, y;
                do {
                    x = static_cast<int>(player() % 10), y = static_cast<int>(player() % 10);
                } while (!f.SetCell(x, y, CField::kPlayer));
                if (f.IsFull()) break;
                const unsigned seed = static_cast<unsigned>(player());
                double best = 1e9;
                for (int run = 0; run < 5; ++run) {
                    StdSrand(seed);
                    const auto start = std::chrono::steady_clock::now();
                    Search(f);
                    best = std::min(best, std::chrono::duration<double, std::micro>(
                                              std::chrono::steady_clock::now() - start).count());
                }
                times.push_back(best);
                if (!f.SetCell(f.bestX, f.bestY, CField::kComputer)) {
                    // The best move keeps its old value when no candidate was drawn.
                    for (int i = 0; i < 100 && !f.SetCell(i / 10, i % 10, CField::kComputer); ++i) {
                    }
                }
            }
        }
        std::sort(times.begin(), times.end());
        state.counters["median_us"] = times[times.size() / 2];
        state.counters["slowest_us"] = times.back();
        state.counters["searches"] = static_cast<double>(times.size());
    }
}
BENCHMARK(BM_ReplayThreeHundredGames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
