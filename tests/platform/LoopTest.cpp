/*
 * Runs the engine's main loop step by step on a headless clock and counts which callbacks it
 * calls, then checks the log, start-up failure, random numbers and window mode. The callbacks are
 * plain functions, so they and the tests meet in the global g, which SetUp resets before it
 * registers them and initiates the engine. A test sets the answers it wants in g, causes focus,
 * close or key events, steps, and compares the counters. SystemTest uses the bare fixture, so its
 * tests initiate the engine themselves where they need it.
 */
#include "HgeFixture.h"
#include "TempFolder.h"

#include <csignal>
#include <fstream>
#include <string>
#include <vector>

namespace {

// What the callbacks saw, shared with the plain functions the engine calls.
struct Calls {
    int frames = 0, renders = 0, lost = 0, gained = 0, exits = 0;
    // Frame counts before it compares, so the first frame is 1 and -1 never ends the loop.
    int endAfter = -1;     // frame function returns true on this frame
    bool allowExit = true;
    // Zero watches nothing.
    int watchedKey = 0;    // frames that saw it go down are counted
    int watchedDowns = 0;
    std::vector<float> deltas;
    HGE* hge = nullptr;
};
Calls g;

bool Frame() {
    ++g.frames;
    g.deltas.push_back(g.hge->Timer_GetDelta());
    if (g.watchedKey && g.hge->Input_KeyDown(g.watchedKey)) ++g.watchedDowns;
    return g.frames == g.endAfter;
}
// The comma counts first and then returns false, which lets the loop go on. Exit is the exception:
// its result grants or refuses the close.
bool Render() { return ++g.renders, false; }
bool Lost() { return ++g.lost, false; }
bool Gained() { return ++g.gained, false; }
bool Exit() { return ++g.exits, g.allowExit; }

class LoopTest : public HgeFixture {
protected:
    void SetUp() override {
        HgeFixture::SetUp();
        // Assigning a fresh Calls also clears the engine pointer, so it must be set again before a
        // frame runs; Frame uses it without a check.
        g = Calls();
        g.hge = hge;
        hge->System_SetState(HGE_FRAMEFUNC, Frame);
        hge->System_SetState(HGE_RENDERFUNC, Render);
        hge->System_SetState(HGE_FOCUSLOSTFUNC, Lost);
        hge->System_SetState(HGE_FOCUSGAINFUNC, Gained);
        hge->System_SetState(HGE_EXITFUNC, Exit);
        hge_test::SetFrameDelta(0.01f);
        ASSERT_TRUE(hge->System_Initiate());
    }
};

TEST_F(LoopTest, FrameReturningTrueEndsTheLoopWithoutRendering) {
    g.endAfter = 3;
    // Returns once Frame gives true on its third call. That frame is not rendered, hence three
    // frames and two renders.
    hge->System_Start();
    EXPECT_EQ(g.frames, 3);
    EXPECT_EQ(g.renders, 2);
    EXPECT_FALSE(hge_test::StepFrame());
    for (float d : g.deltas) EXPECT_FLOAT_EQ(d, 0.01f);
}

TEST_F(LoopTest, CloseRequestsGoThroughTheExitCallback) {
    g.allowExit = false;
    hge_test::RequestClose();
    EXPECT_TRUE(hge_test::StepFrame());  // refused: the frame still runs
    EXPECT_EQ(g.exits, 1);
    EXPECT_EQ(g.frames, 1);
    // The handler has run by the time raise returns, so the request is there for the next step. If
    // the engine did not catch the signal, it would end the test program.
    std::raise(SIGTERM);  // a termination signal asks the same way
    EXPECT_TRUE(hge_test::StepFrame());
    EXPECT_EQ(g.exits, 2);
    g.allowExit = true;
    hge_test::RequestClose();
    EXPECT_FALSE(hge_test::StepFrame());  // granted: ends at once
    EXPECT_EQ(g.exits, 3);
    // Still 2, one for each refused request: the exit callback is asked before the frame function,
    // and a granted close skips the frame.
    EXPECT_EQ(g.frames, 2);
}

TEST_F(LoopTest, UnfocusedGameSuspendsAndTheAbsenceIsNotFrameTime) {
    hge_test::StepFrame();
    hge_test::SetFocus(false);
    // A suspended step still returns true: the loop is alive, it only calls neither Frame nor
    // Render.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(hge_test::StepFrame());
    EXPECT_EQ(g.frames, 1);
    EXPECT_EQ(g.renders, 1);
    EXPECT_EQ(g.lost, 1);
    hge_test::SetFocus(true);
    hge_test::SetFocus(true);  // no change, no second call
    hge_test::StepFrame();
    EXPECT_EQ(g.gained, 1);
    ASSERT_EQ(g.frames, 2);
    // The first delta after the return is one ordinary step of 0.01, with nothing added for the
    // five suspended ones.
    EXPECT_NEAR(g.deltas[1], 0.01f, 1e-5f);
}

// The click that brings the window back to the front is a click, also when
// the window system tells of the focus only after the press; a key pressed
// meanwhile went to another window.
TEST_F(LoopTest, APressOnTheUnfocusedWindowGivesItTheFocusAndCounts) {
    struct Case {
        const char* what;
        int key;
        bool counts;
    };
    const Case cases[] = {
        {"left button", HGEK_LBUTTON, true},
        {"right button", HGEK_RBUTTON, true},
        {"middle button", HGEK_MBUTTON, true},
        {"a key", HGEK_A, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hge_test::SetFocus(true);
        hge_test::StepFrame();
        hge_test::SetFocus(false);
        hge_test::StepFrame();
        // Cleared only after the focus is lost, so the counters cover just the press and what
        // follows.
        g = Calls();
        g.hge = hge;
        g.watchedKey = c.key;
        hge_test::PushKey(c.key, true);
        hge_test::StepFrame();
        hge_test::SetFocus(true);  // the window system's word comes late
        hge_test::StepFrame();
        hge_test::PushKey(c.key, false);
        hge_test::StepFrame();
        EXPECT_EQ(g.watchedDowns, c.counts ? 1 : 0);
        EXPECT_EQ(g.gained, 1) << "one focus gain either way";
        // A button press gives the focus at once, so all three steps run a frame. With a key the
        // first step is still suspended and only the two after SetFocus count.
        EXPECT_EQ(g.frames, c.counts ? 3 : 2);
    }
}

TEST_F(LoopTest, DontSuspendKeepsFramesRunningWhileUnfocused) {
    hge->System_SetState(HGE_DONTSUSPEND, true);
    hge_test::SetFocus(false);
    hge_test::StepFrame();
    hge_test::StepFrame();
    // The callback is called even though the game is not suspended.
    EXPECT_EQ(g.lost, 1);
    EXPECT_EQ(g.frames, 2);
    EXPECT_EQ(g.renders, 2);
}

TEST_F(LoopTest, StartUpDeliversNoFocusCallbacks) {
    hge_test::StepFrame();
    EXPECT_EQ(g.gained, 0);
    EXPECT_EQ(g.lost, 0);
}

TEST_F(LoopTest, TimerAndRandomSeedFollowTheHeadlessClock) {
    for (int i = 0; i < 100; ++i) hge_test::StepFrame();
    // 100 steps of 0.01 seconds make 1 second.
    EXPECT_NEAR(hge->Timer_GetTime(), 1.0f, 1e-3f);
    hge->Random_Seed(0);
    const int first = hge->Random_Int(0, 1000000);
    hge->Random_Seed(0);
    EXPECT_EQ(hge->Random_Int(0, 1000000), first);
}

using SystemTest = HgeFixture;

TEST_F(SystemTest, LogAppendsOneLinePerCallEvenAfterShutdown) {
    TempFolder dir;
    std::ofstream(dir.File("app.log")) << "old run\n";
    // Naming the log file starts it anew: "old run" is missing from the text expected below.
    hge->System_SetState(HGE_LOGFILE, dir.File("app.log").c_str());
    hge->System_Log("----HINT: %s is created.", "Engine");
    ASSERT_TRUE(hge->System_Initiate());
    hge->System_Shutdown();
    // The message brings its own line end and the log adds another, which gives the empty line in
    // the file. In LogLines it is still one entry.
    hge->System_Log("ERROR: XML Error (%s): %s at line %d\n", "a.xml", "bad", 3);
    hge->System_Log("----HINT: HGE is destroyed.");
    EXPECT_EQ(dir.Read("app.log"),
              "----HINT: Engine is created.\nERROR: XML Error (a.xml): bad at line 3\n\n----HINT: HGE is destroyed.\n");
    ASSERT_EQ(hge_test::LogLines().size(), 3u);
    EXPECT_EQ(hge_test::LogLines()[0], "----HINT: Engine is created.");
    hge_test::ClearLog();
    EXPECT_TRUE(hge_test::LogLines().empty());
}

TEST_F(SystemTest, InitiateCanBeMadeToFail) {
    hge_test::UseNullBackend(false);
    EXPECT_FALSE(hge->System_Initiate());
    hge_test::Reset();
    hge_test::UseNullBackend();
    EXPECT_TRUE(hge->System_Initiate());
}

TEST_F(SystemTest, RandomRangesIncludeBothEnds) {
    hge->Random_Seed(42);
    bool seen[4] = {};
    // With four values and 400 draws a missing one is practically impossible, and the fixed seed
    // makes each run draw the same numbers.
    for (int i = 0; i < 400; ++i) {
        const int v = hge->Random_Int(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 3);
        seen[v] = true;
        const float f = hge->Random_Float(-1.0f, 2.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 2.0f);
    }
    for (bool s : seen) EXPECT_TRUE(s);
    // With the bounds reversed the first argument comes back.
    EXPECT_EQ(hge->Random_Int(5, 2), 5);
    EXPECT_EQ(hge->Random_Int(-7, -7), -7);
    // This range holds 2^32 values, more than a 32-bit integer can count, so the width cannot be
    // worked out in int.
    EXPECT_GE(hge->Random_Int(INT32_MIN, INT32_MAX), INT32_MIN);  // no overflow
    hge->Random_Seed(42);
    const int a = hge->Random_Int(0, 1 << 30);
    hge->Random_Seed(42);
    EXPECT_EQ(hge->Random_Int(0, 1 << 30), a);
}

TEST_F(SystemTest, WindowedStateReportsTheActualMode) {
    hge->System_SetState(HGE_WINDOWED, true);
    EXPECT_TRUE(hge->System_GetState(HGE_WINDOWED));
    ASSERT_TRUE(hge->System_Initiate());
    hge->System_SetState(HGE_WINDOWED, false);
    EXPECT_FALSE(hge->System_GetState(HGE_WINDOWED));
}

}  // namespace
