// The puzzle screen over small level files: loading, the intro once, the win
// text and its experience with and without a play root, Skip and the give-up
// question, leaving; and the launcher's level check on the play root.
#include "PuzzleTestSupport.h"

#include "app/ObjectType.h"
#include "app/SPlayerProfile.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/gui/CBestTextEntity.h"
#include "framework/gui/CQuestionScreen.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "minigames/kit/CSkipButtonEntity.h"
#include "minigames/kit/CStartHintMiniGameScreen.h"
#include "minigames/puzzle/CPuzzleEntity.h"
#include "minigames/puzzle/CPuzzleField.h"
#include "framework/hge/hgeSprite.h"
#include "minigames/puzzle/CTheGameScreenPuzzle.h"
#include "minigames/puzzle/PuzzleLauncher.h"
#include "world/CPlayScreen.h"
#include "world/MiniGameLaunchers.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace puzzle_test;

namespace {

// Two pieces side by side, homes centred on (400, 300).
const char* const kTwoPieces =
    "<level><part x='360' y='300' kx='0' ky='0' texture='Piece'/>"
    "<part x='440' y='300' kx='1' ky='0' texture='Piece'/></level>";

// The shipped layout: 5 x 4 pieces of 80 x 80 centred on the screen.
std::string ShippedLayout() {
    std::string level = "<level>";
    // Row by row: kx 4, ky 3 comes last, at x = 240 + 320 = 560 and y = 180 + 240 = 420. The
    // centres run from 240 to 560 and from 180 to 420, whose middle is (400, 300).
    for (int ky = 0; ky < 4; ++ky)
        for (int kx = 0; kx < 5; ++kx)
            level += "<part x='" + std::to_string(240 + 80 * kx) + "' y='" + std::to_string(180 + 80 * ky) +
                     "' kx='" + std::to_string(kx) + "' ky='" + std::to_string(ky) + "' texture='Piece'/>";
    return level + "</level>";
}

class PuzzleScreenTest : public PuzzleTest {
protected:
    SLevelProgress* Progress() { return GetGameData()->GetCurrentPlayer()->GetLevelProgress(MAGIC_PLACE_PUZZLE); }

    // Clears the hint flag first, so the intro does not open over the puzzle, and loads the level
    // before the manager gets the screen. One frame has run on return, so callers see the screen
    // after its first update.
    CTheGameScreenPuzzle* MakeScreen(const std::string& level = kTwoPieces) {
        folder.Write("level.xml", level);
        Progress()->hint = false;
        screen = new CTheGameScreenPuzzle;
        screen->LoadLevel(folder.File("level.xml"));
        Manager()->Add(screen);
        Frame();
        return screen;
    }
    template <class T>
    T* Find() const {
        // Takes the first living entity of the type, derived types included. Dead ones are passed
        // over because a killed entity can still be in the list.
        for (CEntity* e : Manager()->entities)
            if (auto* t = dynamic_cast<T*>(e); t && !e->dead) return t;
        return nullptr;
    }
    // Lays the second piece beside the first: they join in the next frame.
    void Solve() {
        // For the two-piece level. Loading shuffles the pieces, so both are turned upright first;
        // 80 is the distance between their homes, 440 - 360. The pair need not be at home to join,
        // just placed rightly to each other.
        CPuzzleEntity* a = screen->field->pieces[0];
        CPuzzleEntity* b = screen->field->pieces[1];
        a->SetAngle(0.0f);
        b->SetAngle(0.0f);
        b->SetAbsolutePosition(a->GetAbsoluteX() + 80.0f, a->GetAbsoluteY());
        Frame();
    }
    // Ends the test's screens without rebuilding an island.
    void Drop() {
        // The screen field keeps its old value afterwards, so set it again before the next use.
        // The launcher test also comes here with it null, after a refused start.
        Manager()->RemoveScreen(screen);
        for (CEntity* e : Manager()->entities) e->Kill();
        Frame();
    }

    CTheGameScreenPuzzle* screen = nullptr;
};

TEST_F(PuzzleScreenTest, ALevelLoadsShuffledOnTheScreenWithItsControls) {
    // Closed beforehand, so that finding the place open below is the work of the screen.
    Progress()->open = false;
    MakeScreen();
    EXPECT_TRUE(Progress()->open);
    // The layers used here are 29 for the screen, 30 for the field and 30.4 for Skip; the win
    // window later opens at 31.
    EXPECT_FLOAT_EQ(29.0f, screen->layer);
    ASSERT_NE(nullptr, screen->field);
    EXPECT_FLOAT_EQ(30.0f, screen->field->GetAbsoluteLayer());
    ASSERT_EQ(2u, screen->field->pieces.size());
    EXPECT_FLOAT_EQ(360.0f, screen->field->pieces[0]->homeX);
    EXPECT_FLOAT_EQ(300.0f, screen->field->pieces[0]->homeY);
    EXPECT_EQ(screen->field->pieces[1], screen->field->pieces[0]->neighbours.at(0));
    ASSERT_NE(nullptr, screen->skipButton);
    // The shuffle decides the places, so the test checks bounds instead of exact positions.
    for (const CPuzzleEntity* piece : screen->field->pieces) {
        EXPECT_LE(piece->GetAbsoluteX(), 700.0f);
        EXPECT_LE(piece->GetAbsoluteY(), 500.0f);
    }
    EXPECT_FLOAT_EQ(30.4f, screen->skipButton->GetAbsoluteLayer());
    EXPECT_FLOAT_EQ(1.0f, screen->GetAbsoluteAlpha());
    // A second load replaces the field.
    CPuzzleField* first = screen->field;
    screen->LoadLevel(folder.File("level.xml"));
    EXPECT_NE(first, screen->field);
    // No frame has run since the second load, so the replaced field is marked dead but still there
    // to be read.
    EXPECT_TRUE(first->dead);
    Drop();
}

// The screen's controls: the background and the Skip button with its place,
// hit size, layer, caption and key.
TEST_F(PuzzleScreenTest, TheControlsStandWhereTheyBelong) {
    MakeScreen();
    ASSERT_NE(nullptr, screen->background);
    EXPECT_FLOAT_EQ(400.0f, screen->background->GetAbsoluteX());
    EXPECT_FLOAT_EQ(300.0f, screen->background->GetAbsoluteY());
    EXPECT_FLOAT_EQ(10.0f, screen->background->order);
    const struct {
        const char* what;
        CMyButtonEntity* button;
        float x, y, w, h, layer;
        const char* caption;
        std::vector<int> keys;
    } rows[] = {
        {"Skip, free play", screen->skipButton, 70.0f, 45.0f, 125.0f, 60.0f, 30.4f, "EXIT", {HGEK_ESCAPE}},
    };
    for (const auto& c : rows) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(nullptr, c.button);
        EXPECT_FLOAT_EQ(c.x, c.button->GetAbsoluteX());
        EXPECT_FLOAT_EQ(c.y, c.button->GetAbsoluteY());
        // The hit rectangle is centred on the button: for Skip x runs from 70 - 62.5 = 7.5 to
        // 132.5 and y from 45 - 30 = 15 to 75.
        EXPECT_FLOAT_EQ(c.x - c.w / 2, c.button->hitRect.x1);
        EXPECT_FLOAT_EQ(c.y - c.h / 2, c.button->hitRect.y1);
        EXPECT_FLOAT_EQ(c.x + c.w / 2, c.button->hitRect.x2);
        EXPECT_FLOAT_EQ(c.y + c.h / 2, c.button->hitRect.y2);
        EXPECT_FLOAT_EQ(c.layer, c.button->GetAbsoluteLayer());
        // This is the key in the string table, EXIT, not the text Exit found under it.
        EXPECT_EQ(c.caption, c.button->captionKey);
        EXPECT_EQ(c.keys, c.button->hotKeys);
    }
    Drop();
}

// The player's drag on the shipped layout: a loose piece taken at its
// centre and carried to its place beside the joined picture, whose top row
// piece lies under the drag's midpoint. However the frames see the hand's
// steps, the loose piece lands there and joins, and the picture stays.
TEST_F(PuzzleScreenTest, ALooseCarriedPieceJoinsThePictureWhichStaysPut) {
    const std::string level = ShippedLayout();
    // The drag goes from a to e by way of m, their exact midpoint: (648 + 128) / 2 = 388 and (216
    // + 256) / 2 = 236. The end e is the place of piece 0, 0 in the joined picture.
    const float ax = 648.0f, ay = 216.0f, mx = 388.0f, my = 236.0f, ex = 128.0f, ey = 256.0f;
    for (const SDragFraming& c : DragFramings(ax, ay, mx, my, ex, ey)) {
        SCOPED_TRACE(c.what);
        // The framing before left the mouse at the drag's end; it starts each pass away from the
        // pieces' path.
        MoveMouse(0.0f, 0.0f);
        MakeScreen(level);
        CPuzzleField* field = screen->field;
        ASSERT_EQ(20u, field->pieces.size());
        // The picture's rows 1 to 3 with the top row's fourth piece, as the
        // player had it; the other top pieces lie apart, clear of the drag.
        const float looseAt[5][2] = {{ax, ay}, {700.0f, 420.0f}, {700.0f, 520.0f}, {0.0f, 0.0f}, {560.0f, 90.0f}};
        // The picture is laid with piece 0, 0 due at (128, 256), not at the home places, so
        // joining is tested away from home. looseAt is indexed by kx; its fourth entry goes unused
        // because piece 3, 0 belongs to the picture.
        for (CPuzzleEntity* piece : field->pieces) {
            piece->SetAngle(0.0f);
            if (piece->ky > 0 || piece->kx == 3)
                piece->SetAbsolutePosition(128.0f + 80.0f * static_cast<float>(piece->kx),
                                           256.0f + 80.0f * static_cast<float>(piece->ky));
            else
                piece->SetAbsolutePosition(looseAt[piece->kx][0], looseAt[piece->kx][1]);
        }
        // The pieces laid side by side join in this frame, before the drag begins.
        Frame();
        CPuzzleEntity* loose = field->FindPiece(0, 0);
        CPuzzleEntity* under = field->FindPiece(3, 0);
        ASSERT_FALSE(under->joined.empty());
        // Makes sure the drag does pass over the picture: piece 3, 0 is centred on (368, 256) and
        // reaches from 328 to 408 and from 216 to 296, so it covers (388, 236). Without this the
        // test could pass with nothing in the way.
        ASSERT_EQ(under, field->GetTopPieceAt(mx, my));
        for (const auto& frame : c.frames) FrameOf(frame);
        // One more frame after the release, so that the dropped piece has had time to join in each
        // framing.
        Frame();
        EXPECT_EQ(nullptr, field->GetGrabbedPiece());
        float lx = 0.0f, ly = 0.0f;
        loose->GetCorner(lx, ly);
        // The corner is half a piece from the centre, so the drop at (128, 256) gives (88, 216).
        EXPECT_NEAR(ex - 40.0f, lx, 1e-3f);
        EXPECT_NEAR(ey - 40.0f, ly, 1e-3f);
        EXPECT_NE(loose->joined.end(), std::find(loose->joined.begin(), loose->joined.end(), field->FindPiece(0, 1)));
        for (size_t i = 0; i < field->pieces.size(); ++i) {
            const CPuzzleEntity* piece = field->pieces[i];
            // The top row is left out because most of it lies apart from the picture. The rest
            // must not have moved: piece 4, 3 keeps its corner at 88 + 320 = 408 and 216 + 240 =
            // 456.
            if (piece == loose || piece->ky == 0) continue;
            float cx = 0.0f, cy = 0.0f;
            piece->GetCorner(cx, cy);
            EXPECT_NEAR(88.0f + 80.0f * static_cast<float>(piece->kx), cx, 1e-3f) << piece->kx << "," << piece->ky;
            EXPECT_NEAR(216.0f + 80.0f * static_cast<float>(piece->ky), cy, 1e-3f) << piece->kx << "," << piece->ky;
        }
        Drop();
    }
}

TEST_F(PuzzleScreenTest, TheIntroShowsOnceAndClearsItsFlag) {
    // MakeScreen would clear this flag, so the test goes through the same steps by hand.
    Progress()->hint = true;
    folder.Write("level.xml", kTwoPieces);
    screen = new CTheGameScreenPuzzle;
    screen->LoadLevel(folder.File("level.xml"));
    Manager()->Add(screen);
    Frame();
    Frame();
    auto* intro = Find<CStartHintMiniGameScreen>();
    ASSERT_NE(nullptr, intro);
    // The flag is cleared by showing the intro, before OK is pressed.
    EXPECT_FALSE(Progress()->hint);
    intro->OnButtonPressed("OK");
    RunFor(1.0f);
    EXPECT_EQ(nullptr, Find<CStartHintMiniGameScreen>());
    Drop();
}

TEST_F(PuzzleScreenTest, AnUnreadableLevelIsLoggedAndTheScreenLeavesAtOnce) {
    hge_test::ClearLog();
    // The XML and its numbers can be read; the level is refused for its texture, which the
    // resource script does not define.
    MakeScreen("<level><part x='1' y='2' kx='0' ky='0' texture='NoSuchPiece'/></level>");
    bool named = false;
    for (const std::string& line : hge_test::LogLines())
        named = named || (line.find("-ERROR: ") == 0 && line.find("level.xml") != std::string::npos &&
                          line.find("NoSuchPiece") != std::string::npos);
    EXPECT_TRUE(named);
    Frame();
    EXPECT_EQ(nullptr, screen->field);
    EXPECT_TRUE(screen->closeWhenFaded);
    RunFor(1.0f);
    // The screen has gone by now, so the pointer must not be followed any more and the test ends
    // without Drop.
    EXPECT_FALSE(Lives(screen));
}

TEST_F(PuzzleScreenTest, TheWinTextAndExperienceWithAndWithoutAPlayRoot) {
    for (bool withRoot : {false, true}) {
        SCOPED_TRACE(withRoot);
        // The root is not handed to the puzzle screen: its mere existence while the screen is made
        // turns EXIT into SKIP and brings the experience. It outlives the Drop at the end of the
        // pass.
        std::unique_ptr<CPlayScreen> root(withRoot ? new CPlayScreen : nullptr);
        // Read anew in each pass, so the gain is measured from the player's present value.
        const int experience = GetGameData()->GetCurrentPlayer()->experience;
        MakeScreen();
        EXPECT_EQ(withRoot ? "SKIP" : "EXIT", screen->skipButton->captionKey);
        Solve();
        ASSERT_TRUE(screen->field->IsComplete());
        // Solve's frame joined the pieces; the screen answers the finished field by the end of
        // this one.
        Frame();
        EXPECT_TRUE(screen->skipButton->hidden) << "disabled at once after the last join";
        // Brackets the delay before the window: still absent after about 2.8 seconds, there by
        // about 3.1.
        RunFor(2.8f);
        EXPECT_EQ(nullptr, Find<CWinMiniGameScreen>());
        RunFor(0.3f);
        auto* window = Find<CWinMiniGameScreen>();
        ASSERT_NE(nullptr, window);
        // The second string is appended with %d filled in as 50, and brings its own leading blank.
        EXPECT_EQ(withRoot ? "Level complete! Your tribe gains 50 experience." : "Level complete!",
                  window->text->text);
        EXPECT_FLOAT_EQ(31.0f, window->layer);
        EXPECT_EQ(nullptr, screen->skipButton);
        RunFor(1.0f);
        EXPECT_EQ(experience + (withRoot ? 50 : 0), GetGameData()->GetCurrentPlayer()->experience);
        // OK fades the pieces out; without a root the screen then just goes.
        window->OnButtonPressed("OK");
        Frame();
        ASSERT_NE(nullptr, screen->field);
        EXPECT_TRUE(screen->field->finishing);
        // With a root the pass stops while the pieces fade, and Drop takes the screen away before
        // it can leave by itself.
        if (!withRoot) {
            RunFor(1.2f);
            EXPECT_EQ(nullptr, screen->field);
            EXPECT_TRUE(screen->closeWhenFaded);
        }
        Drop();
    }
}

TEST_F(PuzzleScreenTest, SkipAsksWithARootAndDoesNothingWhileThePiecesFade) {
    CPlayScreen root;
    MakeScreen();
    // Skip is made live first, so finding it hidden later is the doing of the answer.
    screen->skipButton->EnableNow();
    screen->OnButtonPressed("Skip");
    Frame();
    auto* question = Find<CQuestionScreen>();
    ASSERT_NE(nullptr, question);
    EXPECT_FLOAT_EQ(45.0f, question->layer);
    // No: the puzzle goes on as it was.
    screen->OnAnswer("Q_ESCAPE_MINI_GAME", false);
    question->Kill();
    Frame();
    EXPECT_FALSE(screen->field->finishing);
    EXPECT_EQ(nullptr, screen->field->pieces[0]->fadeEffector);
    // Yes: the pieces fade and Skip goes dead.
    screen->OnAnswer("Q_ESCAPE_MINI_GAME", true);
    EXPECT_TRUE(screen->field->finishing);
    EXPECT_TRUE(screen->skipButton->hidden);
    // Counted after the answer, so a change could come only from the second press, which must open
    // no question and make no sound.
    const int presses = Played("ButtonPress");
    screen->OnButtonPressed("Skip");
    Frame();
    EXPECT_EQ(nullptr, Find<CQuestionScreen>());
    EXPECT_EQ(presses, Played("ButtonPress"));
    Drop();
}

TEST_F(PuzzleScreenTest, ExitWithoutARootLeavesAtOnceUncoveringWhatLiesBelow) {
    // Added and also pushed on the screen stack, so there is something for the puzzle screen to
    // cover and give back.
    auto* below = new CScreenEntity("below");
    Manager()->Add(below);
    Manager()->PushScreen(below);
    MakeScreen();
    screen->OnButtonPressed("Skip");
    Frame();
    EXPECT_EQ(nullptr, Find<CQuestionScreen>());
    RunFor(1.2f);
    EXPECT_TRUE(screen->closeWhenFaded);
    // The stack already ends with the lower screen while the puzzle screen is still there to be
    // read, marked to close once faded.
    EXPECT_EQ(below, Manager()->screens.back());
    Drop();
}

// Adds the puzzle's launcher to the screen tests' set-up. The launchers are registered globally,
// so they are cleared before registering, to start from this one alone, and again at the end, to
// leave none for the next test.
class PuzzleLaunchTest : public PuzzleScreenTest {
protected:
    void SetUp() override {
        PuzzleScreenTest::SetUp();
        ClearMiniGameLaunchers();
        RegisterPuzzleLauncher();
    }
    void TearDown() override {
        ClearMiniGameLaunchers();
        PuzzleScreenTest::TearDown();
    }
    // Lists levels for the puzzle's place; no entries give a list without a level 1. A failing
    // ASSERT returns from List alone, and the calling test goes on.
    void List(const std::string& entries) {
        folder.Write("puzzle.xml", "<levels>" + entries + "</levels>");
        ASSERT_TRUE(GetGameData()->LoadLevelList(folder.File("puzzle.xml"), MAGIC_PLACE_PUZZLE));
    }
    bool Logged(const std::string& what) const {
        for (const std::string& line : hge_test::LogLines())
            if (line.find("-ERROR: ") == 0 && line.find(what) != std::string::npos) return true;
        return false;
    }
};

TEST_F(PuzzleLaunchTest, TheLevelIsCheckedBeforeTheIslandCloses) {
    folder.Write("good.xml", kTwoPieces);
    folder.Write("bad.xml", "<level><part x='1' y='2' kx='0' ky='0'/></level>");
    const struct {
        const char* what;
        std::string entries;
        bool starts;
        // Null where no error line is looked for.
        const char* logged;
    } cases[] = {
        {"a good level", "<level><path>" + folder.File("good.xml") + "</path></level>", true, nullptr},
        {"no list entry", "", false, "no level 1"},
        {"a file without a texture attribute", "<level><path>" + folder.File("bad.xml") + "</path></level>", false,
         "bad.xml"},
        {"a missing file", "<level><path>" + folder.File("none.xml") + "</path></level>", false, "none.xml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        List(c.entries);
        CPlayScreen root;
        // Comes after the list and the root are made, so their own lines cannot satisfy the check.
        hge_test::ClearLog();
        EXPECT_EQ(c.starts, root.IsMiniGameAvailable(MAGIC_PLACE_PUZZLE));
        // Set to 0 so that the value afterwards shows whether the start went through: a refused
        // level leaves it at 0, and the player stays on the island.
        root.placeId = 0;
        root.StartMiniGame(MAGIC_PLACE_PUZZLE);
        // A frame of no length runs the manager once without moving any fade forward.
        Frame(0.0f);
        // The launcher makes the screen here, so it is looked up; a refused start leaves it null.
        screen = Find<CTheGameScreenPuzzle>();
        EXPECT_EQ(c.starts, screen != nullptr);
        EXPECT_EQ(c.starts ? MAGIC_PLACE_PUZZLE : 0, root.placeId);
        // Neither remembered by the root nor attached to it.
        EXPECT_FALSE(root.IsMiniGameRunning());
        if (screen) {
            EXPECT_EQ(nullptr, screen->parent);
            EXPECT_EQ(2u, screen->field->pieces.size());
        }
        if (c.logged) {
            EXPECT_TRUE(Logged(c.logged));
        }
        Drop();
    }
}

}  // namespace
