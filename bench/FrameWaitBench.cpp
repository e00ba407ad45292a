// The frame limiter's wait at 300 frames per second: how late it returns
// and how much of a core it burns. The old wait (sleep_for, then spin the
// last 1.5 ms) runs beside the new one (an absolute sleep, then spin at most
// 0.1 ms) and a plain sleep without spinning, so the ratio holds on any
// machine. Each run waits 300 frames: one second.
#include "platform/gfx/FrameWait.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>
#include <vector>

namespace {

using OrbinFramework::MonotonicSeconds;

const double kFrame = 1.0 / 300.0;

double ThreadCpuSeconds() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void OldSleepThenSpin(double deadline) {
    const double spin = 0.0015;
    const double left = deadline - MonotonicSeconds();
    if (left > spin) std::this_thread::sleep_for(std::chrono::duration<double>(left - spin));
    while (MonotonicSeconds() < deadline) {
    }
}

// kind 0: the old wait; 1: WaitUntil with its 0.1 ms spin; 2: WaitUntil
// without spinning (the sleep's own lateness).
void BM_FrameWait(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    std::vector<double> late;
    double cpu = 0.0, wall = 0.0;
    for (auto _ : state) {
        const double cpu0 = ThreadCpuSeconds();
        const double start = MonotonicSeconds();
        double deadline = start;
        for (int i = 0; i < 300; ++i) {
            deadline += kFrame;
            if (kind == 0)
                OldSleepThenSpin(deadline);
            else
                OrbinFramework::WaitUntil(deadline, kind == 1 ? 0.0001 : 0.0);
            const double now = MonotonicSeconds();
            late.push_back(now - deadline);
            deadline = now;  // as the engine's loop: the next frame counts from now
        }
        wall += MonotonicSeconds() - start;
        cpu += ThreadCpuSeconds() - cpu0;
    }
    std::sort(late.begin(), late.end());
    double sum = 0.0;
    for (double l : late) sum += l;
    state.counters["cpu_percent"] = 100.0 * cpu / wall;
    state.counters["late_us_mean"] = 1e6 * sum / static_cast<double>(late.size());
    state.counters["late_us_median"] = 1e6 * late[late.size() / 2];
    state.counters["late_us_p99"] = 1e6 * late[late.size() * 99 / 100];
    state.counters["late_us_max"] = 1e6 * late.back();
}
BENCHMARK(BM_FrameWait)->ArgName("kind")->Arg(0)->Arg(1)->Arg(2)->Iterations(3)->UseRealTime()->Unit(
    benchmark::kMillisecond);

}  // namespace
