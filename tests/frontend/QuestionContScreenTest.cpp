/*
 * Exercises the question whether to continue a saved game. Yes answers the opener straight away,
 * while No first opens a second question about deleting the save, and only a yes to that one sends
 * "no" to the opener. Escape closes everything without an answer. The watching opener also notes
 * whether the dialog was already closing when it answered, which is how the order of the two is
 * tested.
 */
#include "FrontendTestSupport.h"

#include "framework/entity/CSpriteEntity.h"
#include "framework/gui/CQuestionScreen.h"
#include "framework/gui/CWindowEntity.h"
#include "frontend/CQuestionContScreen.h"

namespace frontend_test {
namespace {

class QuestionContTest : public FrontendTest {
protected:
    // Fewer frames than the default leave the dialog still fading in, which the Escape test needs.
    CQuestionContScreen* Open(int fadeFrames = 12) {
        dialog = Add(new CQuestionContScreen("CONT", &watcher), 15);
        // The watcher needs the dialog's address before any answer arrives, as it looks at the
        // dialog at that moment.
        watcher.screen = dialog;
        Frames(fadeFrames);
        return dialog;
    }
    // Returns null if the click opened nothing. Questions that are closing are passed over,
    // because one refused earlier may still be fading out when this is called again.
    CQuestionScreen* OpenDeleteQuestion() {
        Click(dialog->noButton);
        CQuestionScreen* question = nullptr;
        for (CQuestionScreen* q : Live<CQuestionScreen>())
            if (q->name == "DELETE_LAST_GAME" && !q->closeWhenFaded) question = q;
        Frames(12);
        return question;
    }
    // Asks for both: the manager no longer lists the screen, and the screen is marked to close.
    // The mark is read from the screen itself, so call this before its fade-out has ended and it
    // is destroyed.
    bool Gone(CScreenEntity* s) const {
        for (CEntity* e : Manager()->screens)
            if (e == s) return false;
        return s->closeWhenFaded;
    }

    WatchingOpener watcher;
    CQuestionContScreen* dialog = nullptr;
};

TEST_F(QuestionContTest, ControlsStandAsLaidOut) {
    Open();
    EXPECT_FLOAT_EQ(dialog->window->GetAbsoluteX(), 410.0f);
    EXPECT_FLOAT_EQ(dialog->window->GetAbsoluteY(), 290.0f);
    EXPECT_FLOAT_EQ(dialog->window->order, -1.0f);
    EXPECT_FLOAT_EQ(dialog->picture->order, -0.1f);
    EXPECT_FLOAT_EQ(dialog->picture->GetScaleX(), 0.6f);
    EXPECT_FLOAT_EQ(dialog->picture->GetScaleY(), 0.7f);
    // The buttons stand 100 to either side of the window's middle at 410, which gives 310 and 510.
    const struct {
        CMyButtonEntity* button;
        const char* buttonName;
        DWORD tint;
        float x;
    } cases[] = {
        {dialog->yesButton, "YES", 0xFFB0DE18, 310},
        {dialog->noButton, "NO", 0xFFFF7200, 510},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.buttonName);
        EXPECT_EQ(c.button->name, c.buttonName);
        EXPECT_EQ(c.button->captionKey, c.buttonName);
        EXPECT_EQ(c.button->colour, c.tint);
        EXPECT_FLOAT_EQ(c.button->GetAbsoluteX(), c.x);
        EXPECT_FLOAT_EQ(c.button->GetAbsoluteY(), 380.0f);
        EXPECT_FLOAT_EQ(c.button->order, 10.0f);
        EXPECT_FLOAT_EQ(c.button->hitRect.x2 - c.button->hitRect.x1, 130.0f);
        EXPECT_FLOAT_EQ(c.button->hitRect.y2 - c.button->hitRect.y1, 60.0f);
        // Without hot keys, neither Enter nor Escape can press a button here by accident.
        EXPECT_TRUE(c.button->hotKeys.empty());
    }
}

// The dialog stays visible behind the second question, but its buttons are paused.
TEST_F(QuestionContTest, StaysShownUnderTheDeleteQuestion) {
    Open();
    CQuestionScreen* question = OpenDeleteQuestion();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_TRUE(dialog->visible);
    EXPECT_TRUE(dialog->yesButton->IsPaused());
}

TEST_F(QuestionContTest, YesAnswersBeforeClosing) {
    Open();
    EXPECT_TRUE(dialog->yesButton->hotKeys.empty());
    EXPECT_TRUE(dialog->noButton->hotKeys.empty());
    Click(dialog->yesButton);
    EXPECT_EQ(watcher.answers, (std::vector<std::string>{"CONT yes"}));
    // False means that the dialog had not begun to close when it answered, so the opener can still
    // rely on it being open.
    EXPECT_EQ(watcher.closingAtAnswer, (std::vector<bool>{false}));
    EXPECT_TRUE(Gone(dialog));
}

TEST_F(QuestionContTest, NoAsksToDeleteTheSavedGame) {
    Open();
    CQuestionScreen* question = OpenDeleteQuestion();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->textKey, "Q_DELETE_LAST_GAME");
    EXPECT_FLOAT_EQ(question->GetAbsoluteLayer(), 16.0f);
    EXPECT_EQ(Top(), question);

    // No to the delete question: back to the continue question, nothing said.
    Click(question->noButton);
    EXPECT_EQ(Top(), dialog);
    EXPECT_FALSE(dialog->closeWhenFaded);
    EXPECT_TRUE(watcher.answers.empty());

    // Yes: the opener hears "do not continue" once.
    question = OpenDeleteQuestion();
    // Enter works here because it belongs to the delete question; the dialog's own buttons have no
    // keys.
    Key(HGEK_ENTER);
    EXPECT_EQ(watcher.answers, (std::vector<std::string>{"CONT no"}));
    EXPECT_TRUE(Gone(dialog));
    EXPECT_TRUE(Gone(question));
    Frames(20);
    EXPECT_EQ(watcher.answers.size(), 1u);
    EXPECT_TRUE(Live<CQuestionContScreen>().empty());
}

TEST_F(QuestionContTest, EscapeClosesWithoutAnswer) {
    for (int fadeFrames : {1, 3, 12}) {  // 1: its first update is the Esc frame
        SCOPED_TRACE(fadeFrames);
        Open(fadeFrames);
        // The mouse is kept far outside the window, so only the key can have an effect.
        Frame(-100, -100, {{HGEK_ESCAPE, true}});
        EXPECT_TRUE(Gone(dialog));
        Frame(-100, -100, {{HGEK_ESCAPE, false}});
        EXPECT_TRUE(watcher.answers.empty());
        Frames(20);
        EXPECT_TRUE(Live<CQuestionContScreen>().empty());
    }
}

// A single press must go through both screens: the upper one may not swallow it, and the manager's
// list has to be empty after this one frame.
TEST_F(QuestionContTest, EscapeWithTheDeleteQuestionOpenClosesBothInOneFrame) {
    Open();
    CQuestionScreen* question = OpenDeleteQuestion();
    ASSERT_NE(question, nullptr);
    Frame(-100, -100, {{HGEK_ESCAPE, true}});
    EXPECT_TRUE(Gone(question));
    EXPECT_TRUE(Gone(dialog));
    EXPECT_TRUE(Manager()->screens.empty());
    EXPECT_TRUE(watcher.answers.empty());
}

}  // namespace
}  // namespace frontend_test
