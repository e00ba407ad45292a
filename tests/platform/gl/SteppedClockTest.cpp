// A test's frame delta rules the real window's clock as it rules the null
// one: each frame lasts the step whatever the machine's speed, the timer and
// the random seed follow it, and the frame rate cap does not hold it back.
#include "platform/hge/HgeTest.h"
#include "platform/hge/hge.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace {

HGE* g_steppedHge = nullptr;
std::vector<float> g_deltas, g_times;

bool SteppedFrame() {
    g_deltas.push_back(g_steppedHge->Timer_GetDelta());
    g_times.push_back(g_steppedHge->Timer_GetTime());
    return false;
}

TEST(SteppedClock, TheTestsStepIsEveryFramesTimeInTheRealWindow) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    ::unsetenv("TARVELO_VIDEO");
    hge_test::Reset();
    g_deltas.clear();
    g_times.clear();
    g_steppedHge = hgeCreate(HGE_VERSION);
    g_steppedHge->System_SetState(HGE_WINDOWED, true);
    g_steppedHge->System_SetState(HGE_FRAMEFUNC, SteppedFrame);
    g_steppedHge->System_SetState(HGE_DONTSUSPEND, true);
    // At one frame a second a waiting loop would take minutes.
    g_steppedHge->System_SetState(HGE_FPS, 1);
    hge_test::SetFrameDelta(0.25f);
    if (__lsan_disable) __lsan_disable();
    const bool opened = g_steppedHge->System_Initiate();
    if (opened) {
        EXPECT_FALSE(hge_test::IsNullBackend());
        for (int i = 0; i < 200; ++i) ASSERT_TRUE(hge_test::StepFrame());
        ASSERT_EQ(g_deltas.size(), 200u);
        for (size_t i = 0; i < g_deltas.size(); ++i) {
            EXPECT_FLOAT_EQ(g_deltas[i], 0.25f) << "frame " << i;
            EXPECT_FLOAT_EQ(g_times[i], 0.25f * (i + 1)) << "frame " << i;
        }
        // The seed comes from the stepped clock, 50 s in: the draws of 50,000 ms.
        g_steppedHge->Random_Seed(0);
        const int drawn = g_steppedHge->Random_Int(0, 1000000);
        g_steppedHge->Random_Seed(50000);
        EXPECT_EQ(g_steppedHge->Random_Int(0, 1000000), drawn);
        g_steppedHge->System_Shutdown();
    }
    if (__lsan_enable) __lsan_enable();
    g_steppedHge->Release();
    hge_test::Reset();
    ASSERT_TRUE(opened);
}

}  // namespace
