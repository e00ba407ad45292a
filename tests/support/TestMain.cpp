// Entry point of every test program: the headless backends unless the
// environment already chose others.
#include <gtest/gtest.h>

#include <cstdlib>

// Leaks inside the system's display and audio libraries (D-Bus, Mesa, X11),
// which SDL loads when a display is present; not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:swrast_dri.so\n"
           "leak:libLLVM\n"
           "leak:libX11.so\n";
}

int main(int argc, char** argv) {
    setenv("TARVELO_VIDEO", "null", 0);
    setenv("TARVELO_AUDIO", "null", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // Every test that ran skipped (no display, no sound device): CTest
    // shows the run as skipped rather than passed.
    const testing::UnitTest& run = *testing::UnitTest::GetInstance();
    if (result == 0 && run.skipped_test_count() > 0 && run.successful_test_count() == 0) return 77;
    return result;
}
