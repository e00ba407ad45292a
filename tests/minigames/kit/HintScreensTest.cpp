/*
 * Checks the two windows that explain a mini-game: the intro with its OK button and the hint
 * bubble with its pointer. Each test builds a window, lets the manager take it in with one frame,
 * feeds it keys or clicks and then looks at closeWhenFaded and at the topmost screen. Closing has
 * two stages: input sets closeWhenFaded, and only after further frames of fading does the window
 * go and the screen below come back on top.
 */
#include "KitTestSupport.h"

#include "framework/entity/CSpriteEntity.h"
#include "framework/gui/CBestTextEntity.h"
#include "framework/hge/hgeVector.h"
#include "minigames/kit/CHintMiniGameScreen.h"
#include "minigames/kit/CStartHintMiniGameScreen.h"

#include <cmath>

namespace kit_test {
namespace {

class HintScreensTest : public KitTest {
protected:
    // Quads drawn by one render pass.
    int QuadsDrawn() {
        // Earlier draws are dropped first and Render is called without an update, so the count
        // belongs to one pass over the manager's present state.
        hge_test::ClearDraws();
        Manager()->Render();
        int quads = 0;
        for (const auto& d : hge_test::Draws())
            if (d.kind == hge_test::DrawRecord::Quad) ++quads;
        return quads;
    }
    CStartHintMiniGameScreen* Intro(const std::string& text) {
        auto* intro = new CStartHintMiniGameScreen("");
        // The text is set before the window is added, so it is there from the first frame on.
        intro->SetText(text);
        Manager()->Add(intro);
        Frame();
        return intro;
    }
};

TEST_F(HintScreensTest, IntroDrawsItsTextAsItStands) {
    // The test font has glyphs for 'A' and the blank only: one quad per 'A'.
    const struct {
        const char* what;
        std::string text;
        int glyphs;
    } cases[] = {
        {"empty: window and button only", "", 0},
        {"plain, blanks are glyphs too", "A A", 3},
        {"per cent signs are no format", "A%sA%n%d%%", 2},
    };
    // Not measured yet. The first case, with no text, sets it to the quads of window and button,
    // so that case has to stay first; the later ones expect this number plus their glyphs, such as
    // base + 3 for "A A".
    int base = -1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CStartHintMiniGameScreen* intro = Intro(c.text);
        EXPECT_EQ(intro, Top());
        EXPECT_FLOAT_EQ(1.0f, intro->GetAbsoluteAlpha());  // no fade-in
        EXPECT_FLOAT_EQ(50.0f, intro->GetAbsoluteLayer());
        const int quads = QuadsDrawn();
        if (base < 0) base = quads;
        EXPECT_EQ(base + c.glyphs, quads);
        // Without hot keys on the button, Enter and Escape must leave the window open; only the
        // click below closes it.
        EXPECT_TRUE(intro->okButton->hotKeys.empty());
        Key(HGEK_ENTER);
        Key(HGEK_ESCAPE);
        EXPECT_FALSE(intro->closeWhenFaded);
        Frames(10);  // past its first half second
        Click(intro->okButton);
        EXPECT_TRUE(intro->closeWhenFaded);
        // Time for the fade to end, after which the window has left the manager and no screen is
        // on top.
        Frames(20);
        EXPECT_TRUE(Live<CStartHintMiniGameScreen>().empty());
        EXPECT_EQ(nullptr, Top());
    }
}

TEST_F(HintScreensTest, GameBelowStaysCoveredUntilTheScreenOverItHasGone) {
    // The game sits on layer 15 and is pushed as a screen, so it is the one to return to the top
    // when the window over it is gone.
    auto* game = Add(new CScreenEntity("game"), 15);
    Manager()->PushScreen(game);
    for (bool intro : {true, false}) {
        SCOPED_TRACE(intro ? "intro window" : "hint bubble");
        CScreenEntity* over = nullptr;
        if (intro) {
            over = Intro("A");
        } else {
            auto* hint = new CHintMiniGameScreen;
            Manager()->Add(hint);
            over = hint;
            Frame();
        }
        EXPECT_EQ(over, Top());
        EXPECT_NE(game, Top());
        Frames(10);  // past its first half second
        if (intro)
            Click(static_cast<CStartHintMiniGameScreen*>(over)->okButton);
        else
            Frame(-100, -100, {{HGEK_RBUTTON, true}});
        // One frame after the closing input the window is still fading and must still keep the
        // game from being on top.
        Frame();
        EXPECT_NE(game, Top());  // still fading out
        Frames(20);
        EXPECT_EQ(game, Top());
    }
}

TEST_F(HintScreensTest, BubbleGoesBelowThePointNearTheTopEdge) {
    const struct {
        const char* what;
        float y;
        // Offsets from the target point. At y = 150 the bubble goes to 150 - 140 = 10; one pixel
        // higher it flips to 149 + 140 = 289, and the pointer changes sides and turns by half a
        // circle.
        float bubbleY;
        float pointerY;
        float pointerAngle;
    } cases[] = {
        {"149: below, pointer turned", 149.0f, 140.0f, -50.0f, -static_cast<float>(M_PI)},
        {"150: above", 150.0f, -140.0f, 50.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* hint = new CHintMiniGameScreen;
        // The positions are read before the hint is added or a frame has run, so SetTarget itself
        // must place bubble and pointer.
        hint->SetTarget(300.0f, c.y);
        EXPECT_FLOAT_EQ(300.0f, hint->GetAbsoluteX());
        EXPECT_FLOAT_EQ(c.y, hint->GetAbsoluteY());
        EXPECT_FLOAT_EQ(c.bubbleY, hint->bubble->y);
        EXPECT_FLOAT_EQ(c.pointerY, hint->pointer->y);
        EXPECT_FLOAT_EQ(c.pointerAngle, hint->pointer->angle);
        Manager()->Add(hint);
        hint->Close();
        Frames(5);
    }
}

TEST_F(HintScreensTest, SecondTextReplacesTheFirstAndAClickClosesOnlyOnceUpdated) {
    auto* hint = new CHintMiniGameScreen;
    hint->SetTarget(400.0f, 300.0f);
    hint->SetText("HINT_A", hgeVector(0.0f, -50.0f));
    // The second call must take the place of the first: its string and its offset of -75 are
    // expected below, and "first" must be gone.
    hint->SetText("HINT_B", hgeVector(0.0f, -75.0f));
    Frame(-100, -100, {{HGEK_LBUTTON, true}});  // not added yet: ignored
    // The button is let go again so that the press further down is a new one.
    Frame(-100, -100, {{HGEK_LBUTTON, false}});
    Manager()->Add(hint);
    hint->SetLayer(20.0f);
    Frame();
    std::vector<std::string> texts;
    // Only texts attached to the bubble count: the line asking for a click and the one hint text.
    for (CBestTextEntity* t : Live<CBestTextEntity>())
        if (t->parent == hint->bubble) texts.push_back(t->text);
    EXPECT_EQ((std::vector<std::string>{"Click", "second"}), texts);
    EXPECT_FLOAT_EQ(-75.0f, hint->textEntity->y);
    EXPECT_FALSE(hint->closeWhenFaded);
    // The press alone closes the bubble; no release is needed.
    Frame(-100, -100, {{HGEK_LBUTTON, true}});
    EXPECT_TRUE(hint->closeWhenFaded);
}

// Neither the intro nor the hint bubble holds input back: the first click
// after it has joined the update closes it.
TEST_F(HintScreensTest, IntroAndBubbleCloseOnTheirFirstClick) {
    const struct {
        const char* what;
        bool intro;
        int button;
    } cases[] = {
        {"intro, OK clicked", true, HGEK_LBUTTON},
        {"bubble, left click", false, HGEK_LBUTTON},
        {"bubble, right click", false, HGEK_RBUTTON},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CScreenEntity* window = nullptr;
        if (c.intro) {
            window = Intro("A");  // it joins the manager
        } else {
            auto* hint = new CHintMiniGameScreen;
            hint->SetTarget(400.0f, 300.0f);
            Manager()->Add(hint);
            Frame();
            window = hint;
        }
        // The bubble closes on a click that aims at no button, here at its target point, whereas
        // the intro needs the middle of its OK button.
        float x = 400, y = 300;
        if (c.intro) {
            const hgeRect& r = static_cast<CStartHintMiniGameScreen*>(window)->okButton->hitRect;
            x = (r.x1 + r.x2) / 2, y = (r.y1 + r.y2) / 2;
        }
        // No waiting frames come before this press, unlike in the tests above; it is the first
        // input after the window joined.
        Frame(x, y, {{c.button, true}});
        Frame(x, y, {{c.button, false}});
        EXPECT_TRUE(window->closeWhenFaded);
        // Lets the window fade out before the next case opens its own.
        Frames(20);
    }
}

}  // namespace
}  // namespace kit_test
