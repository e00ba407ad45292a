// The program's command-line options: --editor opens the map editor where
// the loading screen would open the main menu; --help lists the options.
#pragma once

#include <string>

namespace OrbinFramework {

struct SLaunchOptions {
    bool editor = false;
    bool help = false;
};

// False for an unknown option, with a one-line usage message.
bool ParseLaunchOptions(int argc, const char* const* argv, SLaunchOptions& options, std::string& message);
std::string LaunchUsage();
// The options this run was started with.
SLaunchOptions& GetLaunchOptions();

// The test switch TARVELO_FRAME_SECONDS: the engine time each frame lasts.
// Only a length the game goes on with is taken: from 1/1000 to 1/10 of a
// second (a shorter one would need millions of frames before a timed run
// ends, infinity none at all). False with a one-line `message` for anything
// else; `seconds` is then unchanged.
extern const double kMinFrameSeconds;
extern const double kMaxFrameSeconds;
bool ParseFrameSeconds(const char* text, float& seconds, std::string& message);

}  // namespace OrbinFramework
