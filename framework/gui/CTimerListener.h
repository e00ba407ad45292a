#pragma once

namespace OrbinFramework {

// Receives the events of timers; the timer id tells one listener's timers apart.
class CTimerListener {
public:
    virtual ~CTimerListener() = default;
    virtual void OnTimer(int timerId, int eventId) {}
};

}  // namespace OrbinFramework
