/*
 * Runs a clock forwards or backwards along events sorted by time, with nextIndex marking the one
 * due next. Update first reports a due event and moves the index on, then deals with the end of
 * the timeline by turning round, looping or pausing. Resume resets both clock and index, so it
 * restarts a paused timer instead of continuing it.
 */
#include "framework/entity/CTimer.h"

#include "framework/gui/CTimerListener.h"

#include <algorithm>

namespace OrbinFramework {

CTimer::CTimer(int timerId, CTimerListener* listener) : timerId(timerId), listener(listener) {
    paused = true;
    visible = false;
}

CTimer::~CTimer() { ClearEvents(); }

void CTimer::SortEvents() {
    std::sort(events.begin(), events.end(),
              [](const std::unique_ptr<STimerEvent>& a, const std::unique_ptr<STimerEvent>& b) {
                  return a->time < b->time;
              });
}

void CTimer::AddEvent(int eventId, float t) {
    // Times are unique: a new event replaces one at exactly the same time. Ids are not checked, so
    // with duplicates RemoveEvent and FindEvent take the first in the list.
    auto same = std::find_if(events.begin(), events.end(),
                             [t](const std::unique_ptr<STimerEvent>& e) { return e->time == t; });
    if (same != events.end()) events.erase(same);
    auto ev = std::make_unique<STimerEvent>();
    ev->eventId = eventId;
    ev->time = t;
    events.push_back(std::move(ev));
    SortEvents();
    // Removing or clearing events leaves duration unchanged, so the timeline keeps its length.
    duration = std::max(duration, t);
}

void CTimer::RemoveEvent(int eventId) {
    auto it = std::find_if(events.begin(), events.end(),
                           [eventId](const std::unique_ptr<STimerEvent>& e) { return e->eventId == eventId; });
    if (it != events.end()) events.erase(it);
}

STimerEvent* CTimer::FindEvent(int eventId) {
    for (auto& e : events) {
        if (e->eventId == eventId) return e.get();
    }
    return nullptr;
}

void CTimer::ClearEvents() { events.clear(); }

void CTimer::SetTime(float t) {
    if (t < 0.0f) t = 0.0f;
    if (t > duration) t = duration;
    time = t;
    if (events.empty()) {
        nextIndex = 0;
        return;
    }
    const int n = static_cast<int>(events.size());
    if (playMode & PLAY_BACKWARDS) {
        nextIndex = 0;
        // Backwards, the next event is the last one at or before t: with events at 1, 2 and 4, t =
        // 3 gives index 1. Forwards, the same t gives index 2.
        for (int i = n - 1; i >= 0; --i) {
            if (events[i]->time <= t) {
                nextIndex = i;
                break;
            }
        }
    } else {
        nextIndex = n - 1;
        for (int i = 0; i < n; ++i) {
            if (events[i]->time >= t) {
                nextIndex = i;
                break;
            }
        }
    }
}

void CTimer::Rewind() {
    nextIndex = 0;
    time = 0.0f;
}

void CTimer::Resume() {
    if (!parent) return;
    // Puts times changed through FindEvent's pointer back in order, which the index stepping in
    // Update relies on.
    if (!events.empty()) SortEvents();
    if (playMode & PLAY_BACKWARDS) {
        time = duration;
        nextIndex = static_cast<int>(events.size()) - 1;
    } else {
        nextIndex = 0;
        time = 0.0f;
    }
    paused = false;
}

void CTimer::Report(int index) {
    // Read the id first: the listener may remove or replace events.
    const int eventId = events[index]->eventId;
    if (listener) listener->OnTimer(timerId, eventId);
}

void CTimer::Update(float dt) {
    if (!parent) return;
    if (!(playMode & PLAY_BACKWARDS)) {
        time += dt;
        // Events close together come out on successive updates: with events at 1.00 and 1.01 and a
        // later end, a step from 0.95 to 1.05 reports the first and the next update reports the
        // second.
        if (ValidIndex(nextIndex) && events[nextIndex]->time <= time) {
            Report(nextIndex);
            // After the listener: a restart from inside it resumes at index 1.
            nextIndex += 1;
        }
        if (time > duration) {
            if (playMode & PLAY_PINGPONG) {
                time = duration;
                // Ping-pong is tested before loop and overwrites the whole mode, so a loop bit set
                // alongside it is dropped here. The last event becomes due again on the way back.
                playMode = PLAY_PINGPONG | PLAY_BACKWARDS;
                nextIndex = static_cast<int>(events.size()) - 1;
            } else if (playMode & PLAY_LOOP) {
                time = 0.0f;
                nextIndex = 0;
            } else {
                Pause();
            }
        }
    } else {
        time -= dt;
        if (ValidIndex(nextIndex) && events[nextIndex]->time >= time) {
            Report(nextIndex);
            nextIndex -= 1;
        }
        if (time < 0.0f) {
            if (playMode & PLAY_PINGPONG) {
                time = 0.0f;
                playMode = PLAY_PINGPONG;
                nextIndex = 0;
            } else if (playMode & PLAY_LOOP) {
                time = duration;
                nextIndex = static_cast<int>(events.size()) - 1;
            } else {
                Pause();
            }
        }
    }
}

}  // namespace OrbinFramework
