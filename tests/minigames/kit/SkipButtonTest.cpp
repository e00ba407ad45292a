/*
 * Checks the skip button of the one-level games and the ways such a game ends. With a CPlayScreen
 * as play root the button reads SKIP, charges for about 82 s of game time, pulses for 3 s and only
 * then lets Escape raise the question whose "yes" leads back to the island. Without a root it
 * reads EXIT, is ready at once and leaves without asking. A solved game instead goes through its
 * level-complete timer to the win window, which pays experience only when there is a play root.
 * The root therefore has to exist before the game is opened.
 */
#include "KitTestSupport.h"
#include "support/HeadlessHge.h"

#include "app/ObjectType.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CTimer.h"
#include "framework/gui/CBestTextEntity.h"
#include "framework/gui/CQuestionScreen.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "framework/hge/hgeSprite.h"
#include "minigames/animals/CAnimalsScreen.h"
#include "minigames/compare/CCompareScreen.h"
#include "minigames/kit/COneLevelScreen.h"
#include "minigames/kit/CSkipButtonEntity.h"
#include "minigames/tails/CTailsScreen.h"
#include "world/CPlayScreen.h"

#include <functional>

namespace kit_test {
namespace {

// The strip is drawn in this colour while charging, but the button's own colour becomes this only
// once it is ready, so the tests use it as the sign of readiness.
constexpr DWORD kReady = 0xFF00FFE5;

// A one-level game as the later games build it: the id, a background, a
// level-complete timer when solved.
class TestGame : public COneLevelScreen {
public:
    TestGame() : COneLevelScreen(MAGIC_PLACE_ANIMALS) { SetBackground("WindowOptimal"); }
    void Update(float dt) override { COneLevelScreen::Update(dt); }
    void Solve(float pause) {
        // A solved game can no longer be skipped, so the button goes first, before the pause that
        // leads to the win window.
        DisableSkipButton();
        // The screen acts on a timer message only if this member is set and the id, here 1, is the
        // timer's own, so it must be stored here and not just added to the manager.
        levelCompleteTimer = new CTimer(1, this);
        levelCompleteTimer->AttachTo(this);
        levelCompleteTimer->playMode = 0;
        levelCompleteTimer->AddEvent(101, pause);
        levelCompleteTimer->Resume();
        engine->entityManager->Add(levelCompleteTimer);
    }
};

class SkipButtonTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        // The games read and write the current player's progress, so a profile must be selected
        // before one is opened.
        AddProfiles({"ann"}, "ann");
    }
    void TearDown() override {
        // The play root goes while the engine still stands. It is null in tests that made none or
        // have deleted their own, and deleting null does nothing.
        delete root;
        KitTest::TearDown();
    }
    void WithPlayRoot() { root = new CPlayScreen; }
    TestGame* Open() {
        game = Add(new TestGame, 47);
        // Frames for the game to join the update before a test sends it keys or looks at its
        // button.
        Frames(3);
        return game;
    }
    // Game-time seconds in frames of 0.1 s.
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest whole frame, so that 0.7 s gives 7 frames even if the
        // float product falls just short of 7.
        for (int i = 0; i < static_cast<int>(s * 10 + 0.5f); ++i) Frame(-100, -100, {}, 0, 0.1f);
    }
    CWinMiniGameScreen* WinScreen() const { return Find<CWinMiniGameScreen>("WinScreen"); }

    CPlayScreen* root = nullptr;
    TestGame* game = nullptr;
};

TEST_F(SkipButtonTest, StripGrowsBySixthsOfAPixelAndStepEightHundredTwentyThreeEndsIt) {
    auto* button = Add(new CSkipButtonEntity("Skip", nullptr), 47);
    button->SetSprite("ButtonWhite");
    EXPECT_FALSE(button->updatable);
    // The messages are sent by hand, so no game time passes. Counting starts at 2 because the
    // button has already made its first step; this loop makes the 821 up to step 822.
    for (int step = 2; step <= 822; ++step) button->OnMessage("update_skip");
    EXPECT_LT(button->charge, 137.0f);
    EXPECT_EQ(nullptr, button->pulse);
    ASSERT_NE(nullptr, button->stepTimer);
    // While charging the timer carries event 113; at the end of the charge it carries 114 instead,
    // which marks the pulse.
    EXPECT_NE(nullptr, button->stepTimer->FindEvent(113));

    button->OnMessage("update_skip");
    // 823 steps of a sixth of a pixel: 823 / 6 = 137.17.
    EXPECT_NEAR(137.17f, button->charge, 0.01f);
    ASSERT_NE(nullptr, button->pulse);
    ASSERT_NE(nullptr, button->stepTimer);
    EXPECT_NE(nullptr, button->stepTimer->FindEvent(114));
    float x, y, w, h;
    button->chargeSprite->GetTextureRect(&x, &y, &w, &h);
    // The strip is cut from its texture as wide as the charge, so its width on the screen shows
    // the progress.
    EXPECT_FLOAT_EQ(button->charge, w);
    EXPECT_FLOAT_EQ(70.0f, h);  // a button half, whatever the sprite's height
    // Other messages must not advance the charge.
    button->OnMessage("something else");
    EXPECT_FLOAT_EQ(w, button->charge);
}

// The base's look with its white caption, then, while charging, the strip in
// the ready colour, then the caption again in light cyan over it.
TEST_F(SkipButtonTest, DrawsThePlateAndCaptionThenTheStripAndTheCaptionInCyan) {
    auto* button = Add(new CSkipButtonEntity("Skip", nullptr), 47);
    button->SetSprite("ButtonWhite");
    // Four letters the test font has.
    folder.Write("letters.txt", "[HGESTRINGTABLE]\nFOUR=\"AAAA\"\n");
    engine->strings->Load(folder.File("letters.txt"));
    button->SetCaption("FOUR");
    // The strip and the second caption are drawn only while charging, so the step timer must still
    // be running here.
    ASSERT_NE(nullptr, button->stepTimer);
    hge_test::ClearDraws();
    button->Render();
    const std::vector<hgeQuad> quads = DrawnQuads();
    // One plate, four letters, one strip and the same four letters again: 1 + 4 + 1 + 4 = 10, in
    // this drawing order.
    ASSERT_EQ(quads.size(), 10u);
    EXPECT_EQ(quads[0].v[0].col, 0xFFFFFFFFu) << "the plate, untinted";
    for (size_t i = 1; i < 5; ++i) EXPECT_EQ(quads[i].v[0].col, 0xFFFFFFFFu) << "the base's caption, white";
    for (int corner = 0; corner < 4; ++corner) EXPECT_EQ(quads[5].v[corner].col, kReady) << "the strip";
    for (size_t i = 6; i < 10; ++i) {
        EXPECT_EQ(quads[i].v[0].col, 0xFF9BFFFFu) << "the caption over the strip";
        // Quads 6 to 9 repeat letters 1 to 4, so each is compared with the one five places
        // earlier.
        EXPECT_FLOAT_EQ(quads[i].v[0].x, quads[i - 5].v[0].x) << "where the base's stands";
        EXPECT_FLOAT_EQ(quads[i].v[0].y, quads[i - 5].v[0].y);
    }
    EXPECT_EQ(GetFontRegistry()->GetFont("Doriv_0"), button->font);
}

TEST_F(SkipButtonTest, WithAPlayRootEscapeDoesNothingUntilChargedAndPulsed) {
    WithPlayRoot();
    Open();
    EXPECT_EQ("SKIP", game->skipButton->captionKey);
    // At most about 800 steps fit into 80 s of 0.1 s frames, fewer than the 823 needed, so Escape
    // must still be ignored.
    Seconds(80.0f);
    Key(HGEK_ESCAPE);
    EXPECT_EQ(nullptr, Find<CQuestionScreen>("Q_ESCAPE_MINI_GAME"));
    EXPECT_FALSE(game->skipButton->updatable);
    EXPECT_NE(kReady, game->skipButton->colour);
    // 822 steps of at least 0.1 s, then 3 s of pulse.
    Seconds(4.0f);
    // 84 s is past the end of the charge at a little over 82 s but before the end of the pulse at
    // a little over 85 s; the button must not answer yet.
    EXPECT_NE(nullptr, game->skipButton->pulse);
    EXPECT_FALSE(game->skipButton->updatable);
    Seconds(3.0f);
    EXPECT_TRUE(game->skipButton->updatable);
    EXPECT_EQ(kReady, game->skipButton->colour);
    // The timer is gone once the pulse has ended, so nothing steps the button any further.
    EXPECT_EQ(nullptr, game->skipButton->stepTimer);
    Key(HGEK_ESCAPE);
    EXPECT_NE(nullptr, Find<CQuestionScreen>("Q_ESCAPE_MINI_GAME"));
}

TEST_F(SkipButtonTest, WithoutAPlayRootExitIsReadyAndLeavesWithoutAQuestion) {
    Open();
    EXPECT_EQ("EXIT", game->skipButton->captionKey);
    EXPECT_TRUE(game->skipButton->updatable);
    EXPECT_EQ(kReady, game->skipButton->colour);
    EXPECT_EQ(nullptr, game->skipButton->stepTimer);
    Key(HGEK_ESCAPE);
    EXPECT_EQ(nullptr, Find<CQuestionScreen>("Q_ESCAPE_MINI_GAME"));
    // Escape closes the game directly. It is not paused, as no question covers it, and it is no
    // longer the top screen although it is still fading.
    EXPECT_TRUE(game->closeWhenFaded);
    EXPECT_FALSE(game->paused);
    EXPECT_NE(game, Top());
    Frames(30);
    EXPECT_TRUE(Live<TestGame>().empty());
}

TEST_F(SkipButtonTest, EscapeQuestionAnsweredNoKeepsPlayingYesLeavesForTheIsland) {
    WithPlayRoot();
    Open();
    // Skips the charge and the pulse, so the test needs no 87 s of frames.
    game->skipButton->EnableNow();
    // "No" has to come first: it leaves the game running for the second pass, while "yes" ends it.
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        Key(HGEK_ESCAPE);
        CQuestionScreen* question = Find<CQuestionScreen>("Q_ESCAPE_MINI_GAME");
        ASSERT_NE(nullptr, question);
        // One layer above the game, which was opened on 47.
        EXPECT_FLOAT_EQ(48.0f, question->GetAbsoluteLayer());
        EXPECT_TRUE(game->paused);  // covered
        Frames(12);
        // In the question Enter means yes and Escape means no, so the key that opened it also
        // dismisses it.
        Key(yes ? HGEK_ENTER : HGEK_ESCAPE);
        Frames(12);
        if (!yes) {
            EXPECT_FALSE(game->closeWhenFaded);
            EXPECT_FALSE(game->paused);
            EXPECT_TRUE(game->skipButton->updatable);
            EXPECT_EQ(game, Top());
        }
    }
    EXPECT_TRUE(Live<TestGame>().empty());
    // Rebuilt from the play root.
    EXPECT_NE(nullptr, root->gameScreen);
}

TEST_F(SkipButtonTest, OnlyTheLevelCompleteTimerOpensTheWinWindow) {
    Open();
    CTimer other(1, game);
    // The right id and event, but Solve has not set a timer yet, so nothing may open.
    game->OnTimer(1, 101);
    EXPECT_EQ(nullptr, WinScreen());
    game->Solve(3.0f);
    EXPECT_FALSE(Active(game->skipButton));
    // Now the timer exists but the id is another one.
    game->OnTimer(2, 101);
    EXPECT_EQ(nullptr, WinScreen());
    game->OnTimer(1, 999);  // any event of it
    EXPECT_NE(nullptr, WinScreen());
}

TEST_F(SkipButtonTest, WinWindowTextAndExperienceDependOnThePlayRoot) {
    const struct {
        const char* what;
        bool playRoot;
        // Loaded as the value of LEVEL_COMPLETE_SKILL for this case. Only %d is replaced, by 50;
        // in the last case %s and %n must come out unchanged.
        const char* skillText;
        std::string shown;
        int experience;
    } cases[] = {
        {"with a play root: 50 filled in", true, "\" Your tribe gains %d experience.\"",
         " Your tribe gains 50 experience.", 50},
        {"without: the plain text, nothing gained", false, "\" Your tribe gains %d experience.\"",
         "Level complete!", 0},
        {"a stray %s stays as it stands", true, "\" %s gains %d, 100%n sure.\"", " %s gains 50, 100%n sure.", 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        folder.Write("extra.txt", std::string("[HGESTRINGTABLE]\nLEVELCOMPLETE=\"Level complete!\"\nLEVEL_COMPLETE_SKILL=") + c.skillText + "\n");
        engine->strings->Load(folder.File("extra.txt"));
        // The root must be there before Open, since it decides between the skill text with its 50
        // points and the plain text.
        if (c.playRoot) WithPlayRoot();
        SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
        const int before = player->experience;
        Open();
        // Takes up the starts heard so far, so that the check after the window opens counts only
        // this case's sound.
        Played("LevelComplete");
        game->Solve(0.5f);
        // 0.7 s covers the 0.5 s pause set by Solve, so the timer has fired by now.
        Seconds(0.7f);
        CWinMiniGameScreen* window = WinScreen();
        ASSERT_NE(nullptr, window);
        EXPECT_EQ(c.shown, window->text->text);
        EXPECT_FLOAT_EQ(-110.0f, window->text->y);
        EXPECT_FLOAT_EQ(48.0f, window->GetAbsoluteLayer());
        EXPECT_EQ(c.experience, player->experience - before);
        EXPECT_EQ(1, Played("LevelComplete"));
        Frames(12);
        Key(HGEK_ENTER);  // OK answers "WinScreen": the game closes
        Frames(30);
        EXPECT_TRUE(Live<TestGame>().empty());
        // The island returns only when there is a play root to rebuild it; without one the right
        // side is false as well.
        EXPECT_EQ(c.playRoot, root && root->gameScreen);
        if (root) {
            // The island is closed and faded out before its root is deleted. The pointer is then
            // cleared so that the next case can run without a root and TearDown does not delete it
            // twice.
            root->CloseGameScreen();
            Frames(30);
            delete root;
            root = nullptr;
        }
    }
}

// The three one-level games from the island: Skip answers only after about
// 82 s of game time; "Yes" gives the island back and pays nothing.
TEST_F(SkipButtonTest, EachOneLevelGameSkipsAfterAboutEightyTwoSecondsAndPaysNothing) {
    const struct {
        const char* what;
        int id;
        std::function<COneLevelScreen*()> make;
    } cases[] = {
        {"animals", MAGIC_PLACE_ANIMALS, [] { return new CAnimalsScreen; }},
        {"tails", MAGIC_PLACE_TAILS, [] { return new CTailsScreen; }},
        {"compare", MAGIC_PLACE_COMPARE, [] { return new CCompareScreen; }},
    };
    // A game in progress: a new island would set the starting experience.
    WithPlayRoot();
    // The island is opened and closed once before the first case, so the starting experience is
    // already set when the cases note theirs.
    root->CreateGameScreen();
    Frames(3);
    root->CloseGameScreen();
    Frames(30);
    delete root;
    root = nullptr;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WithPlayRoot();
        SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
        player->GetLevelProgress(c.id)->hint = false;
        const int experience = player->experience;
        COneLevelScreen* screen = Add(c.make(), 47);
        Seconds(80.0f);
        Key(HGEK_ESCAPE);
        EXPECT_EQ(nullptr, Find<CQuestionScreen>("Q_ESCAPE_MINI_GAME")) << "still charging at 80 s";
        // 87 s in all: a little over 82 s of charge plus 3 s of pulse leaves more than a second to
        // spare.
        Seconds(7.0f);
        EXPECT_EQ(kReady, screen->skipButton->colour) << "ready by 87 s";
        Key(HGEK_ESCAPE);
        ASSERT_NE(nullptr, Find<CQuestionScreen>("Q_ESCAPE_MINI_GAME"));
        Frames(12);
        Key(HGEK_ENTER);
        Frames(30);
        EXPECT_TRUE(Live<COneLevelScreen>().empty());
        EXPECT_NE(nullptr, root->gameScreen) << "the island is back";
        // Skipping must leave the experience as it was noted before the game was built.
        EXPECT_EQ(experience, player->experience);
        root->CloseGameScreen();
        Frames(30);
        delete root;
        root = nullptr;
    }
}

TEST_F(SkipButtonTest, ConstructionMarksTheGameOpenAndACoveredButtonStopsCharging) {
    WithPlayRoot();
    EXPECT_FALSE(GetGameData()->GetCurrentPlayer()->GetLevelProgress(MAGIC_PLACE_ANIMALS)->open);
    Open();
    // The flag was still false with only the play root present, so opening the game is what sets
    // it.
    EXPECT_TRUE(GetGameData()->GetCurrentPlayer()->GetLevelProgress(MAGIC_PLACE_ANIMALS)->open);
    Seconds(1.0f);
    const float charge = game->skipButton->charge;
    auto* cover = new CQuestionScreen("cover", &opener);
    Add(cover, 48);
    // Uncovered, 5 s would add up to 50 steps, about 8 pixels of strip; under the question the
    // charge must stand still.
    Seconds(5.0f);
    EXPECT_FLOAT_EQ(charge, game->skipButton->charge);
    // Answered by a direct call instead of a key; after the fade the game is no longer paused and
    // the charge goes on from where it stood.
    cover->OnButtonPressed("NO");
    Frames(30);
    EXPECT_FALSE(game->paused);
    Seconds(1.0f);
    EXPECT_GT(game->skipButton->charge, charge);
}

}  // namespace
}  // namespace kit_test
