// The damaged-save message and the hint question of the hint driver, and the
// new-couple message.
#include "hud/IslandGameFixture.h"

#include "app/HintId.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CWindowEntity.h"
#include "framework/gui/CBestTextEntity.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "framework/gui/LookupText.h"
#include "hud/CNewPairHumanScreen.h"
#include "hud/CQuestionHintScreen.h"
#include "support/ButtonRows.h"

namespace hud_test {
namespace {

class MessageWindowsTest : public IslandGameTest {
protected:
    // The window's "WindowOptimal" picture.
    static const CSpriteEntity* Picture(const CWindowEntity* window) {
        // Looks at direct children only and returns the first sprite; null if there is none, which
        // callers must check.
        for (const CEntity* c : window->children)
            if (auto* s = dynamic_cast<const CSpriteEntity*>(c)) return s;
        return nullptr;
    }
};

// Both windows at (410, 290) with their pictures and buttons.
TEST_F(MessageWindowsTest, WindowsAndButtonsStandWhereTheTablesSay) {
    Player()->use_hint = false;
    auto* message = new CNewPairHumanScreen;
    Manager()->Add(message);
    // Ten frames of 0.1 s, so the window has settled before its position is read.
    Run(1.0f);
    EXPECT_FLOAT_EQ(message->window->GetAbsoluteX(), 410);
    EXPECT_FLOAT_EQ(message->window->GetAbsoluteY(), 290);
    const CSpriteEntity* picture = Picture(message->window);
    ASSERT_NE(picture, nullptr);
    EXPECT_FLOAT_EQ(picture->hscale, 0.5f);
    EXPECT_FLOAT_EQ(picture->vscale, 0.6f);
    // The button's centre is 80 below the window's point: 290 + 80 = 370. The click in the
    // new-couple test below uses the same spot, so the two must change together.
    ExpectButtonsAt({{"new couple's OK", message->okButton, 410, 370, 130, 60, 1, 1, 1, {}}});
    EXPECT_FLOAT_EQ(message->okButton->captionScale, 0.8f);
    // Closes this message first, so that the question is measured with no other window open.
    message->OnButtonPressed("OK");
    Run(1.0f);

    // Asked for directly, because the fixture clears the new-game flag and the question would not
    // come by itself.
    root->AskUseHints();
    Run(1.0f);
    auto* question = Find<CQuestionHintScreen>("USE_HINT");
    ASSERT_NE(question, nullptr);
    EXPECT_FLOAT_EQ(question->window->GetAbsoluteX(), 410);
    EXPECT_FLOAT_EQ(question->window->GetAbsoluteY(), 290);
    ASSERT_NE(question->windowSprite, nullptr);
    EXPECT_FLOAT_EQ(question->windowSprite->hscale, 0.55f);
    EXPECT_FLOAT_EQ(question->windowSprite->vscale, 0.63f);
    // The two stand 90 to either side of the window's x of 410 and 75 below its y of 290. The
    // clicks in the answer test rely on these places.
    ExpectButtonsAt({{"YES", question->yesButton, 320, 365, 130, 60, 1.05f, 1.05f, 10, {HGEK_ENTER}},
                     {"NO", question->noButton, 500, 365, 130, 60, 0.95f, 0.95f, 10, {HGEK_ESCAPE}}});
    EXPECT_EQ(question->yesButton->captionKey, "HELP");
    EXPECT_EQ(question->noButton->captionKey, "NO");
    question->OnButtonPressed("NO");
    Run(1.0f);
}

TEST_F(MessageWindowsTest, DamagedSaveMessageWaitsForTheFadeAndComesOnceBeforeTheQuestion) {
    // Both causes are set together, so the test shows which window comes first and that the other
    // one waits.
    world->loadFailed = true;
    world->newGame = true;
    // Just short of full alpha: neither window may open yet, although both flags are set.
    screen->SetAlpha(0.99f);
    screen->fadingIn = false;
    Frame(400, 300);
    EXPECT_EQ(Find<CWinMiniGameScreen>("SaveFileIsCorrupted"), nullptr);
    EXPECT_EQ(Find<CQuestionHintScreen>(), nullptr);

    screen->SetAlpha(1.0f);
    Frame(400, 300);
    auto* message = Find<CWinMiniGameScreen>("SaveFileIsCorrupted");
    ASSERT_NE(message, nullptr);
    EXPECT_FLOAT_EQ(message->layer, 43.0f);
    EXPECT_EQ(message->listener, nullptr);
    // Opening the message uses up the flag, which is why it comes only once.
    EXPECT_FALSE(world->loadFailed);
    EXPECT_EQ(Find<CQuestionHintScreen>(), nullptr);  // not in the same frame

    // The message pauses the island; the question follows once it is back.
    Run(0.5f);
    // Enter closes the message; the two seconds after it cover its fade and the island's return,
    // after which the question may open.
    Frame(400, 300, {{HGEK_ENTER, true}});
    Run(2.0f);
    EXPECT_EQ(Count<CWinMiniGameScreen>(), 0);
    auto* question = Find<CQuestionHintScreen>("USE_HINT");
    ASSERT_NE(question, nullptr);
    EXPECT_FLOAT_EQ(question->layer, 15.0f);
    EXPECT_EQ(question->textKey, "Q_USE_HINT");
    EXPECT_EQ(question->yesButton->captionKey, "HELP");
    // Asking the question clears this flag, so it is not asked again on a later frame.
    EXPECT_FALSE(world->newGame);
}

// A save that was damaged was kept aside; one that was not there at all has
// nothing to keep, and the window says so, naming where a link to nothing
// points.
TEST_F(MessageWindowsTest, FailedLoadMessageSaysWhetherTheSaveWasDamagedOrMissing) {
    // The missing flag picks the window. Both missing rows open the same window name and differ
    // only in the text key.
    const struct {
        const char* what;
        bool missing;
        const char* link;
        const char* window;
        const char* key;
    } cases[] = {
        {"damaged save", false, "", "SaveFileIsCorrupted", "M_SAVE_FILE_IS_CORRUPTED"},
        {"missing save", true, "", "SaveFileIsMissing", "M_SAVE_FILE_IS_MISSING"},
        {"a link to nothing", true, "/media/sync/1.xml", "SaveFileIsMissing", "M_SAVE_LINK_LEADS_NOWHERE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world->loadFailed = true;
        world->saveMissing = c.missing;
        world->missingSaveLink = c.link;
        // The island must be fully faded in before the message may open, so each row puts it in
        // that state itself.
        screen->SetAlpha(1.0f);
        screen->fadingIn = false;
        Frame(400, 300);
        auto* message = Find<CWinMiniGameScreen>(c.window);
        ASSERT_NE(message, nullptr);
        ASSERT_NE(message->text, nullptr);
        // The fixture's engine may have no string table: then the key shows.
        const char* said = LookupText(engine.get(), c.key);
        // Position 0 means the text begins with the message, so anything extra, such as the link,
        // has to follow it.
        EXPECT_EQ(message->text->text.find(said ? said : c.key), 0u) << message->text->text;
        EXPECT_NE(message->text->text.find(c.link), std::string::npos) << message->text->text;
        EXPECT_FALSE(world->loadFailed);
        // The message clears what it reported, so a later failure does not inherit the old
        // details.
        EXPECT_FALSE(world->saveMissing);
        EXPECT_EQ(world->missingSaveLink, "");
        Run(0.5f);
        Frame(400, 300, {{HGEK_ENTER, true}});
        // Lets the window fade out and the island come back before the next row sets its flags.
        Run(2.0f);
        EXPECT_EQ(Count<CWinMiniGameScreen>(), 0);
    }
}

TEST_F(MessageWindowsTest, HintQuestionAnswersOnceAndLeavesTheStackAtOnce) {
    // The key rows keep the mouse at (0, 0), away from both buttons, so only the key can answer.
    // The click rows point at the centres of NO and YES.
    const struct {
        const char* what;
        float mx, my;
        int key;
        bool answer;
    } cases[] = {
        {"Enter says yes", 0, 0, HGEK_ENTER, true},
        {"Escape says no", 0, 0, HGEK_ESCAPE, false},
        {"a click on NO", 500, 365, HGEK_LBUTTON, false},
        {"a click on YES", 320, 365, HGEK_LBUTTON, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts at the opposite of the expected answer, so the check below passes only if the
        // answer really wrote the setting.
        Player()->use_hint = !c.answer;
        root->AskUseHints();
        Run(1.0f);
        auto* question = Find<CQuestionHintScreen>("USE_HINT");
        ASSERT_NE(question, nullptr);
        Frame(c.mx, c.my, {{c.key, true}});
        EXPECT_EQ(Player()->use_hint, c.answer);
        // Off the stack in the very frame of the answer, although the question itself still exists
        // while it fades.
        EXPECT_FALSE(OnStack(question));
        Frame(c.mx, c.my, {{c.key, false}});
        // Turned round again to expose a second answer: after Enter gave true it is now false, and
        // must still be false once both keys are pressed during the fade.
        Player()->use_hint = !c.answer;
        Frame(c.mx, c.my, {{HGEK_ENTER, true}, {HGEK_ESCAPE, true}});  // while it fades out
        EXPECT_EQ(Player()->use_hint, !c.answer);
        Run(1.0f);
        EXPECT_EQ(Count<CQuestionHintScreen>(), 0);
    }
}

TEST_F(MessageWindowsTest, NewCoupleMessageClosesOnItsOkOnlyAndMayQueueTheFoodHint) {
    // Closing appends the food hint only while the basket hint is pending, and without looking for
    // duplicates: two entries become three, the last one repeated. With the basket hint gone the
    // list stays as it was.
    const struct {
        const char* what;
        std::vector<int> pending;
        std::vector<int> after;
    } cases[] = {
        {"basket hint pending", {HINT_FAST_BASKET, HINT_FAST_EAT_PANEL},
         {HINT_FAST_BASKET, HINT_FAST_EAT_PANEL, HINT_FAST_EAT_PANEL}},
        {"basket hint done", {HINT_FAST_EAT_PANEL}, {HINT_FAST_EAT_PANEL}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world->pendingHints = c.pending;
        // Without hints in use the island's chain leaves the queued hints pending.
        Player()->use_hint = false;
        auto* message = new CNewPairHumanScreen;
        Manager()->Add(message);
        EXPECT_FLOAT_EQ(message->layer, 39.0f);
        // Adding the message is enough to put it on the stack; no frame has run yet.
        EXPECT_TRUE(OnStack(message));
        Run(1.0f);
        // Enter must do nothing here, unlike in the hint question, where it answers yes.
        Frame(400, 300, {{HGEK_ENTER, true}});
        Run(1.0f);
        EXPECT_FALSE(message->closeWhenFaded);
        // A press under another button's name is ignored; only OK starts the closing.
        message->OnButtonPressed("Other");
        EXPECT_FALSE(message->closeWhenFaded);
        // A real click on the OK button, with press and release in separate frames.
        Frame(410, 370, {{HGEK_LBUTTON, true}});
        Frame(410, 370, {{HGEK_LBUTTON, false}});
        EXPECT_TRUE(message->closeWhenFaded);
        EXPECT_TRUE(OnStack(message));  // leaves the stack only when deleted
        Run(1.0f);
        EXPECT_EQ(Count<CNewPairHumanScreen>(), 0);
        // Compared only after the message is gone, and in order, so a hint queued at the wrong end
        // would fail too.
        EXPECT_EQ(world->pendingHints, c.after);
    }
}

}  // namespace
}  // namespace hud_test
