// The tails sliding puzzle: the shuffle, slides and wobbles, the slide that
// ends a running wobble, the solve with its gems and its launch.
#include "minigames/kit/KitTestSupport.h"

#include "app/ObjectType.h"
#include "app/SLevelProgress.h"
#include "app/SPlayerProfile.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "framework/hge/hgeAnimation.h"
#include "framework/gui/CWindowEntity.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/hge/hgeSprite.h"
#include "minigames/kit/CSkipButtonEntity.h"
#include "minigames/tails/CBttnTail.h"
#include "minigames/tails/CTailsScreen.h"
#include "minigames/tails/TailsCells.h"
#include "minigames/tails/TailsLauncher.h"
#include "world/CPlayScreen.h"
#include "world/MiniGameLaunchers.h"

#include <algorithm>
#include <cmath>

namespace tails_test {
namespace {

using namespace OrbinFramework;

// Plays the sliding puzzle without a window: the tests open the screen, lay out the stones, press
// them by name and step frames, then compare the board table with the drawn positions. The two are
// separate state, so SetBoard writes both and the tests check both. Time moves only with frames,
// so a press right after SetBoard meets the board before the screen has updated. That matters for
// the solved layout, where the first update starts the win and presses are ignored from then on.
class TailsTest : public kit_test::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        engine->audio->LoadSound("MoveStone", folder.File("tiny.wav"), 1.0f);
        AddProfiles({"ann"}, "ann");
        // The flag sits in the current player's own record, so the profile has to be added and
        // made current first.
        GetGameData()->GetCurrentPlayer()->GetLevelProgress(MAGIC_PLACE_TAILS)->hint = false;
        engine->hge->Random_Seed(11);
    }
    void TearDown() override {
        // Launchers registered by a test are dropped here, before the base tears down, so the next
        // test starts without them.
        ClearMiniGameLaunchers();
        KitTest::TearDown();
    }
    std::string ExtraResources() const override {
        std::string script = "Sprite \"TailsBG\" { texture = \"hint\" rect = 0, 0, 64, 64 hotspot = 32,32 }\n"
                             "Animation \"TailsGemCenter\" { texture = \"hint\" rect = 0, 0, 16, 16 frames = 4 "
                             "fps = 8 hotspot = 8,8 }\n";
        // There is no "11": the middle cell is the gap of the solved board and has no stone of its
        // own. Its gem is the TailsGemCenter animation above.
        for (const char* rc : {"00", "01", "02", "10", "12", "20", "21", "22"})
            script += std::string("Sprite \"TailsStone_") + rc +
                      "\" { texture = \"hint\" rect = 0, 0, 60, 60 hotspot = 30,30 }\n" + "Animation \"TailsGem_" +
                      rc + "\" { texture = \"hint\" rect = 0, 0, 16, 16 frames = 4 fps = 8 hotspot = 8,8 }\n";
        return script;
    }
    CTailsScreen* Open() {
        auto* screen = Add(new CTailsScreen, 47);
        Frames(2);
        return screen;
    }
    void Seconds(float s, float step = 0.05f) {
        // The added half rounds to the nearest frame count: 1.2 s at 0.05 gives 24 frames even if
        // the division lands just under 24. The mouse stays at (-100, -100), away from the stones.
        for (int i = 0; i < static_cast<int>(s / step + 0.5f); ++i) Frame(-100, -100, {}, 0, step);
    }
    // Every stone home, the gap at (1, 1), except `a` and `b` swapped with the gap as given.
    static void SetBoard(CTailsScreen& s, const std::vector<std::pair<std::string, std::pair<int, int>>>& places) {
        // The stones are gathered before the cells are cleared, because the board table is where
        // this helper finds them.
        std::vector<CBttnTail*> stones;
        for (CBttnTail* t : s.board.cells)
            if (t) stones.push_back(t);
        for (CBttnTail*& t : s.board.cells) t = nullptr;
        for (CBttnTail* t : stones) {
            int row = static_cast<int>(t->homeRow), column = static_cast<int>(t->homeColumn);
            // A stone not named in `places` goes to its home cell. Moving 02 to (1, 1) fills the
            // middle and leaves (0, 2) as the gap. Two stones must not be given one cell, or the
            // later one replaces the earlier in the table.
            for (const auto& p : places)
                if (p.first == t->name) row = p.second.first, column = p.second.second;
            s.board.At(row, column) = t;
            // Cells are numbered row by row, so (0, 2) is index 2 and (1, 1) is index 4. The
            // picture moves along with the table entry.
            const STailsCell& c = kTailsCells[row * 3 + column];
            t->SetPosition(c.x, c.y);
        }
    }
    static CBttnTail* Stone(CTailsScreen& s, const std::string& rc) {
        for (CBttnTail* t : s.board.cells)
            if (t && t->name == "TailsStone_" + rc) return t;
        return nullptr;
    }
};

TEST_F(TailsTest, TheShuffleLeavesEightStonesAndOneGapAndNeverUndoesItsLastMove) {
    for (unsigned seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        // Seeding comes before Open, so what the screen draws at random while opening repeats for
        // the seed named in the trace.
        engine->hge->Random_Seed(seed);
        CTailsScreen* screen = Open();
        int stones = 0;
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                if (CBttnTail* t = screen->board.At(row, column)) {
                    ++stones;
                    EXPECT_EQ(t->x, kTailsCells[row * 3 + column].x);
                    EXPECT_EQ(t->y, kTailsCells[row * 3 + column].y);
                    EXPECT_FALSE(t->IsGemPlaying());
                }
        EXPECT_EQ(stones, 8);
        // Two steps from the solved board never come back to it: the
        // second may not take back the first.
        SetBoard(*screen, {});
        // No frame runs between SetBoard and this call: an update on the solved board would
        // already begin the win.
        screen->Shuffle(2);
        EXPECT_FALSE(screen->IsSolved());
        screen->Kill();
        Frames(2);
    }
}

TEST_F(TailsTest, AStoneNextToTheGapSlidesAndOthersWobble) {
    CTailsScreen* screen = Open();
    // The gap at (0, 2): stone 02 lies in the middle.
    const struct {
        const char* what;
        std::string stone;
        bool slides;
    } cases[] = {{"left of the gap", "01", true}, {"diagonal", "02", false}, {"two away", "00", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The board is laid out again for each case, since the first case moves stone 01 into the
        // gap.
        SetBoard(*screen, {{"TailsStone_02", {1, 1}}});
        CBttnTail* stone = Stone(*screen, c.stone);
        screen->OnButtonPressed(stone->name);
        EXPECT_EQ(stone->move != nullptr, c.slides);
        EXPECT_EQ(stone->wobble != nullptr, !c.slides);
        EXPECT_EQ(Played("MoveStone"), c.slides ? 1 : 0);
        // Checked before a frame has run: the table changes at the press itself, and the picture
        // follows during the slide.
        EXPECT_EQ(screen->board.At(0, 2) == stone, c.slides);
        Seconds(1.2f);  // the effectors start at the next frame
        EXPECT_EQ(stone->move, nullptr);
        EXPECT_EQ(stone->wobble, nullptr);
    }
}

TEST_F(TailsTest, APressDuringASlideIsDroppedAndTheSameAfterItMoves) {
    CTailsScreen* screen = Open();
    SetBoard(*screen, {});
    CBttnTail* above = Stone(*screen, "01");
    CBttnTail* left = Stone(*screen, "10");
    screen->OnButtonPressed(above->name);
    Seconds(0.2f);
    // With 01 on its way down, the gap is already (0, 1), diagonal to stone 10. A press that was
    // handled would therefore make 10 wobble, so no wobble shows that it was dropped.
    screen->OnButtonPressed(left->name);
    EXPECT_EQ(left->move, nullptr);
    EXPECT_EQ(left->wobble, nullptr) << "dropped, not refused";
    Seconds(0.3f);
    screen->OnButtonPressed(above->name);  // back up into its old cell, now the gap
    EXPECT_NE(above->move, nullptr);
}

TEST_F(TailsTest, TheWobbleJumpsByTheTableAndAPressWhileItRunsAddsNothing) {
    CTailsScreen* screen = Open();
    SetBoard(*screen, {});
    CBttnTail* stone = Stone(*screen, "00");
    const float restX = stone->x;
    // Called on the stone itself, so the screen's own checks on a press play no part here.
    stone->Wobble();
    CAnimationEffector* first = stone->wobble;
    stone->Wobble();
    EXPECT_EQ(stone->wobble, first);
    // The part above 5 shrinks to about 0.43 of itself at each jump: 5, 2.17, 0.94, 0.41, 0.18,
    // 0.08.
    const float offsets[] = {10.0f, 7.17f, 5.94f, 5.41f, 5.18f, 5.08f};
    // The highest jump in each sixth of a second, sampled finely.
    float peaks[6] = {};
    const float step = 1.0f / 240.0f;
    for (int i = 0; i < 240; ++i) {
        // 240 frames of 1/240 s make one second, 40 samples to each sixth. Sample 100 gives 100 /
        // 240 * 6 = 2.5, so it falls in peaks[2]. The cap at 5 keeps the index inside the array.
        const int sixth = std::min(5, static_cast<int>(i * step * 6.0f));
        peaks[sixth] = std::max(peaks[sixth], stone->x - restX);
        Frame(-100, -100, {}, 0, step);
    }
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(peaks[k], offsets[k], 0.05f) << k;
    Seconds(0.2f);
    EXPECT_NEAR(stone->x, restX, 0.01f);
}

TEST_F(TailsTest, AStoneThatSlidesWhileItWobblesEndsOnItsNewCell) {
    CTailsScreen* screen = Open();
    // Gap at (0, 2): (0, 0) is two away and wobbles; (0, 1) slides right;
    // then (0, 0) is next to the gap and slides while its wobble still runs.
    SetBoard(*screen, {{"TailsStone_02", {1, 1}}});
    CBttnTail* far = Stone(*screen, "00");
    CBttnTail* middle = Stone(*screen, "01");
    screen->OnButtonPressed(far->name);
    ASSERT_NE(far->wobble, nullptr);
    screen->OnButtonPressed(middle->name);
    // Half a second is long enough for the slide to end and short enough for the one-second wobble
    // to go on. A press during the slide would be dropped.
    Seconds(0.5f);
    ASSERT_EQ(screen->board.At(0, 2), middle);
    ASSERT_NE(far->wobble, nullptr) << "still wobbling";
    screen->OnButtonPressed(far->name);
    EXPECT_EQ(far->wobble, nullptr);
    // Runs well past the time the wobble would have ended, so a late return to its old rest
    // position would show in the checks below.
    Seconds(1.5f);
    EXPECT_EQ(screen->board.At(0, 1), far);
    EXPECT_FLOAT_EQ(far->x, kTailsCells[1].x) << "drawn where the board says";
    EXPECT_FLOAT_EQ(far->y, kTailsCells[1].y);
}

TEST_F(TailsTest, ASolvedBoardPlaysTheGemsIgnoresPressesAndOpensTheWindowFiveSecondsLater) {
    CTailsScreen* screen = Open();
    SetBoard(*screen, {});
    Frames(1);
    ASSERT_NE(screen->levelCompleteTimer, nullptr) << "solved at the first update";
    for (CBttnTail* t : screen->board.cells) {
        if (t) {
            EXPECT_TRUE(t->IsGemPlaying());
        }
    }
    EXPECT_TRUE(screen->centreGem->animation->IsPlaying());
    EXPECT_FALSE(Active(screen->skipButton));
    // Stone 01 lies directly above the gap and would slide on an unsolved board, so neither a
    // slide nor a wobble means the press was ignored.
    CBttnTail* above = Stone(*screen, "01");
    screen->OnButtonPressed(above->name);
    EXPECT_EQ(above->move, nullptr);
    EXPECT_EQ(above->wobble, nullptr);
    // 4.9 s and then 0.2 s more bracket the five-second delay from both sides.
    Seconds(4.9f);
    EXPECT_EQ(Find<CWinMiniGameScreen>("WinScreen"), nullptr);
    Seconds(0.2f);
    EXPECT_NE(Find<CWinMiniGameScreen>("WinScreen"), nullptr);
}

TEST_F(TailsTest, ThePlayRootOpensItAttachedAtLayerFortySeven) {
    // The launcher has to be registered before StartMiniGame asks for the game; TearDown clears it
    // again.
    RegisterTailsLauncher();
    auto* root = new CPlayScreen;
    Manager()->Add(root);
    root->StartMiniGame(MAGIC_PLACE_TAILS);
    Frame();
    auto screens = Live<CTailsScreen>();
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0]->parent, root);
    // Open passes layer 47 itself, so this is the place where the launcher's own choice of layer
    // is tested.
    EXPECT_FLOAT_EQ(screens[0]->layer, 47.0f);
    root->Kill();
    Frame();
}

}  // namespace
}  // namespace tails_test
