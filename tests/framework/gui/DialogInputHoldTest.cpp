// A dialog that opens by itself (a result, a message, a question) comes up
// under a player who is busy clicking the board: for its first half second
// of game time its controls take no click and no key, and the click reaches
// nothing below it either; after that they answer as usual.
#include "GuiTestSupport.h"

#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CQuestionScreen.h"
#include "framework/gui/CScreenEntity.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "framework/gui/DialogParts.h"

#include <functional>

namespace gui_test {
namespace {

// The dialogs' buttons stand here on screen (window at (410, 290)).
constexpr float kOkX = 410, kOkY = 290 + 77;
constexpr float kYesX = 410 - 90, kNoX = 410 + 90, kQuestionY = 290 + 85;
constexpr float kStep = 0.05f;

class DialogInputHoldTest : public GuiTest {
protected:
    // A board piece right under where the dialogs put their buttons, as in a
    // game: it is not paused, so a click that went through would press it.
    void AddBoardPieces() {
        for (float x : {kOkX, kYesX, kNoX})
            for (float y : {kOkY, kQuestionY}) {
                auto* piece = Add(new CMyButtonEntity("piece", &recorder));
                piece->SetPosition(x, y);
                piece->SetHitSize(60, 40);
            }
    }
    // Game time runs in frames of kStep until `seconds` after the dialog came.
    void RunUntil(float seconds) {
        while (elapsed + kStep / 2 < seconds) {
            Frame(-100, -100, {}, kStep);
            elapsed += kStep;
        }
    }
    // A click or a key press, each in one frame of kStep and its release in
    // the next.
    void Press(float x, float y, int key) {
        const int code = key ? key : HGEK_LBUTTON;
        Frame(x, y, {{code, true}}, kStep);
        Frame(x, y, {{code, false}}, kStep);
        elapsed += 2 * kStep;
    }
    float elapsed = 0;
    Recorder recorder;
};

TEST_F(DialogInputHoldTest, ADialogTakesNoClickOrKeyInItsFirstHalfSecond) {
    struct Case {
        const char* what;
        std::function<CScreenEntity*(Recorder*)> open;
        float x, y;
        int key;
        const char* dialog;
        const char* answer;
    };
    const Case cases[] = {
        {"result window, OK clicked", [](Recorder* r) { return new CWinMiniGameScreen("WinScreen", r); }, kOkX, kOkY, 0,
         "WinScreen", "WinScreen yes"},
        {"result window, Enter", [](Recorder* r) { return new CWinMiniGameScreen("WinScreen", r); }, -100, -100,
         HGEK_ENTER, "WinScreen", "WinScreen yes"},
        {"question, YES clicked", [](Recorder* r) { return new CQuestionScreen("Q", r); }, kYesX, kQuestionY, 0,
         "Q", "Q yes"},
        {"question, NO clicked", [](Recorder* r) { return new CQuestionScreen("Q", r); }, kNoX, kQuestionY, 0, "Q",
         "Q no"},
        {"question, Escape", [](Recorder* r) { return new CQuestionScreen("Q", r); }, -100, -100, HGEK_ESCAPE, "Q",
         "Q no"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recorder.events.clear();
        AddBoardPieces();
        Frame(-100, -100);
        elapsed = 0;
        CScreenEntity* dialog = Add(c.open(&recorder));
        Frame(-100, -100, {}, 0.0f);  // it joins the manager

        RunUntil(0.2f);
        Press(c.x, c.y, c.key);
        EXPECT_TRUE(recorder.Only(c.dialog).empty()) << "answered too early";
        EXPECT_TRUE(recorder.Only("pressed piece").empty()) << "the click went through to the board";
        EXPECT_FALSE(dialog->closeWhenFaded);

        RunUntil(0.6f);
        Press(c.x, c.y, c.key);
        EXPECT_EQ(recorder.Only(c.dialog), Events{c.answer});
        EXPECT_TRUE(recorder.Only("pressed piece").empty());

        for (CEntity* e : Manager()->entities) e->Kill();
        Manager()->screens.clear();
        Frame(-100, -100);
    }
}

}  // namespace
}  // namespace gui_test
