/*
 * Takes the gomoku screen through its windows: the rules intro, the choice of chip, the board, the
 * question on leaving and the result. The tests mostly call the handlers that buttons and the
 * board would call, and use real clicks and keys where position or hot keys matter. Whether a play
 * screen exists as root decides much of the outcome: with one, eggs are paid and leaving asks
 * first; without one, nothing is paid and leaving is immediate. The windows appear over several
 * frames, so a test must let time pass before it looks for the next one.
 */
#include "GomokuTestSupport.h"

#include "app/ObjectType.h"
#include "app/SPlayerProfile.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/gui/CBestTextEntity.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CQuestionScreen.h"
#include "framework/gui/CWindowEntity.h"
#include "minigames/gomoku/CChoiceGomokuScreen.h"
#include "minigames/gomoku/CGomokuEntity.h"
#include "minigames/gomoku/CGomokuField.h"
#include "minigames/gomoku/CGomokuScreen.h"
#include "minigames/gomoku/CIconGomokuButton.h"
#include "minigames/gomoku/CWinGomokuScreen.h"
#include "minigames/gomoku/GomokuLauncher.h"
#include "minigames/kit/CSkipButtonEntity.h"
#include "minigames/kit/CStartHintMiniGameScreen.h"
#include "world/CPlayScreen.h"
#include "world/MiniGameLaunchers.h"

using namespace gomoku_test;

namespace {

class ScreenTest : public GomokuTest {
protected:
    // The player's record for this game, shared with the screen. Its hint flag means the intro is
    // still to be shown and is cleared once it has been; open is set by the time the choice
    // appears.
    SLevelProgress* Progress() { return GetGameData()->GetCurrentPlayer()->GetLevelProgress(MAGIC_PLACE_GOMOKU); }

    CGomokuScreen* MakeScreen() {
        screen = new CGomokuScreen("gomoku");
        // The game's other windows are stacked relative to this layer: the question at 41, the
        // result at 46 and the choice at 50.
        screen->SetLayer(40);
        Manager()->Add(screen);
        return screen;
    }
    // The first entity of the type in the manager that is alive.
    template <class T>
    T* Find() const {
        // Killed entities can still be in the list until the manager drops them, so they are
        // passed over. The cast also accepts classes derived from T.
        for (CEntity* e : Manager()->entities)
            if (auto* t = dynamic_cast<T*>(e); t && !e->dead) return t;
        return nullptr;
    }
    // Through the intro (when shown) to the choice window.
    CChoiceGomokuScreen* ToChoice() {
        // Remembers the intro already answered. It may stay alive for some frames after its OK,
        // and a second press would add another button sound to the counts.
        CStartHintMiniGameScreen* pressed = nullptr;
        // Gives up after 200 frames of 0.02 s, which is four seconds, and then returns null.
        for (int i = 0; i < 200 && !Find<CChoiceGomokuScreen>(); ++i) {
            auto* intro = Find<CStartHintMiniGameScreen>();
            if (intro && intro != pressed) intro->OnButtonPressed("OK");
            pressed = intro;
            Frame(0.02f);
        }
        return Find<CChoiceGomokuScreen>();
    }

    CGomokuScreen* screen = nullptr;
};

TEST_F(ScreenTest, IntroOnceThenTheChoiceWithDaggerGlowingAndOneClick) {
    // Makes the intro pending; without this the flag would depend on the state of the player's
    // record.
    Progress()->hint = true;
    MakeScreen();
    // Before any choice the screen already holds Dagger's pair: the first dinosaur for the player
    // and the second for the computer.
    EXPECT_EQ("Dinosaur_1_egg_up", screen->playerChip);
    EXPECT_EQ("Dinosaur_2_win", screen->computerWin);
    RunFor(0.6f);
    auto* intro = Find<CStartHintMiniGameScreen>();
    ASSERT_NE(nullptr, intro);
    EXPECT_EQ("rules", intro->text);
    EXPECT_FALSE(Progress()->hint);
    EXPECT_EQ(nullptr, Find<CChoiceGomokuScreen>()) << "the intro comes first";
    CChoiceGomokuScreen* choice = ToChoice();
    ASSERT_NE(nullptr, choice);
    EXPECT_TRUE(Progress()->open);
    EXPECT_EQ(2, Played("ButtonPress")) << "the intro's OK and the window's own press of Dagger";
    EXPECT_NE(nullptr, choice->dagger->mark);
    EXPECT_EQ(nullptr, choice->zero->mark);
    // Choosing the other chip swaps both sides' names, moves the mark and releases the first
    // button, so the two buttons act as one switch.
    choice->zero->OnLeftButton(true);
    EXPECT_EQ("Dinosaur_2_egg_up", screen->playerChip);
    EXPECT_EQ("Dinosaur_1_win", screen->computerWin);
    EXPECT_EQ(nullptr, choice->dagger->mark);
    EXPECT_FALSE(choice->dagger->pressed);
    choice->dagger->OnLeftButton(true);
    EXPECT_NE(nullptr, choice->dagger->mark);
    EXPECT_EQ(nullptr, choice->zero->mark);
    EXPECT_EQ("Dinosaur_1_egg_up", screen->playerChip);
    choice->OnButtonPressed("PLAY");
    ASSERT_NE(nullptr, screen->board);
    EXPECT_FLOAT_EQ(195.0f, screen->board->x);
    // The board receives the names in force when "PLAY" is pressed, so the last choice counts.
    EXPECT_EQ("Dinosaur_1_egg_up", screen->board->cells[0]->chipSprite[0]);
    ASSERT_NE(nullptr, screen->skipButton);
    EXPECT_EQ("EXIT", screen->skipButton->captionKey) << "no play root";
    RunFor(1.0f);
    EXPECT_EQ(nullptr, Find<CChoiceGomokuScreen>()) << "made once";
    EXPECT_EQ(nullptr, Find<CStartHintMiniGameScreen>()) << "the intro once";
}

TEST_F(ScreenTest, ResultTextsAreJoinedNeverFormatted) {
    MakeScreen();
    // With no eggs the praise at the start is left out; from one egg on it is there.
    EXPECT_EQ("Eggs collected: 0 (one for every egg in your rows of five).", screen->ResultText(0));
    EXPECT_EQ("Well played! Eggs collected: 1 (one for every egg in your rows of five).", screen->ResultText(1));
    EXPECT_EQ("Well played! Eggs collected: 10 (one for every egg in your rows of five).", screen->ResultText(10));
    // Reloads the table with a single key whose text holds format signs. Joined, it gives that
    // text, the number 3 and a space; used as a format it would read arguments that do not exist.
    strings = "[HGESTRINGTABLE]\nWIN_MINI_GAME_GOMOKU_2=\"%s%n \"\n";
    folder.Write("strings.txt", strings);
    engine->strings->Load(folder.File("strings.txt"));
    EXPECT_EQ("%s%n 3 ", screen->ResultText(3)) << "missing keys are empty, '%' as it stands";
}

TEST_F(ScreenTest, ResultPaysEggsOnlyWithAPlayRootAndOkFadesTheBoardOut) {
    for (bool withRoot : {false, true}) {
        SCOPED_TRACE(withRoot);
        // Constructing the play screen is enough for the game to find it as root; nothing passes
        // it on here. It is destroyed at the end of each pass.
        std::unique_ptr<CPlayScreen> root(withRoot ? new CPlayScreen : nullptr);
        // Read afresh in each pass, so the comparison covers this pass alone.
        const float eggs = GetGameData()->GetCurrentPlayer()->Cargo.Eggs;
        MakeScreen();
        ToChoice()->OnButtonPressed("PLAY");
        // Drawing the line directly is enough to score: five cells carry a line piece, so five
        // eggs are counted without a stone in the model.
        screen->board->DrawLine({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, 1);
        screen->OnAnswer("win", false);
        ASSERT_NE(nullptr, screen->resultWindow);
        EXPECT_EQ("Well played! Eggs collected: 5 (one for every egg in your rows of five).",
                  screen->resultWindow->text->text);
        EXPECT_FLOAT_EQ(46.0f, screen->resultWindow->layer);
        // The sound count runs on over both passes, so the second one subtracts the play made in
        // the first.
        EXPECT_EQ(1, Played("LevelComplete") - (withRoot ? 1 : 0));
        EXPECT_FLOAT_EQ(eggs + (withRoot ? 5.0f : 0.0f), GetGameData()->GetCurrentPlayer()->Cargo.Eggs);
        Frame();
        screen->resultWindow->OnButtonPressed("OK");
        ASSERT_NE(nullptr, screen->board->cells[0]->fadeOut);
        // Without a root there is no island to rebuild: the screen just goes.
        if (!withRoot) {
            // The board needs about two seconds to fade, and the screen closes after that.
            RunFor(2.2f);
            EXPECT_TRUE(screen->closeWhenFaded);
        }
        // Clears the manager before the root goes and the next pass begins; otherwise Find could
        // return a window left from this pass.
        Manager()->RemoveScreen(screen);
        screen->Kill();
        for (CEntity* e : Manager()->entities) e->Kill();
        Frame();
    }
}

TEST_F(ScreenTest, EscapeAsksWithARootAndNoKeepsTheGame) {
    // The root must exist before the screen is used, as it turns the button's caption from "EXIT"
    // into "SKIP" and makes leaving ask first.
    CPlayScreen root;
    MakeScreen();
    ToChoice()->OnButtonPressed("PLAY");
    EXPECT_EQ("SKIP", screen->skipButton->captionKey);
    screen->OnButtonPressed("Skip");
    Frame();
    auto* question = Find<CQuestionScreen>();
    ASSERT_NE(nullptr, question);
    EXPECT_FLOAT_EQ(41.0f, question->layer);
    // One more frame with the question open before the pause is checked.
    Frame();
    EXPECT_TRUE(screen->paused) << "the board stands still under the question";
    question->OnButtonPressed(question->noButton->name);
    Frame();
    EXPECT_FALSE(screen->closeWhenFaded);
    EXPECT_FALSE(screen->paused);
    // The same message the board sends when it is full. Either a hidden or a paused button is
    // accepted as switched off.
    screen->OnAnswer("SkipDisable", false);
    EXPECT_TRUE(screen->skipButton->hidden || screen->skipButton->paused);
}

TEST_F(ScreenTest, ExitWithoutARootLeavesAtOnceWithoutAQuestion) {
    MakeScreen();
    ToChoice()->OnButtonPressed("PLAY");
    // The same press that brings up the question when a root exists; here it closes the screen
    // directly.
    screen->OnButtonPressed("Skip");
    Frame();
    EXPECT_EQ(nullptr, Find<CQuestionScreen>());
    EXPECT_TRUE(screen->closeWhenFaded);
}

// The controls of the chip choice, the game screen and the result window:
// place on the screen, hit size, order, caption and keys. The choice has
// no way out but "PLAY": Escape does nothing there.
TEST_F(ScreenTest, TheControlsOfTheThreeScreensStandWhereTheyBelong) {
    MakeScreen();
    CChoiceGomokuScreen* choice = ToChoice();
    ASSERT_NE(nullptr, choice);
    EXPECT_FLOAT_EQ(50.0f, choice->layer);
    EXPECT_FLOAT_EQ(400.0f, choice->window->GetAbsoluteX());
    EXPECT_FLOAT_EQ(300.0f, choice->window->GetAbsoluteY());
    EXPECT_FLOAT_EQ(0.6f, choice->background->hscale);
    EXPECT_FLOAT_EQ(0.8f, choice->background->vscale);
    struct Row {
        const char* what;
        CGUIEntity* control;
        float x, y, w, h, order;
    };
    // Each row holds the centre, the hit size and the order of a control.
    const Row choiceRows[] = {
        {"PLAY", choice->playButton, 400.0f, 400.0f, 120.0f, 60.0f, 1.0f},
        {"Dagger", choice->dagger, 340.0f, 300.0f, 50.0f, 70.0f, 1.0f},
        {"Zero", choice->zero, 460.0f, 300.0f, 50.0f, 70.0f, 1.0f},
    };
    // The hit rectangle must lie evenly around the centre: "PLAY" at (400, 400) with 120 by 60
    // spans 340 to 460 and 370 to 430. A null control ends this check only, and the remaining rows
    // are still tested.
    auto check = [](const Row& c) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(nullptr, c.control);
        EXPECT_FLOAT_EQ(c.x, c.control->GetAbsoluteX());
        EXPECT_FLOAT_EQ(c.y, c.control->GetAbsoluteY());
        EXPECT_FLOAT_EQ(c.x - c.w / 2, c.control->hitRect.x1);
        EXPECT_FLOAT_EQ(c.y - c.h / 2, c.control->hitRect.y1);
        EXPECT_FLOAT_EQ(c.x + c.w / 2, c.control->hitRect.x2);
        EXPECT_FLOAT_EQ(c.y + c.h / 2, c.control->hitRect.y2);
        EXPECT_FLOAT_EQ(c.order, c.control->order);
    };
    for (const Row& c : choiceRows) check(c);
    EXPECT_EQ("PLAY", choice->playButton->captionKey);
    EXPECT_EQ(0xFFFFE40Eu, choice->playButton->colour);
    EXPECT_TRUE(choice->playButton->hotKeys.empty());
    // Gives the window time to appear, so that Escape is tried on a window in use and not on one
    // still arriving.
    RunFor(1.0f);
    Frame(kStep, {{HGEK_ESCAPE, true}});
    Frame(kStep, {{HGEK_ESCAPE, false}});
    EXPECT_FALSE(choice->closeWhenFaded) << "Escape does nothing";
    EXPECT_FALSE(screen->closeWhenFaded);
    // A real click on the middle of "PLAY" shows that the hit area measured above also works.
    Click(400.0f, 400.0f);
    ASSERT_NE(nullptr, screen->board);
    EXPECT_TRUE(choice->closeWhenFaded);
    ASSERT_NE(nullptr, screen->skipButton);
    check({"Skip", screen->skipButton, 70.0f, 45.0f, 125.0f, 60.0f, 1.0f});
    EXPECT_EQ("EXIT", screen->skipButton->captionKey);
    EXPECT_EQ(std::vector<int>{HGEK_ESCAPE}, screen->skipButton->hotKeys);
    // Stands in for the board's own message, so the result can be examined without playing a game.
    screen->OnAnswer("win", false);
    ASSERT_NE(nullptr, screen->resultWindow);
    CWinGomokuScreen* result = screen->resultWindow;
    EXPECT_FLOAT_EQ(410.0f, result->window->GetAbsoluteX());
    EXPECT_FLOAT_EQ(290.0f, result->window->GetAbsoluteY());
    EXPECT_FLOAT_EQ(0.5f, result->windowSprite->hscale);
    EXPECT_FLOAT_EQ(0.6f, result->windowSprite->vscale);
    check({"OK", result->okButton, 410.0f, 365.0f, 130.0f, 60.0f, 10.0f});
    EXPECT_EQ("OK", result->okButton->captionKey);
    EXPECT_EQ(std::vector<int>{HGEK_ENTER}, result->okButton->hotKeys);
    // Leaves no windows in the manager when the test ends.
    for (CEntity* e : Manager()->entities) e->Kill();
    Frame();
}

TEST_F(ScreenTest, LauncherOpensGomokuAtLayerFortyAndTheRootRemembersIt) {
    // The launchers are kept in a registry outside the test. Emptying it first makes sure that
    // gomoku is available through the registration below, and emptying it at the end keeps that
    // registration from reaching other tests.
    ClearMiniGameLaunchers();
    RegisterGomokuLauncher();
    CPlayScreen root;
    EXPECT_TRUE(root.IsMiniGameAvailable(MAGIC_PLACE_GOMOKU));
    root.StartMiniGame(MAGIC_PLACE_GOMOKU);
    // Runs the manager once without passing time before the new screen is looked for.
    Frame(0.0f);
    EXPECT_TRUE(root.IsMiniGameRunning());
    EXPECT_EQ(MAGIC_PLACE_GOMOKU, root.placeId);
    auto* opened = Find<CGomokuScreen>();
    ASSERT_NE(nullptr, opened);
    EXPECT_EQ("gomoku", opened->name);
    EXPECT_FLOAT_EQ(40.0f, opened->layer);
    ClearMiniGameLaunchers();
}

}  // namespace
