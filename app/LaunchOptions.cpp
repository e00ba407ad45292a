/*
 * Reads the command line and the frame-length setting strictly: an unknown option or a value
 * outside the limits is refused with a one-line message and a false result. Parsed options go into
 * a struct the caller passes; GetLaunchOptions supplies the process-wide one, made at its first
 * call.
 */
#include "app/LaunchOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace OrbinFramework {

std::string LaunchUsage() {
    return "usage: tarvelo [--editor] [--help]\n"
           "  --editor  open the map editor after the loading screen\n"
           "  --help    show this list\n";
}

bool ParseLaunchOptions(int argc, const char* const* argv, SLaunchOptions& options, std::string& message) {
    // Starts at 1 because argv[0] is the program's name. Options ahead of an unknown one stay set
    // although the result is false.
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

const double kMinFrameSeconds = 0.001;
const double kMaxFrameSeconds = 0.1;

bool ParseFrameSeconds(const char* text, float& seconds, std::string& message) {
    const std::string given = text ? text : "";
    char* end = nullptr;
    // strtod sets errno only on failure, so an old value must be cleared first.
    errno = 0;
    const double value = std::strtod(given.c_str(), &end);
    // The whole text must be used up: "0.016" passes, while "0.016s" stops at the s and is
    // refused.
    const bool number = !given.empty() && end && *end == '\0' && errno == 0;
    if (number && std::isfinite(value) && value >= kMinFrameSeconds && value <= kMaxFrameSeconds) {
        seconds = static_cast<float>(value);
        return true;
    }
    // The value as given, cut short and with anything unprintable replaced,
    // so that it stays one line of the log.
    std::string shown;
    for (char c : given.substr(0, 40)) shown += c >= ' ' && c <= '~' ? c : '?';
    if (given.size() > 40) shown += "...";
    char range[64];
    std::snprintf(range, sizeof range, "%g to %g", kMinFrameSeconds, kMaxFrameSeconds);
    message = "TARVELO_FRAME_SECONDS=" + shown + " is not used: a frame lasts " + range +
              " seconds; the game runs on its own clock";
    return false;
}

SLaunchOptions& GetLaunchOptions() {
    static SLaunchOptions options;
    return options;
}

}  // namespace OrbinFramework
