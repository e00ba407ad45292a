/*
 * Drives screens, question dialogs and message windows frame by frame and checks their fades,
 * their place on the screen stack and the answers they send to a recorder. A test adds an entity,
 * runs frames of a given length, feeds keys or clicks and compares the recorded events, which read
 * as the dialog's name followed by yes or no. A dialog on top pauses the menu below it and resumes
 * it when it leaves, so two tests keep a menu underneath to see the input handed back.
 */
#include "GuiTestSupport.h"

#include "framework/entity/CSpriteEntity.h"
#include "framework/gui/CBestTextEntity.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CQuestionScreen.h"
#include "framework/gui/CScreenEntity.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "framework/gui/CWindowEntity.h"
#include "framework/hge/hgeVector.h"

#include <algorithm>

namespace gui_test {
namespace {

// A screen with one button at (100, 100) that answers Enter, paused while
// another screen is above it, as game screens do.
class MenuScreen : public CScreenEntity {
public:
    MenuScreen(Recorder* r) : CScreenEntity("Menu") {
        button = new CMyButtonEntity("Play", r);
        button->AttachTo(this);
        button->SetPosition(100, 100);
        button->SetHitSize(50, 50);
        button->hotKeys.push_back(HGEK_ENTER);
    }
    // Being on top resumes the button and losing the top pauses it, so the tests can read from
    // button->paused whether the menu has the input.
    void OnActivate() override { button->Resume(); }
    void OnDeactivate() override { button->Pause(); }
    CMyButtonEntity* button;
};

class ScreenTest : public GuiTest {
protected:
    // Adds the button as an entity of its own besides the menu, then runs one frame with the
    // pointer at (-100, -100), outside the button's area, so that nothing is pressed by opening
    // it.
    MenuScreen* OpenMenu() {
        auto* menu = Add(new MenuScreen(&recorder));
        Add(menu->button);
        Manager()->PushScreen(menu);
        Frame(-100, -100);
        return menu;
    }
    bool OnStack(CEntity* e) const {
        const auto& s = Manager()->screens;
        return std::find(s.begin(), s.end(), e) != s.end();
    }
    // The dialog's buttons, on screen.
    static constexpr float kYesX = 410 - 90, kNoX = 410 + 90, kButtonY = 290 + 85;
};

TEST_F(ScreenTest, FadesInByTwoAlphaPerSecond) {
    auto* screen = Add(new CScreenEntity("S"));
    screen->SetAlpha(0);
    screen->FadeIn();
    // A frame of zero length takes the new screen in without advancing its fade. From here each
    // frame of 0.1 s adds 2 x 0.1 = 0.2.
    Frames(1, 0.0f);
    for (float expected : {0.2f, 0.4f, 0.6f, 0.8f}) {
        Frames(1, 0.1f);
        EXPECT_NEAR(screen->alpha, expected, 1e-5);
        EXPECT_TRUE(screen->fadingIn);
    }
    // The fifth step reaches 0.8 + 0.2 = 1, where the fade ends and its flag is cleared.
    Frames(1, 0.1f);
    EXPECT_FLOAT_EQ(screen->alpha, 1.0f);
    EXPECT_FALSE(screen->fadingIn);
}

TEST_F(ScreenTest, ClosedScreenHidesAndDiesAfterHalfASecondButStaysOnTheStack) {
    auto* screen = Add(new CScreenEntity("S"));
    Manager()->PushScreen(screen);
    Frames(1, 0.0f);
    screen->Close();
    // Four frames take alpha from 1 down to about 0.2, so the screen is still alive; the fifth
    // ends the fade, hides the screen and marks it dead.
    Frames(4, 0.1f);
    EXPECT_FALSE(screen->dead);
    Frames(1, 0.1f);
    EXPECT_TRUE(screen->IsHidden());
    EXPECT_TRUE(screen->dead);
    EXPECT_TRUE(OnStack(screen));  // closing leaves the stack to the screen
    // The stack still holds the dead screen, so the test takes it off by hand.
    Manager()->RemoveScreen(screen);
}

TEST_F(ScreenTest, FadeInDuringCloseTurnsItBackButTheCloseStays) {
    auto* screen = Add(new CScreenEntity("S"));
    Frames(1, 0.0f);
    screen->Close();
    // Two frames bring alpha down to 0.6. The three frames of fade-in would add another 0.6, so
    // alpha also has to stop at 1.
    Frames(2, 0.1f);
    screen->FadeIn();
    Frames(3, 0.1f);
    EXPECT_FLOAT_EQ(screen->alpha, 1.0f);
    EXPECT_FALSE(screen->dead);
    // No second Close is called: the first one is still remembered, and this plain fade-out
    // therefore ends in the screen's death.
    screen->FadeOut();
    Frames(5, 0.1f);
    EXPECT_TRUE(screen->dead);
}

TEST_F(ScreenTest, ScreenClosedWhileInvisibleIsFinishedAtOnce) {
    auto* screen = Add(new CScreenEntity("S"));
    screen->SetAlpha(0);
    // With alpha already at 0 there is nothing to fade, so Close has to finish within the call; no
    // frame runs before the checks.
    screen->Close();
    EXPECT_TRUE(screen->dead);
    EXPECT_TRUE(screen->IsHidden());
}

TEST_F(ScreenTest, QuestionAnswersOnceByClickOrKeyAndHandsTheInputBack) {
    const struct {
        const char* how;
        float x;
        // 0 means that the answer is given by a click at x; with a key set, x is not used.
        int key;
        const char* answer;
    } cases[] = {
        {"click yes", kYesX, 0, "Q_EXIT yes"},
        {"click no", kNoX, 0, "Q_EXIT no"},
        {"enter", -100, HGEK_ENTER, "Q_EXIT yes"},
        {"escape", -100, HGEK_ESCAPE, "Q_EXIT no"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        MenuScreen* menu = OpenMenu();
        auto* dialog = Add(new CQuestionScreen("Q_EXIT", &recorder));
        dialog->SetText("Q_TEST");
        Frames(8, 0.1f);  // faded in
        EXPECT_TRUE(menu->button->paused);
        Key(HGEK_F1);  // other keys do nothing

        // The menu's button shares Enter but sits under a dialog.
        recorder.events.clear();
        if (c.key) {
            Key(c.key);
        } else {
            Click(c.x, kButtonY);
            Click(c.x, kButtonY);  // a second click during the fade-out
        }
        // The filtered list is compared as a whole, so a second answer fails here just as a wrong
        // one does.
        EXPECT_EQ(recorder.Only("Q_EXIT"), Events{c.answer});
        EXPECT_TRUE(recorder.Only("pressed Play").empty());
        // The dialog leaves the stack and the menu gets its input back as soon as the answer is
        // given, before the fade-out has run. Only the dialog's death waits for the half second
        // below.
        EXPECT_FALSE(OnStack(dialog));
        EXPECT_FALSE(menu->button->paused);

        Frames(5, 0.1f);
        EXPECT_TRUE(dialog->dead);
        Frame(-100, -100);  // deleted
        // Each round opens a menu of its own, so this one is killed and taken off the stack before
        // the next round begins.
        menu->Kill();
        Manager()->RemoveScreen(menu);
        Frame(-100, -100);
    }
}

TEST_F(ScreenTest, DialogsButtonsStandAndAnswerAsTheirTableSays) {
    const struct {
        const char* what;
        bool question;
        const char* button;
        float x, y;
        DWORD tint;
        int hotKey;
    } cases[] = {
        {"question yes", true, "YES", -90, 85, 0xFFB0DE18, HGEK_ENTER},
        {"question no", true, "NO", 90, 85, 0xFFFF7200, HGEK_ESCAPE},
        {"message ok", false, "OK", 0, 77, 0xFFFFE40E, HGEK_ENTER},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both dialogs are handled as CScreenEntity, but window and windowSprite belong to the
        // derived classes. c.question picks the casts below and so has to match the type created
        // here.
        CScreenEntity* dialog = c.question ? static_cast<CScreenEntity*>(Add(new CQuestionScreen("D", &recorder)))
                                           : static_cast<CScreenEntity*>(Add(new CWinMiniGameScreen("D", &recorder)));
        CWindowEntity* window = c.question ? static_cast<CQuestionScreen*>(dialog)->window
                                           : static_cast<CWinMiniGameScreen*>(dialog)->window;
        CSpriteEntity* picture = c.question ? static_cast<CQuestionScreen*>(dialog)->windowSprite
                                            : static_cast<CWinMiniGameScreen*>(dialog)->windowSprite;
        // The window stands at (410, 290) and the offsets in the table are relative to it: YES at
        // (-90, 85) is clicked at (320, 375).
        EXPECT_FLOAT_EQ(window->GetAbsoluteX(), 410);
        EXPECT_FLOAT_EQ(window->GetAbsoluteY(), 290);
        EXPECT_FLOAT_EQ(picture->hscale, c.question ? 0.55f : 0.5f);
        EXPECT_FLOAT_EQ(picture->vscale, c.question ? 0.63f : 0.6f);
        CMyButtonEntity* button = nullptr;
        // The button is looked up by name among the window's children. A child with that name but
        // of another type gives null from dynamic_cast and fails at the assertion.
        for (CEntity* e : window->children)
            if (e->name == c.button) button = dynamic_cast<CMyButtonEntity*>(e);
        ASSERT_NE(button, nullptr);
        EXPECT_FLOAT_EQ(button->x, c.x);
        EXPECT_FLOAT_EQ(button->y, c.y);
        EXPECT_EQ(button->colour, c.tint);
        EXPECT_EQ(button->hotKeys, std::vector<int>{c.hotKey});
        EXPECT_FLOAT_EQ(button->hitRect.x2 - button->hitRect.x1, 130);
        EXPECT_FLOAT_EQ(button->hitRect.y2 - button->hitRect.y1, 60);

        // No hold: the first frame after it joined takes the click.
        recorder.events.clear();
        Frame(-100, -100, {}, 0.0f);
        Click(410 + c.x, 290 + c.y);
        // OK answers like YES, so only the NO button expects a no.
        const std::string yes = std::string(c.button) == "NO" ? "D no" : "D yes";
        EXPECT_EQ(recorder.Only("D"), Events{yes});
        EXPECT_FALSE(OnStack(dialog));
        // 0.6 s outlasts the half-second fade-out, so the closing dialog has finished before the
        // next case starts.
        Frames(6, 0.1f);
    }
}

TEST_F(ScreenTest, DialogTextsAreWhiteDorivLetters) {
    auto* question = Add(new CQuestionScreen("Q", &recorder));
    question->SetText("Q_TEST");
    Frames(6, 0.1f);
    const auto quads = Drawn(*question);
    ASSERT_FALSE(quads.empty());
    EXPECT_EQ(quads[0].v[0].col, 0xFFFFFFFFu);
    EXPECT_EQ(question->font, GetFontRegistry()->GetFont("Doriv_0"));

    auto* message = Add(new CWinMiniGameScreen("M", &recorder));
    message->SetText("long enough to wrap onto more lines than one in the box", hgeVector(0, -60));
    Frames(6, 0.1f);
    ASSERT_NE(message->text, nullptr);
    EXPECT_EQ(message->text->font, GetFontRegistry()->GetFont("Doriv_0"));
    EXPECT_FLOAT_EQ(message->text->y, -60);
    ASSERT_TRUE(message->text->box.has_value());
    EXPECT_FLOAT_EQ(message->text->box->second, 0);
    // Only the larger of the two scales is fixed at 0.8; the other one may be smaller.
    EXPECT_FLOAT_EQ(std::max(message->text->hscale, message->text->vscale), 0.8f);
    const auto letters = Drawn(*message->text);
    ASSERT_FALSE(letters.empty());
    EXPECT_EQ(letters[0].v[0].col, 0xFFFFFFFFu);
}

TEST_F(ScreenTest, QuestionDrawsItsTextWrappedAndCentredInItsBox) {
    auto* dialog = Add(new CQuestionScreen("Q", &recorder));
    dialog->SetText("Q_TEST");  // "AA AA": 26 + 4 + 26 pixels at scale 1
    Frames(3, 0.25f);
    auto quads = Drawn(*dialog);
    ASSERT_EQ(quads.size(), 5u);  // one line: the blank is a letter too
    // Box 320 wide from x 250: centred on 410; one line of 0.75 x 56 = 42.
    EXPECT_FLOAT_EQ(quads[0].v[0].x, 410 - 21 + 0.75f);
    // The text starts 110 above the window's position: 290 - 110 = 180.
    EXPECT_FLOAT_EQ(quads[0].v[0].y, 290 - 110);

    // The new text has nothing to draw, and the five quads of the earlier one must be gone as
    // well.
    dialog->SetText("MISSING");
    EXPECT_TRUE(Drawn(*dialog).empty());
}

TEST_F(ScreenTest, MessageWindowClosesByEnterOrByItselfAndAnswersOnce) {
    MenuScreen* menu = OpenMenu();
    auto* message = Add(new CWinMiniGameScreen("Won", &recorder));
    Frames(8, 0.1f);  // faded in
    EXPECT_TRUE(menu->button->paused);
    Key(HGEK_ENTER);
    Key(HGEK_ENTER);  // again during the fade-out
    EXPECT_EQ(recorder.Only("Won"), Events{"Won yes"});
    EXPECT_FALSE(OnStack(message));
    EXPECT_FALSE(menu->button->paused);
    Frames(5, 0.1f);
    EXPECT_TRUE(message->dead);

    recorder.events.clear();
    auto* notice = Add(new CWinMiniGameScreen("Notice", &recorder));
    // Without its button the notice is left to its timer, which is what this part measures.
    notice->RemoveOkButton();
    notice->StartAutoClose();
    Frames(1, 0.0f);
    // After 2.9 s there is no answer yet; three more frames make 3.2 s, by which time the window
    // has answered yes and left the stack. The margins keep rounding in the summed frame times
    // from deciding the result.
    Frames(29, 0.1f);
    EXPECT_TRUE(recorder.events.empty());
    Frames(3, 0.1f);
    EXPECT_EQ(recorder.Only("Notice"), Events{"Notice yes"});
    EXPECT_FALSE(OnStack(notice));

    // Without a listener it simply closes.
    auto* silent = Add(new CWinMiniGameScreen("Silent", nullptr));
    Frames(1, 0.0f);
    Key(HGEK_ENTER);
    EXPECT_FALSE(OnStack(silent));
}

TEST_F(ScreenTest, MessageWindowAutoCloseRestartsWhenItIsOnTopAgain) {
    auto* notice = Add(new CWinMiniGameScreen("Notice", &recorder));
    notice->StartAutoClose();
    Frames(1, 0.0f);
    // Two seconds of the wait pass before the question covers the notice.
    Frames(20, 0.1f);
    auto* question = Add(new CQuestionScreen("Q", &recorder));
    Frames(20, 0.1f);  // paused under the question
    Key(HGEK_ESCAPE);
    EXPECT_EQ(recorder.Only("Q"), Events{"Q no"});
    // A timer that had merely been halted at 2 s would have fired within these 2.5 s, and one that
    // kept running under the question even earlier. Silence here shows that the wait began anew;
    // the 0.8 s that follow bring it to 3.3 s.
    Frames(25, 0.1f);  // 2.5 s after it came back on top
    EXPECT_TRUE(recorder.Only("Notice").empty());
    Frames(8, 0.1f);
    EXPECT_EQ(recorder.Only("Notice"), Events{"Notice yes"});
    EXPECT_FALSE(OnStack(question));
}

TEST_F(ScreenTest, MessageTextReplacesTheEarlierOne) {
    auto* message = Add(new CWinMiniGameScreen("M", &recorder));
    message->SetText("first", hgeVector(0, -20));
    // Kept aside because the next SetText replaces message->text. The earlier entity is only
    // marked dead and can still be read below, as no frame has run to delete it.
    CBestTextEntity* first = message->text;
    message->SetText("second", hgeVector(5, -30));
    EXPECT_TRUE(first->dead);
    CBestTextEntity* second = message->text;
    EXPECT_FALSE(second->dead);
    EXPECT_EQ(second->text, "second");
    EXPECT_EQ(second->parent, message->window);
    // The window's 410 plus the offset of 5.
    EXPECT_FLOAT_EQ(second->GetAbsoluteX(), 415);
    EXPECT_FLOAT_EQ(second->hscale, 0.8f);
    ASSERT_TRUE(second->box.has_value());
    EXPECT_FLOAT_EQ(second->box->first, 290);
}

}  // namespace
}  // namespace gui_test
