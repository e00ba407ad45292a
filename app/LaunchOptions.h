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

}  // namespace OrbinFramework
