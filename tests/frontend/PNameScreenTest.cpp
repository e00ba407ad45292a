/*
 * Drives the screen on which a player types a name and dresses a man or a woman, using simulated
 * frames, keys and clicks. The fixture's Open adds the screen with the shared opener and runs it
 * until it has faded in; the tests then read the screen's own fields, the profile store, the
 * opener's recorded answers and the music. The store must be filled before Open wherever it
 * matters, because the screen looks at it while it is being built. Table tests build a new screen
 * for each row and kill, remove and flush it at the end, so no row inherits another's name or
 * look.
 */
#include "FrontendTestSupport.h"

#include "app/SAppearance.h"
#include "framework/engine/CStringManager.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/gui/CBodyRotatedEntity.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeRect.h"
#include "frontend/CPNameScreen.h"
#include "tribe/CSymbolEntity.h"

#include <functional>

namespace frontend_test {
namespace {

class PNameScreenTest : public FrontendTest {
protected:
    // The screen over nothing, faded in.
    CPNameScreen* Open() {
        // Passing the opener lets the tests check what the screen answers, and that it stays
        // silent on a cancel or a refusal.
        screen = Add(new CPNameScreen("NP", &opener), 15);
        Frames(12);
        return screen;
    }
    // For ASCII text only: a plain char beyond 127 may be negative. The burst test casts to
    // unsigned char for that reason, and the table of typed codes holds ints.
    void TypeText(const std::string& text) {
        for (char c : text) Type(c);
    }
    void Press(CMyButtonEntity* button, int times = 1) {
        for (int i = 0; i < times; ++i) Click(button);
    }
    // The arrows are stored in pairs, left before right, with parts counted from 1: hair, dress,
    // body colour, face. The right face arrow is (4 - 1) * 2 + 1 = index 7, the left hair arrow
    // index 0. Valid only after Open, since it reads the current screen.
    CMyButtonEntity* Arrow(bool man, char side, int part) const {
        return (man ? screen->manArrows : screen->womanArrows)[static_cast<size_t>((part - 1) * 2 + (side == 'R'))];
    }
    // Looks at the body layer alone and counts a figure without a body or animation as not
    // playing. It tells whether the animation is running now, whereas IsAnimating is checked
    // separately for the figure as a whole.
    static bool Playing(const CBodyRotatedEntity* figure) {
        return figure->body && figure->body->animation && figure->body->animation->IsPlaying();
    }

    // Set by each Open and not reset when a screen goes, so it must not be read once the fade-out
    // has ended.
    CPNameScreen* screen = nullptr;
};

// The filter and the limit of nine work on each character as it arrives, not on the finished text.
// In the "room again" row nine digits fill the name, the backspace leaves eight, and Z then fits
// as the ninth: 12345678Z.
TEST_F(PNameScreenTest, NameEntryKeepsLettersAndDigitsUpToNine) {
    const struct {
        const char* what;
        // Ints keep codes such as 0xE9 positive whether or not char is signed.
        std::vector<int> typed;
        const char* name;
    } cases[] = {
        {"letters and digits as typed", {'u', 'G', 'o', '7'}, "uGo7"},
        {"space and punctuation ignored", {'a', ' ', 'b', '!', '-', '_', '.'}, "ab"},
        {"Enter and Escape characters ignored", {13, 27, 'x'}, "x"},
        {"backspace on an empty name", {8, 8, 'k'}, "k"},
        {"backspace drops the last", {'a', 'b', 'c', 8}, "ab"},
        {"tenth character ignored", {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0', 'Z'}, "123456789"},
        {"room again after a backspace", {'1', '2', '3', '4', '5', '6', '7', '8', '9', 8, 'Z'}, "12345678Z"},
        {"all gone", {'a', 8}, ""},
        {"characters beyond ASCII ignored", {0xE9, 0xFC}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        for (int ch : c.typed) Type(ch);
        EXPECT_EQ(screen->playerName, c.name);
        // OK must follow the name in both directions: in the "all gone" row it is switched off
        // again after the only letter is deleted.
        EXPECT_EQ(Active(screen->okButton), !std::string(c.name).empty());
        screen->Kill();
        Manager()->RemoveScreen(screen);
        Frame();
    }
}

// Everything typed within one frame arrives whole and in order, and Enter or
// a click on OK in that frame confirms exactly what was typed before it.
// Enter and Backspace come as keys, the rest as typed characters.
TEST_F(PNameScreenTest, BurstsTypedWithinOneFrameArriveWhole) {
    // 35 pairs of a letter and a Backspace make 70 events, and "ok" brings them to 72 in one
    // frame. Each pair cancels itself, so the name is empty when "ok" arrives; a queue that
    // dropped its tail would lose those last letters.
    std::string floodThenOk;
    for (int i = 0; i < 35; ++i) floodThenOk += "q\b";
    floodThenOk += "ok";
    const struct {
        const char* what;
        const char* before;  // typed in earlier frames
        std::string burst;
        bool clickOk;  // a click on OK ends the burst's frame
        const char* name;
        const char* created;  // "" when nothing is made
    } cases[] = {
        {"nine and Enter on an empty name", "", "abcdefghi\r", false, "abcdefghi", "ABCDEFGHI"},
        {"nine and Enter once OK is active", "z", "\babcdefghi\r", false, "abcdefghi", "ABCDEFGHI"},
        {"a click on OK after typing", "z", "\bkai", true, "kai", "KAI"},
        {"Enter confirms only what came before it", "", "lo\rut", false, "lo", "LO"},
        {"Enter on an empty name does nothing", "", "\rab", false, "ab", ""},
        {"Backspace inside the burst", "", "ab\bc1", false, "ac1", ""},
        {"characters outside the filter", "", "a -\xE9_b.", false, "ab", ""},
        {"more than nine", "", "abcdefghijkl", false, "abcdefghi", ""},
        {"more than 32 in one frame", "", floodThenOk, false, "ok", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The first two rows both create ABCDEFGHI, so without clearing the store the second would
        // be refused as a duplicate.
        GetGameData()->ClearProfiles();
        Open();
        TypeText(c.before);
        // This frame separates the earlier text from the burst, so the rows that begin with "z"
        // start with OK already active.
        Frame();
        // No frame runs inside this loop, so the whole burst waits in the input queue for the
        // single Frame below. Enter and Backspace are pushed as key presses and are held until the
        // releases further down.
        for (char ch : c.burst) {
            if (ch == '\r')
                hge_test::PushKey(HGEK_ENTER, true);
            else if (ch == '\b')
                hge_test::PushKey(HGEK_BACKSPACE, true);
            else
                hge_test::PushChar(static_cast<unsigned char>(ch));
        }
        // The mouse press is queued after the typed text and aimed at the middle of OK's hit box,
        // so the screen has to take in the text before it acts on the click.
        if (c.clickOk) {
            hge_test::PushKey(HGEK_LBUTTON, true);
            Frame((screen->okButton->hitRect.x1 + screen->okButton->hitRect.x2) / 2,
                  (screen->okButton->hitRect.y1 + screen->okButton->hitRect.y2) / 2);
        } else {
            Frame();
        }
        // Releases all three keys whichever the row used, so that none is still held when the next
        // row starts.
        for (int key : {HGEK_ENTER, HGEK_BACKSPACE, HGEK_LBUTTON}) hge_test::PushKey(key, false);
        Frame();

        EXPECT_EQ(screen->playerName, c.name);
        EXPECT_EQ(CurrentName(), c.created);
        // The screen must close exactly in the rows that create a profile; an Enter on an empty
        // name leaves it open and typing goes on.
        EXPECT_EQ(screen->closeWhenFaded, *c.created != '\0');
        screen->Kill();
        Manager()->RemoveScreen(screen);
        // What followed an Enter is still queued: not for the next case.
        while (engine->hge->Input_TakeChar() != 0) {
        }
        Frame();
    }
}

// Tries both ways of confirming, the hot key and a click on the button. Neither may store a
// profile, answer the opener or close the screen.
TEST_F(PNameScreenTest, EmptyNameCannotBeCreated) {
    Open();
    EXPECT_FALSE(Active(screen->okButton));
    Key(HGEK_ENTER);
    Click(screen->okButton);
    EXPECT_FALSE(GetGameData()->HasProfiles());
    EXPECT_TRUE(opener.answers.empty());
    EXPECT_EQ(Top(), screen);
}

TEST_F(PNameScreenTest, CreationStoresUpperCaseSelectsAnswersOnceAndReadsTheIni) {
    AddProfiles({"OTHER"}, "OTHER");
    Open();
    Press(Arrow(true, 'L', 4));  // face 1
    TypeText("ugo7");
    Key(HGEK_ENTER);

    EXPECT_EQ(ProfileNames(), (std::vector<std::string>{"OTHER", "UGO7"}));
    EXPECT_EQ(CurrentName(), "UGO7");
    // A successful creation is reported as "no", with the screen's name in front; the players
    // screen reports a chosen profile as "yes". Code that listens must not take "no" here for a
    // cancel, which sends nothing at all.
    EXPECT_EQ(opener.answers, (std::vector<std::string>{"NP no"}));
    EXPECT_EQ(screen->playerName, "ugo7");  // the slots keep the letters as typed
    EXPECT_TRUE(screen->closeWhenFaded);
    // The screen gives up the top place at once, although it stays alive until its fade-out is
    // over.
    EXPECT_NE(Top(), screen);

    const SPlayerProfile* p = GetGameData()->GetCurrentPlayer();
    EXPECT_TRUE(p->Interface.sex);
    EXPECT_EQ(p->Interface.face, 1);
    // These option values are set nowhere in this test, so they depend on the settings the test
    // environment starts with; change the two together.
    EXPECT_FLOAT_EQ(p->options.SoundVolume, 0.5f);
    EXPECT_FLOAT_EQ(p->options.MusicVolume, 0.25f);
    EXPECT_EQ(p->options.Windowed, 1);
    EXPECT_EQ(p->options.SysCursor, 0);

    // Twenty frames outlast the fade-out, which shows that the screen is really destroyed and that
    // nothing on the way out answers a second time.
    Frames(20);
    EXPECT_TRUE(Live<CPNameScreen>().empty());
    EXPECT_EQ(opener.answers.size(), 1u);
}

// Covers both reasons for a refusal. "Ugo7" collides because names are stored in upper case, and a
// seventh profile is refused whatever its name. The player must be able to correct the entry, so
// nothing already typed or chosen may be lost.
TEST_F(PNameScreenTest, RefusedNameKeepsNameAndLookAndStillTakesCharacters) {
    const struct {
        const char* what;
        std::vector<const char*> stored;
        const char* typed;
    } cases[] = {
        {"name differing only in case", {"UGO7"}, "Ugo7"},
        {"six profiles", {"A", "B", "C", "D", "E", "F"}, "new"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GetGameData()->ClearProfiles();
        // Stops the test if the store is not filled as the row says, since the creation below
        // would then not be refused.
        for (const char* n : c.stored) ASSERT_TRUE(GetGameData()->CreateProfile(n, SAppearance()));
        opener.answers.clear();
        Open();
        Press(Arrow(true, 'R', 4));  // face 6
        TypeText(c.typed);
        Key(HGEK_ENTER);

        auto* message = Find<CWinMiniGameScreen>("exist_user");
        ASSERT_NE(message, nullptr);
        EXPECT_FLOAT_EQ(message->GetAbsoluteLayer(), 46.0f);
        EXPECT_EQ(Top(), message);
        EXPECT_EQ(GetGameData()->GetProfileCount(), c.stored.size());
        EXPECT_TRUE(opener.answers.empty());
        EXPECT_EQ(screen->playerName, c.typed);
        // Face 6 differs from the starting face 0, so a look reset by the refusal would be
        // noticed.
        EXPECT_EQ(screen->manAppearance->face, 6);
        EXPECT_FALSE(Active(screen->okButton));  // the window is paused under the message

        // Typing reaches the name even while the message covers the screen and OK is inactive:
        // "new" becomes "new9".
        Type('9');
        EXPECT_EQ(screen->playerName, std::string(c.typed) + "9");
        Frames(10);  // past the message's first half second
        Key(HGEK_ENTER);  // the message's OK
        Frames(12);
        EXPECT_EQ(Top(), screen);
        EXPECT_TRUE(Active(screen->okButton));
        screen->Kill();
        Manager()->RemoveScreen(screen);
        Frame();
    }
}

// Left arrows step forward and right arrows step back, wrapping at both ends. Faces count from 0,
// so seven presses take the man through 1 to 6 and back to 0. Dress and hair count from 1, so
// three presses on the dress go 2, 3, 1. A list with one body colour wraps onto itself.
TEST_F(PNameScreenTest, ArrowsStepTheChosenSexAndWrap) {
    const struct {
        const char* what;
        bool man;
        char side;
        int part;
        int presses;
        int face;
        int dress;
        int hair;
        uint32_t body;
    } cases[] = {
        {"man face back from 0", true, 'R', 4, 1, 6, 1, 1, 0xFFA0A0A0},
        {"man face forward wraps 6 to 0", true, 'L', 4, 7, 0, 1, 1, 0xFFA0A0A0},
        {"woman face back from 0", false, 'R', 4, 1, 11, 1, 1, 0xFFC0C0C0},
        {"woman face forward wraps 11 to 0", false, 'L', 4, 12, 0, 1, 1, 0xFFC0C0C0},
        {"dress forward from the last gives the first", true, 'L', 2, 3, 0, 1, 1, 0xFFA0A0A0},
        {"dress back from the first gives the last", true, 'R', 2, 1, 0, 3, 1, 0xFFA0A0A0},
        {"hair forward", true, 'L', 1, 1, 0, 1, 2, 0xFFA0A0A0},
        {"hair back wraps", false, 'R', 1, 1, 0, 1, 3, 0xFFC0C0C0},
        {"body colour forward", true, 'L', 3, 1, 0, 1, 1, 0xFFB0B0B0},
        {"single body colour stays", false, 'R', 3, 2, 0, 1, 1, 0xFFC0C0C0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        // A new screen starts with the man chosen, so only the woman's rows need this click; her
        // arrows do not react before it.
        if (!c.man) Click(screen->womanFigure);
        ASSERT_EQ(screen->sex, c.man);
        Press(Arrow(c.man, c.side, c.part), c.presses);
        const SAppearance& look = c.man ? *screen->manAppearance : *screen->womanAppearance;
        EXPECT_EQ(look.face, c.face);
        EXPECT_EQ(look.dress.type, c.dress);
        EXPECT_EQ(look.hair.type, c.hair);
        EXPECT_EQ(look.ColorBody, c.body);
        // The portrait shows the new look.
        ASSERT_NE(screen->portrait, nullptr);
        EXPECT_EQ(screen->portrait->appearance->face, c.face);
        EXPECT_EQ(screen->portrait->appearance->hair.type, c.hair);
        screen->Kill();
        Manager()->RemoveScreen(screen);
        Frame();
    }
}

// The dress arrows step through types 1 to 3, so type 9 has no place from which to step, and the
// arrow leaves it alone instead of jumping to some valid dress.
TEST_F(PNameScreenTest, ItemNotInTheCatalogueStaysAndOtherSexArrowsAreInert) {
    Open();
    screen->manAppearance->dress.type = 9;
    Press(Arrow(true, 'L', 2));
    EXPECT_EQ(screen->manAppearance->dress.type, 9);

    // The arrows of the sex not chosen are neither drawn nor updated, so a click on their place
    // goes nowhere and the woman keeps her starting look of face 0, dress 1 and hair 1.
    for (CMyButtonEntity* arrow : screen->womanArrows) {
        EXPECT_FALSE(arrow->visible);
        EXPECT_FALSE(arrow->inRenderList);
        EXPECT_FALSE(arrow->updatable);
        Click(arrow);
    }
    EXPECT_EQ(screen->womanAppearance->face, 0);
    EXPECT_EQ(screen->womanAppearance->dress.type, 1);
    EXPECT_EQ(screen->womanAppearance->hair.type, 1);
}

// One long sequence in which each step builds on the one before: the man turns, the woman is
// chosen, he finishes, she is stopped, then resumed. Moving a step changes what the later ones
// mean.
TEST_F(PNameScreenTest, FigureClicksSwitchSexAndPlayButtons) {
    Open();
    EXPECT_TRUE(screen->sex);
    // The caption names what a press would do, so STOP goes with a turning figure and PLAY with a
    // still one.
    EXPECT_EQ(screen->manPlayButton->captionKey, "STOP");
    EXPECT_EQ(screen->womanPlayButton->captionKey, "PLAY");
    EXPECT_TRUE(screen->womanPlayButton->hidden);
    EXPECT_TRUE(screen->manFigure->IsAnimating());
    EXPECT_FALSE(screen->womanFigure->IsAnimating());

    Click(screen->womanFigure);
    EXPECT_FALSE(screen->sex);
    // The man's caption stays STOP although his button is now hidden, because he is still
    // completing his turn.
    EXPECT_EQ(screen->manPlayButton->captionKey, "STOP");
    EXPECT_EQ(screen->womanPlayButton->captionKey, "STOP");
    EXPECT_TRUE(Active(screen->womanPlayButton));
    EXPECT_FALSE(screen->womanPlayButton->hidden);
    EXPECT_FALSE(Active(screen->manPlayButton));
    EXPECT_TRUE(screen->manPlayButton->hidden);
    for (CMyButtonEntity* arrow : screen->womanArrows) EXPECT_TRUE(arrow->visible && arrow->updatable);
    for (CMyButtonEntity* arrow : screen->manArrows) EXPECT_FALSE(arrow->visible || arrow->updatable);
    EXPECT_FALSE(screen->portrait->appearance->sex);
    // A count of one shows that switching sex leaves no second symbol entity behind.
    EXPECT_EQ(Live<CSymbolEntity>().size(), 1u);

    // One turn is 4 frames at 10 per second: the man ends his, the woman turns on.
    Frames(30);
    EXPECT_FALSE(Playing(screen->manFigure));
    EXPECT_TRUE(Playing(screen->womanFigure));

    // The chosen figure acts as its play button: it stops and freezes.
    Click(screen->womanFigure);
    EXPECT_EQ(screen->womanPlayButton->captionKey, "PLAY");
    EXPECT_FALSE(screen->womanFigure->IsAnimating());
    const int frozen = screen->womanFigure->GetFrame();
    Frames(7);
    EXPECT_EQ(screen->womanFigure->GetFrame(), frozen);
    // Also when it was stopped just as its turn ended.
    for (CAnimEntity* layer : {screen->womanFigure->body, screen->womanFigure->face})
        layer->animation->Stop();
    Frames(3);
    EXPECT_EQ(screen->womanFigure->GetFrame(), frozen);
    // Undoes the imitation, so that the click on the play button below continues from the frozen
    // frame.
    for (CAnimEntity* layer : {screen->womanFigure->body, screen->womanFigure->face})
        layer->animation->Resume();

    Click(screen->womanPlayButton);
    EXPECT_EQ(screen->womanPlayButton->captionKey, "STOP");
    EXPECT_TRUE(screen->womanFigure->IsAnimating());
    // Resumes where it stood (the release frame may step it once).
    EXPECT_GE(screen->womanFigure->GetFrame(), frozen);
    EXPECT_LE(screen->womanFigure->GetFrame(), frozen + 1);
}

// Every control where the window at (400, 300) puts it: its hit box's
// middle and size on the screen, its hot keys; the portrait under the name.
TEST_F(PNameScreenTest, ControlsStandAsLaidOut) {
    // Without a stored profile the screen has no cancel button to measure. Its presence also moves
    // OK 60 to the left, from the window's 400 to 340.
    AddProfiles({"ANA"}, "ANA");
    Open();
    ExpectControlsAt({
        {"OK", screen->okButton, 340, 500, 110, 50, {HGEK_ENTER}},
        {"cancel", screen->cancelButton, 460, 500, 110, 50, {}},
        {"man's play", screen->manPlayButton, 180, 505, 90, 40, {}},
        {"man's hair forward", screen->manArrows[0], 118, 190, 21, 30, {}},
        {"man's hair back", screen->manArrows[1], 248, 190, 21, 30, {}},
        {"man's face back", screen->manArrows[7], 248, 220, 21, 30, {}},
    });
    ASSERT_NE(screen->portrait, nullptr);
    EXPECT_FLOAT_EQ(screen->portrait->GetAbsoluteX(), 400.0f);
    EXPECT_FLOAT_EQ(screen->portrait->GetAbsoluteY(), 400.0f);
    EXPECT_FLOAT_EQ(screen->womanPlayButton->GetAbsoluteX(), 630.0f);
    EXPECT_FLOAT_EQ(screen->womanPlayButton->GetAbsoluteY(), 505.0f);
}

// The screen decides on these while it is built. With an empty store there is nothing to go back
// to, so there is no cancel button, OK stands in the middle at 0 and the music is not started.
TEST_F(PNameScreenTest, CancelAndMusicFollowTheStoreAtConstruction) {
    const struct {
        bool withProfile;
        bool cancel;
        float okX;
        bool music;
    } cases[] = {{false, false, 0.0f, false}, {true, true, -60.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.withProfile);
        GetGameData()->ClearProfiles();
        if (c.withProfile) AddProfiles({"ANA"}, "ANA");
        Open();
        EXPECT_EQ(screen->cancelButton != nullptr, c.cancel);
        EXPECT_FLOAT_EQ(screen->okButton->x, c.okX);
        EXPECT_EQ(engine->audio->GetCurrentMusic() == engine->audio->GetMusic("Music2"), c.music);
        const CMusicTrack* music = engine->audio->GetMusic("Music2");
        // A track that is fading out may still count as playing, so both conditions are needed to
        // say that the music is really on.
        EXPECT_EQ(music->IsPlaying() && !music->IsFadingOut(), c.music);
        screen->Kill();
        Manager()->RemoveScreen(screen);
        Frame();
    }

    // A profile made after the screen was built brings no cancel button.
    GetGameData()->ClearProfiles();
    Open();
    AddProfiles({"LATE"});
    // Gives the screen an update in which it could notice the late profile; its layout must stay
    // as built.
    Frame();
    EXPECT_EQ(screen->cancelButton, nullptr);
    EXPECT_FLOAT_EQ(screen->okButton->x, 0.0f);
}

// The half-typed name is dropped: the store still holds only ANA, and the opener is not told
// anything.
TEST_F(PNameScreenTest, CancelClosesWithoutAnswer) {
    AddProfiles({"ANA"}, "ANA");
    Open();
    TypeText("bob");
    Click(screen->cancelButton);
    EXPECT_TRUE(screen->closeWhenFaded);
    EXPECT_NE(Top(), screen);
    EXPECT_TRUE(opener.answers.empty());
    EXPECT_EQ(ProfileNames(), (std::vector<std::string>{"ANA"}));
}

}  // namespace
}  // namespace frontend_test
