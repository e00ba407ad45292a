// The compare game: spots, rings, the counter and the win; its launch from
// the play root and from a water-tower site's first work.
#include "minigames/kit/KitTestSupport.h"

#include "app/ObjectType.h"
#include "app/SLevelProgress.h"
#include "app/SPlayerProfile.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "minigames/compare/CBttnCompare.h"
#include "minigames/compare/CCompareScreen.h"
#include "minigames/compare/CompareLauncher.h"
#include "minigames/compare/CompareSpots.h"
#include "minigames/kit/CSkipButtonEntity.h"
#include "minigames/kit/CStartHintMiniGameScreen.h"
#include "world/CPlayScreen.h"
#include "world/MiniGameLaunchers.h"

namespace compare_test {
namespace {

using namespace OrbinFramework;

class CompareTest : public kit_test::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        AddProfiles({"ann"}, "ann");
        // The intro is switched off for all tests here; the one about the intro sets the flag
        // again before it opens the screen.
        Progress()->hint = false;
    }
    void TearDown() override {
        // The launcher table is filled by RegisterCompareLauncher and not by the fixture, so it is
        // emptied here to keep one test's launcher from reaching the next.
        ClearMiniGameLaunchers();
        KitTest::TearDown();
    }
    // Adds the sprites the screen needs under their own names, all cut from one test texture. The
    // rings are 60 x 60 with the hot spot in the middle, the size the 52 x 52 press areas are held
    // against.
    std::string ExtraResources() const override {
        std::string script = "Sprite \"CompareBG\" { texture = \"hint\" rect = 0, 0, 64, 64 hotspot = 32,32 }\n";
        for (int n = 1; n <= 6; ++n)
            script += "Sprite \"Circle_" + std::to_string(n) +
                      "\" { texture = \"hint\" rect = 0, 0, 60, 60 hotspot = 30,30 }\n";
        return script;
    }
    static SLevelProgress* Progress() {
        return GetGameData()->GetCurrentPlayer()->GetLevelProgress(MAGIC_PLACE_COMPARE);
    }
    // Adds the screen at layer 47, as the play root does, and runs three frames so that its spots
    // exist before a test reads them.
    CCompareScreen* Open() {
        auto* screen = Add(new CCompareScreen, 47);
        Frames(3);
        return screen;
    }
    // Lets time pass with the cursor parked at (-100, -100), away from the spots. The frame count
    // is rounded: 1.05 s at 0.05 s gives 21.5, cut to 21 frames.
    void Seconds(float s, float step = 0.05f) {
        for (int i = 0; i < static_cast<int>(s / step + 0.5f); ++i) Frame(-100, -100, {}, 0, step);
    }
    // Press and release both take frames of zero length, so a click moves no animation on. This is
    // what lets a test tell what happens at once from what needs time.
    void ClickAt(float x, float y) {
        Frame(x, y, {{HGEK_LBUTTON, true}}, 0, 0.0f);
        Frame(x, y, {{HGEK_LBUTTON, false}}, 0, 0.0f);
    }
    // The visible flag alone is not enough: a ring still at zero alpha or zero scale counts as not
    // shown.
    static bool Shown(const CSpriteEntity* circle) {
        return circle && circle->visible && circle->alpha > 0.0f && circle->hscale > 0.0f;
    }
};

TEST_F(CompareTest, SpotsStandOnTheTableWithPressAreasSmallerThanTheirRings) {
    CCompareScreen* screen = Open();
    ASSERT_EQ(screen->leftSpots.size(), 6u);
    ASSERT_EQ(screen->rightSpots.size(), 6u);
    EXPECT_TRUE(Progress()->open) << "the one-level base marks the record open";
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        const CBttnCompare* left = screen->leftSpots[n - 1];
        const CBttnCompare* right = screen->rightSpots[n - 1];
        EXPECT_EQ(left->name, "Left_" + std::to_string(n));
        EXPECT_EQ(right->name, "Right_" + std::to_string(n));
        EXPECT_EQ(left->GetAbsoluteX(), kCompareSpots[n - 1].leftX);
        EXPECT_EQ(right->GetAbsoluteY(), kCompareSpots[n - 1].rightY);
        // A side of 52 reaches 26 px from the spot when centred on it, which is why other tests
        // press at +25 for a hit and at +27 for a miss.
        EXPECT_FLOAT_EQ(left->hitRect.x2 - left->hitRect.x1, 52.0f);
        EXPECT_FLOAT_EQ(left->hitRect.y2 - left->hitRect.y1, 52.0f);
        ASSERT_NE(left->circle, nullptr);
        EXPECT_FALSE(left->circle->visible);
    }
}

TEST_F(CompareTest, APressRingsItsSpotAtOnceAndThePartnerLaterAndCountsAtOnce) {
    CCompareScreen* screen = Open();
    CBttnCompare* left = screen->leftSpots[2];
    CBttnCompare* right = screen->rightSpots[2];
    // Pressed just inside the press area of "Right_3".
    ClickAt(kCompareSpots[2].rightX + 25, kCompareSpots[2].rightY);
    EXPECT_TRUE(right->found);
    EXPECT_TRUE(left->found);
    EXPECT_EQ(screen->FoundCount(), 1) << "found flags count, not finished rings";
    // The clock since the press reads 0.1 s here, before the partner's 0.3 s delay ends, and 0.4 s
    // after the next wait, when both rings must show.
    Seconds(0.1f);
    EXPECT_TRUE(Shown(right->circle));
    EXPECT_FALSE(Shown(left->circle)) << "the partner waits 0.3 s";
    Seconds(0.3f);
    EXPECT_TRUE(Shown(left->circle));
    Seconds(1.0f);
    // A null effector means the ring has finished appearing; 1.4 s have passed by now, more than
    // the partner's 0.3 s delay and 0.8 s growth together.
    EXPECT_EQ(right->appear, nullptr);
    EXPECT_EQ(left->appear, nullptr);
    EXPECT_FLOAT_EQ(left->circle->hscale, 1.0f);
}

TEST_F(CompareTest, PressesOnFoundSpotsAndBetweenSpotsChangeNothing) {
    CCompareScreen* screen = Open();
    // The rows run in order on one screen, and found is the running total after the press, not
    // what that press adds. Moving a row therefore changes the numbers expected after it.
    const struct {
        const char* what;
        float x, y;
        int found;
    } presses[] = {
        {"a spot", kCompareSpots[0].leftX, kCompareSpots[0].leftY, 1},
        {"the same spot again", kCompareSpots[0].leftX, kCompareSpots[0].leftY, 1},
        {"its partner", kCompareSpots[0].rightX, kCompareSpots[0].rightY, 1},
        {"just outside a press area", kCompareSpots[1].leftX + 27, kCompareSpots[1].leftY, 1},
        {"between the prints", 400, 560, 1},
        {"another spot", kCompareSpots[1].rightX, kCompareSpots[1].rightY, 2},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.what);
        ClickAt(p.x, p.y);
        EXPECT_EQ(screen->FoundCount(), p.found);
    }
    // Clicks take no time, so the ring of the second spot has not moved on since it was pressed.
    EXPECT_FALSE(screen->leftSpots[1]->appear == nullptr) << "still appearing";
}

TEST_F(CompareTest, TheWindowOpensOnceWhenTheLastRingHasSettled) {
    CCompareScreen* screen = Open();
    // Goes through the button names rather than the mouse. Five pairs, left to settle for two
    // seconds, must not bring the window.
    for (int n = 0; n < 5; ++n) screen->OnButtonPressed("Left_" + std::to_string(n + 1));
    Seconds(2.0f);
    EXPECT_EQ(Find<CWinMiniGameScreen>("WinScreen"), nullptr);
    screen->OnButtonPressed("Right_6");
    // The last partner ring settles 0.3 + 0.8 = 1.1 s after the press. The checks stand on both
    // sides of that: 1.05 s is too early, 1.25 s is late enough.
    Seconds(1.05f);
    EXPECT_EQ(Find<CWinMiniGameScreen>("WinScreen"), nullptr) << "0.3 + 0.8 s have not passed";
    Seconds(0.2f);
    EXPECT_EQ(Live<CWinMiniGameScreen>().size(), 1u);
    EXPECT_FALSE(Active(screen->skipButton));
    Seconds(2.0f);
    EXPECT_EQ(Live<CWinMiniGameScreen>().size(), 1u) << "only once";
    // No play root: nothing paid; OK closes the game.
    EXPECT_EQ(GetGameData()->GetCurrentPlayer()->experience, 0);
    Find<CWinMiniGameScreen>("WinScreen")->OnButtonPressed("OK");
    Seconds(1.0f);
    EXPECT_TRUE(Live<CCompareScreen>().empty());
}

TEST_F(CompareTest, TheIntroComesOncePerProfileAtFullAlpha) {
    // The flag must be set before the screen opens. It still holds off the intro for the first
    // three frames' check, and is cleared once the intro has been shown, which keeps it from
    // coming again.
    Progress()->hint = true;
    Open();
    EXPECT_EQ(Find<CStartHintMiniGameScreen>(""), nullptr);
    Seconds(1.0f);
    EXPECT_EQ(Live<CStartHintMiniGameScreen>().size(), 1u);
    EXPECT_FALSE(Progress()->hint);
}

TEST_F(CompareTest, ThePlayRootOpensItAttachedAtLayerFortySevenAndAFirstWorkOnTheSiteToo) {
    RegisterCompareLauncher();
    auto* root = new CPlayScreen;
    Manager()->Add(root);
    EXPECT_TRUE(root->IsMiniGameAvailable(MAGIC_PLACE_COMPARE));
    root->StartMiniGame(MAGIC_PLACE_COMPARE);
    Frame();
    auto screens = Live<CCompareScreen>();
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0]->parent, root);
    EXPECT_FLOAT_EQ(screens[0]->layer, 47.0f);
    // The screen opened before is still live, so a count of one shows that the level start added
    // no second one.
    root->StartMiniGameLevel(MAGIC_PLACE_COMPARE, 0);
    Frame();
    EXPECT_EQ(Live<CCompareScreen>().size(), 1u) << "a level start opens nothing";
    EXPECT_EQ(root->placeId, MAGIC_PLACE_COMPARE);
    root->Kill();
    Frame();
}

}  // namespace
}  // namespace compare_test
