/*
 * Checks a timer that runs through events sorted by time and reports them to a listener. Each
 * Update moves the time, reports at most the event at nextIndex, and then handles the end of the
 * timeline as playMode says: pause, wrap or turn round. Resume starts from the beginning, or from
 * the end when running backwards. A timer without a parent does not run.
 */
#include "framework/entity/CTimer.h"

#include "EntityTestSupport.h"
#include "framework/gui/CTimerListener.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace entity_test {
namespace {

using OrbinFramework::CTimer;
using OrbinFramework::CTimerListener;

struct EventLog : CTimerListener {
    // The event is recorded before the callback runs, so it stays in the log even if the callback
    // restarts the timer.
    void OnTimer(int timerId, int eventId) override {
        seen.emplace_back(timerId, eventId);
        if (onEvent) onEvent(eventId);
    }
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const auto& s : seen) ids.push_back(s.second);
        return ids;
    }
    std::vector<std::pair<int, int>> seen;
    std::function<void(int)> onEvent;
};

// A timer under a parent, driven directly (no engine needed).
struct TimerRig {
    // Parent, mode and events must be set before Resume: it needs the parent to unpause, and the
    // mode and the duration to choose the starting time.
    explicit TimerRig(int mode, std::vector<std::pair<int, float>> events) : timer(7, &log) {
        timer.AttachTo(&owner);
        timer.playMode = mode;
        for (const auto& e : events) timer.AddEvent(e.first, e.second);
        timer.Resume();
    }
    // Ids reported by one update each of the given steps.
    std::vector<std::vector<int>> Run(std::vector<float> steps) {
        std::vector<std::vector<int>> out;
        for (float dt : steps) {
            // Clearing before each step keeps the updates apart, so an empty inner list means that
            // this step reported nothing.
            log.seen.clear();
            timer.Update(dt);
            out.push_back(log.Ids());
        }
        return out;
    }
    CEntity owner;
    // Declared before the timer, so the listener outlives the timer that points to it.
    EventLog log;
    CTimer timer;
};

using Ids = std::vector<std::vector<int>>;

TEST(TimerTest, OnceForwardReportsPassedEventsThenPauses) {
    TimerRig rig(0, {{3, 2.0f}, {1, 0.5f}, {2, 1.2f}});
    EXPECT_EQ(rig.Run({0.5f, 0.5f, 0.5f, 0.5f, 0.5f}), (Ids{{1}, {}, {2}, {3}, {}}));
    EXPECT_TRUE(rig.timer.IsPaused());
    // The time is left at 2.5 and not pulled back to the last event at 2.0. Resume then rewinds it
    // to 0.
    EXPECT_FLOAT_EQ(rig.timer.time, 2.5f);
    rig.timer.Resume();
    EXPECT_FALSE(rig.timer.IsPaused());
    EXPECT_FLOAT_EQ(rig.timer.time, 0.0f);
    EXPECT_EQ(rig.Run({0.6f}), (Ids{{1}}));
    EXPECT_EQ(rig.timer.GetTimerId(), 7);
}

TEST(TimerTest, AtMostOneEventPerUpdate) {
    TimerRig rig(0, {{10, 1.0f}, {11, 1.05f}, {12, 3.0f}});
    rig.timer.SetTime(0.99f);
    // The first step reaches 1.10 and passes both 1.0 and 1.05, but reports only 10. Event 11
    // waits for the next update, and the one at 3.0 keeps the timer from ending meanwhile.
    EXPECT_EQ(rig.Run({0.11f, 0.01f}), (Ids{{10}, {11}}));
}

TEST(TimerTest, EventAtZeroIsReportedByTheFirstUpdate) {
    TimerRig rig(4, {{1, 0.0f}, {2, 0.5f}});
    // A step of zero is enough, since an event is due when its time equals the current time.
    EXPECT_EQ(rig.Run({0.0f}), (Ids{{1}}));
}

TEST(TimerTest, LoopDropsTheOvershoot) {
    TimerRig rig(4, {{9, 0.9f}, {10, 1.0f}});
    rig.timer.SetTime(0.85f);
    // 0.9 is reported, the time wraps, and 1.0 is not reported this cycle.
    EXPECT_EQ(rig.Run({0.2f}), (Ids{{9}}));
    EXPECT_FLOAT_EQ(rig.timer.time, 0.0f);
    EXPECT_FALSE(rig.timer.IsPaused());
    // After 0.95 reports 9, the time reaches 1.05, reports 10 and wraps in the same update.
    EXPECT_EQ(rig.Run({0.95f, 0.1f}), (Ids{{9}, {10}}));
}

TEST(TimerTest, BackwardsOnceRunsFromTheEnd) {
    TimerRig rig(1, {{1, 0.5f}, {2, 1.0f}});
    EXPECT_FLOAT_EQ(rig.timer.time, 1.0f);
    // The time goes 1.0, 0.4, then below 0. The last step finds no event left and pauses the
    // timer.
    EXPECT_EQ(rig.Run({0.0f, 0.6f, 0.6f}), (Ids{{2}, {1}, {}}));
    EXPECT_TRUE(rig.timer.IsPaused());
}

TEST(TimerTest, BackwardsLoopRestartsAtTheEnd) {
    TimerRig rig(1 | 4, {{1, 0.5f}, {2, 1.0f}});
    EXPECT_EQ(rig.Run({0.0f, 0.6f, 0.6f}), (Ids{{2}, {1}, {}}));
    // The wrap itself reports nothing. Event 2 at the end is due again in the next update.
    EXPECT_FLOAT_EQ(rig.timer.time, 1.0f);
    EXPECT_EQ(rig.Run({0.1f}), (Ids{{2}}));
}

TEST(TimerTest, PingPongRewritesThePlayMode) {
    TimerRig rig(8 | 4 | 2, {{1, 0.0f}, {2, 1.0f}});
    // Reaching 1.0 exactly does not turn the timer; the step to 1.5 does, putting the time back to
    // 1.0. The end event is therefore reported once on each side of the turn.
    EXPECT_EQ(rig.Run({0.0f, 1.0f, 0.5f}), (Ids{{1}, {2}, {}}));
    EXPECT_EQ(rig.timer.playMode, 9);
    EXPECT_FLOAT_EQ(rig.timer.time, 1.0f);
    EXPECT_EQ(rig.Run({0.0f, 1.0f, 0.5f}), (Ids{{2}, {1}, {}}));
    EXPECT_EQ(rig.timer.playMode, 8);
    EXPECT_FLOAT_EQ(rig.timer.time, 0.0f);
    // The step to 1.5 reports 2 and turns in the same update.
    EXPECT_EQ(rig.Run({0.0f, 1.5f}), (Ids{{1}, {2}}));
    EXPECT_EQ(rig.timer.playMode, 9);
    EXPECT_FALSE(rig.timer.IsPaused());
}

TEST(TimerTest, AddEventWithATakenTimeReplacesIt) {
    TimerRig rig(0, {{1, 0.5f}, {2, 0.5f}});
    ASSERT_EQ(rig.timer.events.size(), 1u);
    EXPECT_EQ(rig.timer.FindEvent(1), nullptr);
    EXPECT_EQ(rig.Run({1.0f}), (Ids{{2}}));
    rig.timer.RemoveEvent(2);
    EXPECT_TRUE(rig.timer.events.empty());
    // Removing the last event does not shorten the timeline.
    EXPECT_FLOAT_EQ(rig.timer.duration, 0.5f);
}

TEST(TimerTest, WithoutParentNeverRuns) {
    EventLog log;
    CTimer timer(1, &log);
    timer.AddEvent(1, 0.0f);
    timer.Resume();
    EXPECT_TRUE(timer.IsPaused());
    timer.Update(1.0f);
    EXPECT_TRUE(log.seen.empty());
    EXPECT_FALSE(timer.visible);
}

TEST(TimerTest, EmptyTimelineEndsOnTheFirstUpdate) {
    TimerRig rig(0, {});
    EXPECT_EQ(rig.Run({0.1f}), (Ids{{}}));
    EXPECT_TRUE(rig.timer.IsPaused());
}

TEST(TimerTest, SetTimeClampsAndPicksTheNextEvent) {
    struct Case {
        int mode;
        float t;
        float time;
        int next;
    } cases[] = {
        {0, -1.0f, 0.0f, 0},  {0, 7.0f, 2.0f, 2},  {0, 0.7f, 0.7f, 1},  {0, 1.0f, 1.0f, 1},
        {1, 0.7f, 0.7f, 0},   {1, 0.2f, 0.2f, 0},  {1, 1.5f, 1.5f, 1},  {1, 9.0f, 2.0f, 2},
    };
    for (const Case& c : cases) {
        TimerRig rig(c.mode, {{1, 0.5f}, {2, 1.0f}, {3, 2.0f}});
        rig.timer.SetTime(c.t);
        EXPECT_FLOAT_EQ(rig.timer.time, c.time) << c.mode << " " << c.t;
        EXPECT_EQ(rig.timer.nextIndex, c.next) << c.mode << " " << c.t;
    }
    TimerRig empty(0, {});
    // A stale index must not survive on an empty timeline, where even 0 has no event behind it.
    empty.timer.nextIndex = 5;
    empty.timer.SetTime(1.0f);
    EXPECT_EQ(empty.timer.nextIndex, 0);
    EXPECT_FLOAT_EQ(empty.timer.time, 0.0f);
}

TEST(TimerTest, ListenerMayRestartTheTimer) {
    TimerRig rig(0, {{1, 0.0f}, {2, 0.5f}, {3, 1.0f}});
    rig.log.onEvent = [&](int id) {
        // Event 1 at time 0 is skipped after the restart, which is why the third step reports 2
        // again and not 1.
        if (id == 2) rig.timer.Resume();
    };
    // The restart sets index 0, the report step then moves it to 1.
    EXPECT_EQ(rig.Run({0.0f, 0.5f, 0.5f}), (Ids{{1}, {2}, {2}}));
}

using TimerManagerTest = EngineTest;

TEST_F(TimerManagerTest, PausedOwnerStopsTheTimer) {
    RecordingEntity* owner = Make("owner");
    EventLog events;
    auto* timer = new CTimer(3, &events);
    timer->AttachTo(owner);
    timer->AddEvent(5, 0.2f);
    manager->Add(owner);
    manager->Add(timer);
    timer->Resume();
    // Only takes both entities in, so none of this 0.1 counts towards the event at 0.2.
    manager->Update(0.1f);
    EXPECT_FALSE(timer->inRenderList);
    owner->Pause();
    manager->Update(0.5f);
    EXPECT_TRUE(events.seen.empty());
    owner->Resume();
    manager->Update(0.5f);
    EXPECT_EQ(events.seen, (std::vector<std::pair<int, int>>{{3, 5}}));
    // The timer dies with its owner and is deleted by the next update, before the local listener
    // it points to goes out of scope.
    owner->Kill();
    manager->Update(0);
    EXPECT_TRUE(manager->entities.empty());
}

}  // namespace
}  // namespace entity_test
