#include "FrontendTestSupport.h"

#include "framework/gui/CQuestionScreen.h"
#include "frontend/CQuestionContScreen.h"

namespace frontend_test {
namespace {

class QuestionContTest : public FrontendTest {
protected:
    CQuestionContScreen* Open(int fadeFrames = 12) {
        dialog = Add(new CQuestionContScreen("CONT", &watcher), 15);
        watcher.screen = dialog;
        Frames(fadeFrames);
        return dialog;
    }
    CQuestionScreen* OpenDeleteQuestion() {
        Click(dialog->noButton);
        CQuestionScreen* question = nullptr;
        for (CQuestionScreen* q : Live<CQuestionScreen>())
            if (q->name == "DELETE_LAST_GAME" && !q->closeWhenFaded) question = q;
        Frames(12);
        return question;
    }
    bool Gone(CScreenEntity* s) const {
        for (CEntity* e : Manager()->screens)
            if (e == s) return false;
        return s->closeWhenFaded;
    }

    WatchingOpener watcher;
    CQuestionContScreen* dialog = nullptr;
};

TEST_F(QuestionContTest, YesAnswersBeforeClosing) {
    Open();
    EXPECT_TRUE(dialog->yesButton->hotKeys.empty());
    EXPECT_TRUE(dialog->noButton->hotKeys.empty());
    Click(dialog->yesButton);
    EXPECT_EQ(watcher.answers, (std::vector<std::string>{"CONT yes"}));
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
        Frame(-100, -100, {{HGEK_ESCAPE, true}});
        EXPECT_TRUE(Gone(dialog));
        Frame(-100, -100, {{HGEK_ESCAPE, false}});
        EXPECT_TRUE(watcher.answers.empty());
        Frames(20);
        EXPECT_TRUE(Live<CQuestionContScreen>().empty());
    }
}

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
