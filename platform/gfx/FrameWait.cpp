#include "platform/gfx/FrameWait.h"

#include <cerrno>
#include <cmath>
#include <ctime>

#include <sys/prctl.h>

namespace OrbinFramework {

double MonotonicSeconds() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void WaitUntil(double deadline, double spin) {
    // The kernel may defer a sleeping thread's wake-up by its timer slack
    // (50 us by default) to batch wake-ups; a frame wants its own time.
    static thread_local bool slackSet = prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL) == 0;
    (void)slackSet;
    const double wake = deadline - (spin > 0.0 ? spin : 0.0);
    if (MonotonicSeconds() < wake) {
        // An absolute wake-up: an interrupted sleep resumes towards the same time.
        timespec at;
        const double whole = std::floor(wake);
        at.tv_sec = static_cast<time_t>(whole);
        at.tv_nsec = static_cast<long>((wake - whole) * 1e9);
        if (at.tv_nsec >= 1000000000L) at.tv_nsec = 999999999L;
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
        }
    }
    while (MonotonicSeconds() < deadline) {
    }
}

}  // namespace OrbinFramework
