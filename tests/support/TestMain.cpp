// Entry point of every test program: the headless backends unless the
// environment already chose others.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("TARVELO_VIDEO", "null", 0);
    setenv("TARVELO_AUDIO", "null", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
