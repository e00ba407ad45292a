#pragma once

namespace OrbinFramework {

// One event on a timer's timeline.
struct STimerEvent {
    int eventId = 0;
    float time = 0.0f;
};

}  // namespace OrbinFramework
