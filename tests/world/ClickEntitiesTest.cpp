// The island's input layer: ripples on deep water, the left-button drag and
// the edge arrows, driven frame by frame through the headless engine.
#include "WorldTestSupport.h"

#include "app/HintId.h"
#include "app/ObjectType.h"
#include "hud/story/CHintGlobalScreen.h"
#include "world/CChooseRegionEntity.h"
#include "world/CClickWaterEntity.h"
#include "world/CMovePointerEntity.h"

#include <cmath>

namespace world_test {
namespace {

// The island is 40 by 30 cells of 20 px, with deep water from row 20 down. With the view at the
// origin the sea therefore starts at y 400, and the strip from there to 467 is what a click above
// the HUD can hit.
class ClickEntitiesTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        world = MakeWorld(40, 30);
        for (int i = 0; i < 40; ++i)
            for (int j = 20; j < 30; ++j) world->cells.At(i, j).type = DEEP_WATER;
        Frame(0, 0);
    }

    // Killed ripples are skipped, since they can stay among the world's children until a later
    // frame removes them.
    int Ripples() const {
        int n = 0;
        for (CEntity* child : world->children)
            if (dynamic_cast<CClickWaterEntity*>(child) && !child->dead) ++n;
        return n;
    }

    // A bare hint panel the world treats as its active hint.
    CHintGlobalScreen* OpenHint(int id) {
        auto* panel = new CHintGlobalScreen;
        panel->hintId = id;
        Manager()->Add(panel);
        world->openHintPanels.push_back(panel);
        return panel;
    }

    CTerrainEntity* world = nullptr;
};

// At y 468 the cell is still sea, row 23, so only the HUD can explain the missing ripple. At x 900
// the column would be 45, and the grid ends at 39.
TEST_F(ClickEntitiesTest, RippleOnlyOnDeepWaterAboveTheHud) {
    const struct {
        const char* what;
        int key;
        float x, y;
        int ripples;
    } cases[] = {
        {"left click on the sea at y 467", HGEK_LBUTTON, 100, 467, 1},
        {"the HUD starts at y 468", HGEK_LBUTTON, 100, 468, 0},
        {"right click", HGEK_RBUTTON, 100, 450, 1},
        {"land", HGEK_LBUTTON, 100, 100, 0},
        {"off the grid", HGEK_LBUTTON, 900, 450, 0},
        {"another key", HGEK_MBUTTON, 100, 450, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (CEntity* child : world->children)
            if (dynamic_cast<CClickWaterEntity*>(child)) child->Kill();
        Frame(c.x, c.y, {{c.key, true}});
        Frame(c.x, c.y, {{c.key, false}});
        EXPECT_EQ(Ripples(), c.ripples);
    }
}

TEST_F(ClickEntitiesTest, RippleGrowsFadesAndDiesAfterTwoSeconds) {
    Frame(200, 460, {{HGEK_LBUTTON, true}});
    ASSERT_EQ(Ripples(), 1);
    CClickWaterEntity* ripple = nullptr;
    for (CEntity* child : world->children)
        if (auto* r = dynamic_cast<CClickWaterEntity*>(child)) ripple = r;
    EXPECT_FLOAT_EQ(ripple->GetAbsoluteX(), 200.0f);
    EXPECT_FLOAT_EQ(ripple->GetAbsoluteY(), 460.0f);
    // Fifty steps of 0.02 s reach the middle of the ripple's life, where it is at full alpha and
    // squashed to 0.6 in height; the 60 steps after that end at 2.2 s, past its death. The
    // tolerance allows for a frame more or less.
    for (int n = 0; n < 50; ++n) Frame(200, 460, {}, 0.02f);  // 1 s
    EXPECT_NEAR(ripple->alpha, 1.0f, 0.05f);
    EXPECT_NEAR(ripple->hscale, 1.0f, 0.05f);
    EXPECT_NEAR(ripple->vscale, 0.6f, 0.05f);
    for (int n = 0; n < 60; ++n) Frame(200, 460, {}, 0.02f);
    EXPECT_EQ(Ripples(), 0);
}

TEST_F(ClickEntitiesTest, DragFollowsTheMouseAndCountsItself) {
    world->SetViewPosition(hgeVector(-100, -100));
    Frame(300, 200, {{HGEK_LBUTTON, true}});
    ASSERT_NE(world->regionDrag, nullptr);
    EXPECT_EQ(CChooseRegionEntity::LiveCount, 1);
    Frame(320, 190);
    // The island moves with the mouse pixel for pixel: 20 right and 10 up turn (-100, -100) into
    // (-80, -110).
    EXPECT_FLOAT_EQ(world->x, -80.0f);
    EXPECT_FLOAT_EQ(world->y, -110.0f);
    Frame(320, 190, {{HGEK_LBUTTON, false}});
    // The release clears the world's pointer at once, but the count is read only after one more
    // frame, when the drag itself is gone.
    EXPECT_EQ(world->regionDrag, nullptr);
    Frame(320, 190);
    EXPECT_EQ(CChooseRegionEntity::LiveCount, 0);

    // No drag starts over the HUD.
    Frame(300, 468, {{HGEK_LBUTTON, true}});
    EXPECT_EQ(world->regionDrag, nullptr);
}

TEST_F(ClickEntitiesTest, DragHintClosesOnlyAfterMoreThanTenPixels) {
    const struct {
        const char* what;
        float dx;
        bool closed;
    } cases[] = {
        {"exactly 10 px", 10.0f, false},
        {"10.5 px", 10.5f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CHintGlobalScreen* panel = OpenHint(HINT_FAST_HOLD_LEFT_CLICK);
        Frame(200, 200, {{HGEK_LBUTTON, true}});
        Frame(200 + c.dx, 200);
        Frame(200 + c.dx, 200, {{HGEK_LBUTTON, false}});
        Frame(200 + c.dx, 200);
        const bool open = std::find(world->openHintPanels.begin(), world->openHintPanels.end(), panel) !=
                          world->openHintPanels.end();
        EXPECT_EQ(!open, c.closed);
        world->openHintPanels.clear();
        panel->Kill();
        Frame(0, 0);
    }
}

// The left and top edges belong to a rectangle, the right and bottom ones don't. The top one ends
// at 100 + 670 = 770, where its neighbour begins, so a pointer there hits just one of the two.
TEST(PointerRectTest, HotRectanglesAreHalfOpen) {
    const SPointerRect top{100, 0, 670, 30, false};
    const SPointerRect topRight{770, 0, 30, 30, false};
    EXPECT_TRUE(top.Contains(100, 0));
    EXPECT_FALSE(top.Contains(770, 0));
    EXPECT_TRUE(topRight.Contains(770, 0));
    EXPECT_FALSE(top.Contains(99.9f, 0));
    EXPECT_FALSE(top.Contains(400, 30));
}

TEST_F(ClickEntitiesTest, ArrowFadesInThenScrollsAndHidesAtOnce) {
    int calls = 0;
    auto* arrow = new CMovePointerEntity([&calls]() { ++calls; }, SPointerRect{100, 0, 670, 30, false});
    Manager()->Add(arrow);
    Frame(400, 100, {}, 0.05f);  // joins the manager
    Frame(400, 10, {}, 0.05f);
    EXPECT_NE(arrow->fadeIn, nullptr);
    EXPECT_EQ(calls, 0);
    // Five more steps, 0.25 s, complete the fade, and from then on a frame brings one call. The
    // count is stored because the exact frame of the first call isn't fixed here.
    for (int n = 0; n < 5; ++n) Frame(400, 10, {}, 0.05f);
    EXPECT_FLOAT_EQ(arrow->GetAbsoluteAlpha(), 1.0f);
    const int shown = calls;
    EXPECT_GT(shown, 0);
    Frame(400, 10, {}, 0.05f);
    EXPECT_EQ(calls, shown + 1);

    // Leaving the rectangle hides a fully shown arrow in the same frame.
    Frame(400, 100, {}, 0.05f);
    EXPECT_FLOAT_EQ(arrow->GetAbsoluteAlpha(), 0.0f);
    EXPECT_EQ(calls, shown + 1);

    // A condition that fails keeps it hidden.
    arrow->SetCondition([]() { return false; });
    // Half a second is more than the fade took before, so an arrow that ignored its condition
    // would show by now.
    for (int n = 0; n < 10; ++n) Frame(400, 10, {}, 0.05f);
    EXPECT_FLOAT_EQ(arrow->GetAbsoluteAlpha(), 0.0f);
    EXPECT_EQ(calls, shown + 1);
}

TEST_F(ClickEntitiesTest, ArrowsWaitForDragsAndHintPanels) {
    EXPECT_TRUE(CMovePointerEntity::CanScroll());
    Frame(300, 200, {{HGEK_LBUTTON, true}});
    EXPECT_FALSE(CMovePointerEntity::CanScroll());
    Frame(300, 200, {{HGEK_LBUTTON, false}});
    Frame(300, 200);
    EXPECT_TRUE(CMovePointerEntity::CanScroll());
    auto* panel = new CHintGlobalScreen;
    Manager()->Add(panel);
    // The panel holds scrolling back as soon as it is added, before a frame runs and without being
    // in the world's openHintPanels.
    EXPECT_FALSE(CMovePointerEntity::CanScroll());
    Frame(0, 0);
    panel->Kill();
    Frame(0, 0);
    EXPECT_TRUE(CMovePointerEntity::CanScroll());
}

}  // namespace
}  // namespace world_test
