// One cell of the navigation grid as the wave search sees it.
#pragma once

#include <cstdint>

namespace OrbinFramework {

struct SNetNode {
    // Wave states, in the order the search gives them meaning.
    static constexpr int32_t Start = 0;
    static constexpr int32_t Target = 1;
    static constexpr int32_t Visited = 2;
    static constexpr int32_t Blocked = 3;
    static constexpr int32_t Open = 4;

    int32_t code = Open;
    // Steps from the start; -1 until the wave arrives.
    int32_t distance = -1;
    int32_t x = 0;
    int32_t y = 0;
};

}  // namespace OrbinFramework
