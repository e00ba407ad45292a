// The member's two timers as they run: the idle timer sends a member that
// has no need order strolling with a yawn, the stroll timer sends a standing
// member off unless a tutorial panel is open, and from a kindergarten play
// cell only on a rare roll.
#include "ExecutorTestSupport.h"

#include "framework/engine/CAudioManager.h"
#include "framework/engine/CSoundTrack.h"
#include "framework/entity/CTimer.h"
#include "hud/story/CHintGlobalScreen.h"
#include "platform/audio/AudioTest.h"
#include "support/NullAudioSounds.h"

#include <cmath>

using namespace tribe_test;

namespace {

// Runs timer events against a member and reads the outcome from its command queue, its idea and
// the start count of one loaded sound. Some tests wind a real timer forward with RunOut and let
// frames fire it; others call OnTimer directly to get one event without time passing. The
// open-panel count is global, so it is put back to zero after each test.
constexpr int kKinder = 820;

class MemberTimerTest : public ExecutorTest {
protected:
    void SetUp() override {
        ExecutorTest::SetUp();
        ASSERT_TRUE(OpenNullAudio(*engine, folder));
        ASSERT_TRUE(LoadTinySound(*engine, folder, "Yawn"));
        world->player = player;
        Describe(kKinder, KINDER_GARTEN, {"KK", "KK", "X"});
        StartGame();
    }
    void TearDown() override {
        CHintGlobalScreen::OpenCount = 0;
        ExecutorTest::TearDown();
        // Comes after the base teardown, so the null device stays in place until the engine's
        // fixture is done.
        audio_test::UseEnvironment();
    }

    // Runs the timer up to its event and a few frames past it.
    void RunOut(CTimer* timer) {
        // A failed ASSERT leaves only this helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_NE(timer, nullptr);
        ASSERT_FALSE(timer->events.empty());
        timer->SetTime(timer->events[0]->time - 0.01f);
        Frames(3, kStep);
    }

    // Returns -1 when the track or its stream cannot be inspected, so a missing sound is not
    // mistaken for zero starts.
    int YawnStarts() const {
        audio_test::StreamState s;
        CSoundTrack* yawn = engine->audio->GetSound("Yawn");
        return yawn && audio_test::Inspect(yawn->GetStream().get(), &s) ? s.starts : -1;
    }

    std::vector<int> Queue(const CHumanEntity* h) const {
        std::vector<int> states;
        for (const auto& c : h->commands) states.push_back(c->state);
        return states;
    }
};

TEST_F(MemberTimerTest, TheIdleTimerSendsAMemberStrollingWithAYawn) {
    CHumanEntity* h = Human(10, 6);
    ASSERT_NO_FATAL_FAILURE(RunOut(h->idleTimer));
    ASSERT_EQ(Queue(h), std::vector<int>{WALK_STATE});
    EXPECT_EQ(IdeaOf(h), "IdeasWalk");
    const hgeVector target = h->commands.front()->target;
    EXPECT_LE(std::fabs(target.x - 10), 15.0f) << "within a 30 x 30 box";
    EXPECT_LE(std::fabs(target.y - 6), 15.0f);
    EXPECT_EQ(YawnStarts(), 1);
}

TEST_F(MemberTimerTest, TheIdleStrollDropsWorkButWaitsForANeedOrder) {
    const struct {
        const char* what;
        int queued;
        int front;
        int yawns;
    } cases[] = {
        {"work is dropped for the stroll", CHOP_STATE, WALK_STATE, 1},
        {"a need order waits", SLEEPING_STATE, SLEEPING_STATE, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CHumanEntity* h = Human(10, 6);
        auto order = Order(0, c.queued, hgeVector(3, 3));
        ASSERT_TRUE(h->GiveCommand(order));
        // The sound is shared by both cases and its count keeps growing, so only the difference
        // belongs to this case.
        const int before = YawnStarts();
        const size_t queued = h->commands.size();
        h->OnTimer(3, 101);
        ASSERT_FALSE(h->commands.empty());
        EXPECT_EQ(h->commands.front()->state, c.front);
        EXPECT_EQ(h->commands.size(), c.front == WALK_STATE ? 1u : queued) << "the stroll replaces the queue";
        EXPECT_EQ(YawnStarts() - before, c.yawns);
        world->RemoveHuman(h->id);
        Frames(1, kStep);
    }
}

TEST_F(MemberTimerTest, TheStrollTimerWaitsWhileATutorialPanelIsOpen) {
    CHumanEntity* h = Human(10, 6);
    h->SetAnimation(STAMP, 4);
    CHintGlobalScreen::OpenCount = 1;
    ASSERT_NO_FATAL_FAILURE(RunOut(h->strollTimer));
    EXPECT_TRUE(h->commands.empty()) << "no stroll under a panel";
    CHintGlobalScreen::OpenCount = 0;
    // The event has already gone by under the panel, so the timer goes back before it is run out
    // again.
    h->strollTimer->Rewind();
    ASSERT_NO_FATAL_FAILURE(RunOut(h->strollTimer));
    ASSERT_EQ(Queue(h), std::vector<int>{WALK_STATE});
    EXPECT_EQ(IdeaOf(h), "IdeasWalk");
}

TEST_F(MemberTimerTest, FromAKindergartenPlayCellTheStrollStartsOnlyOnARollAboveNinetyFive) {
    Place(kKinder, 2, 2);
    const struct {
        const char* what;
        hgeVector cell;
        // With rolls above 95 passing about 4 times in 100, 400 events give about 16 strolls; 4 to
        // 36 leaves wide room for chance. Beside the kindergarten every event must start one, so
        // the count is exact.
        int least, most;  // strolls in 400 events
    } cases[] = {
        {"on a play cell: about 4 in 100", hgeVector(1, 2), 4, 36},
        {"beside the kindergarten: every time", hgeVector(6, 2), 400, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CHumanEntity* h = Human(c.cell.x, c.cell.y);
        int strolls = 0;
        for (int n = 0; n < 400; ++n) {
            h->OnTimer(55, 101);
            strolls += !h->commands.empty();
            // An order left queued would be counted again at the next event.
            h->ClearCommands();
        }
        EXPECT_GE(strolls, c.least);
        EXPECT_LE(strolls, c.most);
        world->RemoveHuman(h->id);
        Frames(1, kStep);
    }
}

}  // namespace
