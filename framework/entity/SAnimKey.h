#pragma once

namespace OrbinFramework {

// One key of a key-frame track.
struct SAnimKey {
    float time = 0.0f;
    float value = 0.0f;
};

}  // namespace OrbinFramework
