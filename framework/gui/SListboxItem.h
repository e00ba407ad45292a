#pragma once

#include <string>

namespace OrbinFramework {

// One row of a list box.
struct SListboxItem {
    int id = 0;
    std::string text;
};

}  // namespace OrbinFramework
