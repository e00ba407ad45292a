#include "app/LaunchOptions.h"

namespace OrbinFramework {

std::string LaunchUsage() {
    return "usage: tarvelo [--editor] [--help]\n"
           "  --editor  open the map editor after the loading screen\n"
           "  --help    show this list\n";
}

bool ParseLaunchOptions(int argc, const char* const* argv, SLaunchOptions& options, std::string& message) {
    for (int k = 1; k < argc; ++k) {
        const std::string option = argv[k] ? argv[k] : "";
        if (option == "--editor") {
            options.editor = true;
        } else if (option == "--help") {
            options.help = true;
        } else {
            message = "tarvelo: unknown option " + option + "; usage: tarvelo [--editor] [--help]";
            return false;
        }
    }
    return true;
}

SLaunchOptions& GetLaunchOptions() {
    static SLaunchOptions options;
    return options;
}

}  // namespace OrbinFramework
