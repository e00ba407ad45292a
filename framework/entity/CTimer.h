#pragma once

#include "framework/entity/CEntity.h"
#include "framework/entity/STimerEvent.h"

#include <memory>
#include <vector>

namespace OrbinFramework {

class CTimerListener;

// Invisible entity with a timeline of numbered events. While running, each
// event passed is reported to the listener, at most one per update. It starts
// paused and runs only while attached to a parent.
class CTimer : public CEntity {
public:
    // Play-mode bits, set directly by users.
    enum { PLAY_BACKWARDS = 1, PLAY_ONCE = 2, PLAY_LOOP = 4, PLAY_PINGPONG = 8 };

    CTimer(int timerId, CTimerListener* listener);
    ~CTimer() override;

    void Update(float dt) override;
    // Starts or restarts the timeline from its start (its end when backwards).
    void Resume() override;

    void AddEvent(int eventId, float time);
    void RemoveEvent(int eventId);
    STimerEvent* FindEvent(int eventId);
    void ClearEvents();
    void SetTime(float t);
    void Rewind();
    int& GetTimerId() { return timerId; }

    int timerId;
    CTimerListener* listener;
    std::vector<std::unique_ptr<STimerEvent>> events;
    int nextIndex = 0;
    float duration = 0.0f;
    float time = 0.0f;
    int playMode = PLAY_ONCE;

private:
    void SortEvents();
    bool ValidIndex(int i) const { return i >= 0 && i < static_cast<int>(events.size()); }
    void Report(int index);
};

}  // namespace OrbinFramework
