#pragma once

#include <string>

namespace OrbinFramework {

// One kind of piece of a level, in the order of the level file.
struct SUnitType {
    // What matching compares; 0 when the file gave none.
    char unitChar = 0;
    // Texture whose 50 x 50 rectangle at (0, 0) is the piece; empty: no picture.
    std::string texture;
    // Weight when new pieces are drawn.
    float rate = 1.0f;
};

}  // namespace OrbinFramework
