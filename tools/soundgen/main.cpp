// Writes the game's sounds and music from the recipes.
//   tarvelo_soundgen <recipe folder> <data folder> [path filter]
#include "SoundGenerator.h"

#include <chrono>
#include <cstdio>
#include <exception>

// Returns 2 for a wrong number of arguments, 1 when a std::exception ends the run, with its text
// on stderr, and 0 on success.
int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s <recipe folder> <data folder> [path filter]\n", argv[0]);
        return 2;
    }
    // Taken before the generator is built, so the printed time includes its construction as well
    // as the run.
    const auto start = std::chrono::steady_clock::now();
    try {
        const soundgen::SoundGenerator gen(argv[1], argv[2]);
        const auto sum = gen.Run(argc == 4 ? argv[3] : "");
        const double secs =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("soundgen: %d files, %.1f KiB, %.2f s\n", sum.files, sum.bytes / 1024.0, secs);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "soundgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
