/*
 * Pushes keyboard, mouse, text and focus events through hge_test and checks what the engine's
 * Input_ calls report, then drives InputState directly for repeats and typed text. A frame ends in
 * one of two ways: StepFrame is used after System_Initiate, while tests that only push and read
 * events call EndFrame without starting the engine. Edges, the frame's key and unread events last
 * until the frame end; held keys and the cursor position outlive it. The first test shares g_seen
 * and g_hge with its frame function, so it sets both before the first step.
 */
#include "HgeFixture.h"

#include "platform/hge/ButtonPos.h"
#include "platform/input/InputState.h"

#include <vector>

namespace {

using InputTest = HgeFixture;

// What the frame function sees, frame by frame.
struct Seen {
    // Down and up are edges of the current frame, held is the state when asked. A click inside one
    // frame therefore gives down and up true with held false.
    bool downA, upA, heldA, downL, upL, heldL;
    int key, chr;
};
std::vector<Seen> g_seen;
// The frame callback takes no arguments, so the engine reaches it through this pointer. It must be
// set before the first StepFrame.
HGE* g_hge = nullptr;

bool RecordFrame() {
    // The values fill Seen by position. Two swapped bools would still compile and be compared
    // against the wrong column.
    g_seen.push_back({g_hge->Input_KeyDown(HGEK_A), g_hge->Input_KeyUp(HGEK_A), g_hge->Input_GetKeyState(HGEK_A),
                      g_hge->Input_KeyDown(HGEK_LBUTTON), g_hge->Input_KeyUp(HGEK_LBUTTON),
                      g_hge->Input_GetKeyState(HGEK_LBUTTON), g_hge->Input_GetKey(), g_hge->Input_GetChar()});
    // False keeps the loop going; true would end it and the later steps would record nothing.
    return false;
}

TEST_F(InputTest, EdgesLastOneFrameAndDownUpMayShareIt) {
    g_hge = hge;
    // The vector is global, so entries left from an earlier run in the same process would shift
    // every frame index.
    g_seen.clear();
    hge->System_SetState(HGE_FRAMEFUNC, RecordFrame);
    ASSERT_TRUE(hge->System_Initiate());

    hge_test::PushKey(HGEK_A, true);  // frame 0: A down
    hge_test::StepFrame();
    hge_test::StepFrame();  // frame 1: A held, no edges
    hge_test::PushKey(HGEK_A, false);  // frame 2: A up
    hge_test::StepFrame();
    // Both edges arrive before the step, so the frame sees down and up together, and the key is
    // still reported although the button is no longer held.
    hge_test::PushKey(HGEK_LBUTTON, true);  // frame 3: click inside one frame
    hge_test::PushKey(HGEK_LBUTTON, false);
    hge_test::StepFrame();
    hge_test::PushChar('x');  // frame 4: a character only
    hge_test::StepFrame();
    hge_test::StepFrame();  // frame 5: nothing

    const Seen expected[] = {
        // downA upA heldA downL upL heldL key chr
        {true, false, true, false, false, false, HGEK_A, 0},
        {false, false, true, false, false, false, 0, 0},
        {false, true, false, false, false, false, 0, 0},
        {false, false, false, true, true, false, HGEK_LBUTTON, 0},
        {false, false, false, false, false, false, 0, 'x'},
        {false, false, false, false, false, false, 0, 0},
    };
    // This has to be an ASSERT: the loop below runs to the size of g_seen and would read past
    // expected if more frames had been recorded.
    ASSERT_EQ(g_seen.size(), std::size(expected));
    for (size_t i = 0; i < g_seen.size(); ++i) {
        const Seen& s = g_seen[i];
        const Seen& e = expected[i];
        EXPECT_EQ(s.downA, e.downA) << "frame " << i;
        EXPECT_EQ(s.upA, e.upA) << "frame " << i;
        EXPECT_EQ(s.heldA, e.heldA) << "frame " << i;
        EXPECT_EQ(s.downL, e.downL) << "frame " << i;
        EXPECT_EQ(s.upL, e.upL) << "frame " << i;
        EXPECT_EQ(s.heldL, e.heldL) << "frame " << i;
        EXPECT_EQ(s.key, e.key) << "frame " << i;
        EXPECT_EQ(s.chr, e.chr) << "frame " << i;
    }
}

TEST_F(InputTest, ControlKeysTypeTheirCharacters) {
    // The last row is the contrast: a letter key alone types nothing, since letters come from text
    // events, while these four control keys bring their own codes.
    const struct {
        int key, chr;
    } cases[] = {{HGEK_BACKSPACE, 8}, {HGEK_TAB, 9}, {HGEK_ENTER, 13}, {HGEK_ESCAPE, 27}, {HGEK_A, 0}};
    for (const auto& c : cases) {
        hge_test::PushKey(c.key, true);
        EXPECT_EQ(hge->Input_GetChar(), c.chr) << c.key;
        hge_test::PushKey(c.key, false);
        hge_test::EndFrame();
    }
}

TEST_F(InputTest, EventQueueKeepsOrderCoalescesMovesAndClearsAtFrameEnd) {
    hge_test::PushMouseMove(10, 20);
    hge_test::PushMouseMove(15, 25);  // same frame: one move event
    hge_test::PushKey(HGEK_ENTER, true);
    hge_test::PushKey(HGEK_RBUTTON, true);

    // Four pushes give three events: the moves merge into the last place, (15, 25), then Enter
    // comes as a key event and the right button as a mouse button event, though both went through
    // PushKey.
    hgeInputEvent e;
    ASSERT_TRUE(hge->Input_GetEvent(&e));
    EXPECT_EQ(e.type, INPUT_MOUSEMOVE);
    EXPECT_FLOAT_EQ(e.x, 15);
    EXPECT_FLOAT_EQ(e.y, 25);
    ASSERT_TRUE(hge->Input_GetEvent(&e));
    EXPECT_EQ(e.type, INPUT_KEYDOWN);
    EXPECT_EQ(e.key, HGEK_ENTER);
    ASSERT_TRUE(hge->Input_GetEvent(&e));
    EXPECT_EQ(e.type, INPUT_MBUTTONDOWN);
    EXPECT_EQ(e.key, HGEK_RBUTTON);
    EXPECT_FALSE(hge->Input_GetEvent(&e));

    // This move is left unread on purpose: the frame end discards its event, but the position it
    // set and the held button remain.
    hge_test::PushMouseMove(30, 40);
    hge_test::EndFrame();
    EXPECT_FALSE(hge->Input_GetEvent(&e));
    float x = 0, y = 0;
    hge->Input_GetMousePos(&x, &y);
    EXPECT_FLOAT_EQ(x, 30);
    EXPECT_FLOAT_EQ(y, 40);
    EXPECT_TRUE(hge->Input_GetKeyState(HGEK_RBUTTON));  // held survives the frame
}

// A slow frame sees a whole drag at once: each button keeps where it went
// down and where it came up, apart from the cursor's last place.
TEST_F(InputTest, EachMouseButtonKeepsWhereItWentDownAndUp) {
    const struct {
        const char* what;
        int button;
        float downX, downY, upX, upY;
    } cases[] = {
        {"left", HGEK_LBUTTON, 10, 20, 50, 60},
        {"right", HGEK_RBUTTON, 700, 500, 5, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        hge_test::PushMouseMove(c.downX, c.downY);
        hge_test::PushKey(c.button, true);
        // A point between press and release, and a last move after the release, make all the
        // places differ. For the left button they are (10, 20) down, (50, 60) up and (400, 410)
        // for the cursor, so reporting the wrong one fails.
        hge_test::PushMouseMove(300, 300);
        hge_test::PushMouseMove(c.upX, c.upY);
        hge_test::PushKey(c.button, false);
        hge_test::PushMouseMove(400, 410);
        float x = 0, y = 0;
        Input_GetButtonPos(hge, c.button, true, &x, &y);
        EXPECT_FLOAT_EQ(c.downX, x);
        EXPECT_FLOAT_EQ(c.downY, y);
        Input_GetButtonPos(hge, c.button, false, &x, &y);
        EXPECT_FLOAT_EQ(c.upX, x);
        EXPECT_FLOAT_EQ(c.upY, y);
        hge_test::EndFrame();
    }
}

TEST_F(InputTest, FocusLossReleasesHeldKeys) {
    // Without this the unfocused game would be suspended. No key-up is pushed, so the release can
    // only come from the loss of focus.
    hge->System_SetState(HGE_DONTSUSPEND, true);
    ASSERT_TRUE(hge->System_Initiate());
    hge_test::PushKey(HGEK_LEFT, true);
    hge_test::StepFrame();
    hge_test::SetFocus(false);
    hge_test::StepFrame();
    EXPECT_FALSE(hge->Input_GetKeyState(HGEK_LEFT));
}

}  // namespace

namespace {

TEST(InputStateRepeat, HeldKeyRepeatsGiveNoEdgeButBackspaceStillTypes) {
    OrbinFramework::InputState input;
    input.KeyDown(HGEK_A);
    input.KeyDown(HGEK_BACKSPACE);
    input.EndFrame();
    // True marks a repeat of a key that is already held.
    input.KeyDown(HGEK_A, true);
    input.KeyDown(HGEK_BACKSPACE, true);
    EXPECT_FALSE(input.WentDown(HGEK_A));
    EXPECT_FALSE(input.WentDown(HGEK_BACKSPACE));
    EXPECT_EQ(input.FrameKey(), 0);
    EXPECT_TRUE(input.IsDown(HGEK_A));
    // The first press also typed an 8, but the frame end took that one away, so this 8 comes from
    // the repeat.
    EXPECT_EQ(input.FrameChar(), 8);
}

}  // namespace

namespace {

using OrbinFramework::InputState;

// TakeChar returns 0 when nothing is left, which ends the loop.
std::vector<int> TakeAll(InputState& input) {
    std::vector<int> taken;
    while (int c = input.TakeChar()) taken.push_back(c);
    return taken;
}

// The text of one SDL text event, as the characters the game gets.
TEST(InputStateText, EveryCharacterOfATextEventIsTyped) {
    // C3 A9 decodes to 3 * 64 + 0x29 = 0xE9, which fits in 8 bits; E2 82 AC is U+20AC, which does
    // not, and is left out. Some literals are split because a following b, c or d would be read as
    // another digit of the hex escape.
    const struct {
        const char* what;
        const char* utf8;
        std::vector<int> chars;
    } cases[] = {
        {"one letter", "a", {'a'}},
        {"several in one event", "kai", {'k', 'a', 'i'}},
        {"two-byte letter", "\xC3\xA9", {0xE9}},
        {"letters around one with no 8-bit form", "a\xE2\x82\xAC" "b", {'a', 'b'}},
        {"four-byte sign skipped", "\xF0\x9F\x98\x80z", {'z'}},
        {"control characters come from keys only", "\t\x7F" "c", {'c'}},
        {"cut sequence skipped", "\xC3", {}},
        {"stray continuation byte skipped", "\x80" "d", {'d'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        InputState input;
        input.Text(c.utf8);
        EXPECT_EQ(TakeAll(input), c.chars);
    }
}

TEST(InputStateText, TakingReadsEverythingInOrderAndNothingIsDroppedAtTheFrameEnd) {
    InputState input;
    std::string typed;
    for (int i = 0; i < 100; ++i) typed += static_cast<char>('a' + i % 26);
    input.Text(typed.c_str());
    // Enter puts a 13 between the letters and "xy" in the same queue, which the reader below uses
    // as its stopping mark.
    input.KeyDown(HGEK_ENTER);
    input.Text("xy");

    // Nobody takes: the frame's character is the oldest, one goes per frame.
    EXPECT_EQ(input.FrameChar(), 'a');
    input.EndFrame();
    EXPECT_EQ(input.FrameChar(), 'b');

    // A reader that takes stops where it likes; the frame end drops nothing.
    std::string taken;
    // The 13 is taken before the loop stops, so only x and y are left. The letters start at
    // typed[1] because the frame end above removed the 'a'.
    for (int c; (c = input.TakeChar()) != 0 && c != 13;) taken += static_cast<char>(c);
    EXPECT_EQ(taken, typed.substr(1));
    // Characters were taken in this frame, so its end removes none; otherwise the 'x' would go
    // here as the 'a' did.
    input.EndFrame();
    EXPECT_EQ(TakeAll(input), (std::vector<int>{'x', 'y'}));
}

}  // namespace
