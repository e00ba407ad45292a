// A file of the program's own data that the program cannot use, and why.
#pragma once

#include <string>

namespace OrbinFramework {

struct SDataFileFault {
    // The path as the program names it (relative to its folder); empty when
    // nothing is wrong.
    std::string path;
    // Says what is wrong, to follow the file's name: "does not parse: ...".
    std::string reason;

    bool Found() const { return !path.empty(); }
};

}  // namespace OrbinFramework
