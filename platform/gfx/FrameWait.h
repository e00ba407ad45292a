// Waiting for the next frame without burning a core: sleep on the
// monotonic clock up to a short stretch before the deadline, then spin that
// stretch, which is what the scheduler's wake-up lateness needs
// (bench_FrameWaitBench measures it).
#pragma once

namespace OrbinFramework {

// Seconds on CLOCK_MONOTONIC (the clock std::chrono::steady_clock reads).
double MonotonicSeconds();

// Returns at `deadline` (MonotonicSeconds) or just after it; at once when it
// has passed. Sleeps until `spin` seconds before it, then spins.
void WaitUntil(double deadline, double spin = 0.0001);

}  // namespace OrbinFramework
