// The screen area that wakes an edge arrow; half-open on the right and bottom.
#pragma once

namespace OrbinFramework {

struct SPointerRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    bool flag = false;  // kept for the record layout; never read

    bool Contains(float px, float py) const { return x <= px && px < x + width && y <= py && py < y + height; }
};

}  // namespace OrbinFramework
