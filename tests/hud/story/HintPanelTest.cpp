// The tutorial hint panel and the world's two ways of showing one.
#include "hud/IslandGameFixture.h"

#include "app/HintId.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/gui/CBestTextEntity.h"
#include "framework/gui/CMyButtonEntity.h"
#include "hud/COffViewArrow.h"
#include "hud/story/CHintGlobalScreen.h"
#include "tribe/CHumanEntity.h"

namespace hud_test {
namespace {

// The cases use hint 22, which the island's own chain of hints never shows,
// so the world's hint driver leaves their panels to the test.
class HintPanelTest : public IslandGameTest {
protected:
    CHintGlobalScreen* Scrolled(int id, float worldX, bool click = false) {
        return world->ShowFastHint(id, "TEXT", hgeVector(0, -15), click, hgeVector(worldX, 1000), hgeVector(10, -60));
    }
    CHintGlobalScreen* Placed(int id, bool click = false) {
        return world->ShowFastHintWithPointer(id, "TEXT", hgeVector(0, -15), click, hgeVector(570, 610),
                                              hgeVector(120, 40), -0.5f);
    }
    void Settle() { Run(6.0f, 0.1f); }
};

TEST_F(HintPanelTest, ShowsOnlyWhenEveryConditionHolds) {
    const struct {
        const char* what;
        bool pending, hints, otherPanel;
        float x;
        bool scrolled, placed;
    } cases[] = {
        {"all hold", true, true, false, 1000, true, true},
        {"not pending", false, true, false, 1000, false, false},
        {"player without hints", true, false, false, 1000, false, false},
        {"another panel lives", true, true, true, 1000, false, false},
        {"just inside the right edge", true, true, false, 2671.9f, true, true},
        {"at the right edge", true, true, false, 2672, false, true},
    };
    for (const auto& c : cases) {
        for (bool withPointer : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (withPointer ? ", with pointer" : ", scrolled"));
            world->pendingHints.clear();
            if (c.pending) world->pendingHints.push_back(HINT_FAST_BTTN_DUSTBIN);
            Player()->use_hint = c.hints;
            CHintGlobalScreen* other = c.otherPanel ? new CHintGlobalScreen : nullptr;
            if (other) Manager()->Add(other);
            CHintGlobalScreen* panel =
                withPointer ? world->ShowFastHintWithPointer(HINT_FAST_BTTN_DUSTBIN, "T", hgeVector(), false,
                                                             hgeVector(400, 300), hgeVector(0, 50), 0)
                            : world->ShowFastHint(HINT_FAST_BTTN_DUSTBIN, "T", hgeVector(), false, hgeVector(c.x, 500),
                                                  hgeVector());
            EXPECT_EQ(panel != nullptr, withPointer ? c.placed : c.scrolled);
            if (panel) {
                EXPECT_FLOAT_EQ(panel->layer, withPointer ? 35.0f : 24.0f);
                EXPECT_EQ(panel->hintId, HINT_FAST_BTTN_DUSTBIN);
                EXPECT_EQ(world->GetActiveHint(), panel);
                panel->CloseImmediately();
            }
            if (other) other->CloseImmediately();
            Frame(400, 300);
            Frame(400, 300);
            EXPECT_EQ(CHintGlobalScreen::OpenCount, 0);
            EXPECT_TRUE(world->openHintPanels.empty());
        }
    }
}

TEST_F(HintPanelTest, WithoutAGameNoPanel) {
    world->pendingHints.push_back(HINT_FAST_BTTN_DUSTBIN);
    CTerrainEntity* loose = MakeWorld();
    loose->pendingHints.push_back(HINT_FAST_BTTN_DUSTBIN);
    root->gameScreen = nullptr;
    EXPECT_EQ(loose->ShowFastHintWithPointer(HINT_FAST_BTTN_DUSTBIN, "T", hgeVector(), false, hgeVector(), hgeVector(), 0),
              nullptr);
    root->gameScreen = screen;
}

TEST_F(HintPanelTest, ClickToContinueClosesOnEitherButtonOnlyOnceFullyShown) {
    for (int button : {HGEK_LBUTTON, HGEK_RBUTTON}) {
        SCOPED_TRACE(button);
        world->pendingHints = {HINT_FAST_RESOURCE_PANEL};
        CHintGlobalScreen* panel = Placed(HINT_FAST_RESOURCE_PANEL, true);
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(world->openHintPanels.empty());  // closes itself, not through the world
        Frame(10, 10, {{button, true}}, 0.1f);
        Frame(10, 10, {{button, false}}, 0.1f);
        EXPECT_LT(panel->GetAbsoluteAlpha(), 1.0f);
        EXPECT_FALSE(panel->closeWhenFaded);
        Settle();
        ASSERT_FLOAT_EQ(panel->GetAbsoluteAlpha(), 1.0f);
        Frame(790, 590, {{button, true}}, 0.1f);  // anywhere on the screen
        EXPECT_TRUE(panel->closeWhenFaded);
        Settle();
        EXPECT_EQ(CHintGlobalScreen::OpenCount, 0);
        EXPECT_FALSE(world->IsHintPending(HINT_FAST_RESOURCE_PANEL));
    }
}

TEST_F(HintPanelTest, AHintPendingTwiceIsShownTwice) {
    world->pendingHints = {HINT_FAST_BTTN_DUSTBIN, HINT_FAST_BTTN_DUSTBIN};
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NE(Placed(HINT_FAST_BTTN_DUSTBIN), nullptr);
        EXPECT_TRUE(world->CloseFastHint(HINT_FAST_BTTN_DUSTBIN));
        Settle();
    }
    EXPECT_FALSE(world->IsHintPending(HINT_FAST_BTTN_DUSTBIN));
    EXPECT_EQ(Placed(HINT_FAST_BTTN_DUSTBIN), nullptr);
}

TEST_F(HintPanelTest, CloseFastHintFadesAVisiblePanelAndDeletesATransparentOne) {
    world->pendingHints = {HINT_FAST_BTTN_DUSTBIN, HINT_FAST_BTTN_DUSTBIN};
    CHintGlobalScreen* panel = Placed(HINT_FAST_BTTN_DUSTBIN);
    Settle();
    ASSERT_FLOAT_EQ(panel->GetAbsoluteAlpha(), 1.0f);
    EXPECT_TRUE(world->CloseFastHint(HINT_FAST_BTTN_DUSTBIN));
    EXPECT_FALSE(panel->dead);
    EXPECT_TRUE(panel->closeWhenFaded);
    Settle();
    EXPECT_EQ(CHintGlobalScreen::OpenCount, 0);

    panel = Placed(HINT_FAST_BTTN_DUSTBIN);
    ASSERT_FLOAT_EQ(panel->GetAbsoluteAlpha(), 0.0f);
    EXPECT_TRUE(world->CloseFastHint(HINT_FAST_BTTN_DUSTBIN));
    EXPECT_TRUE(panel->dead);
    EXPECT_FALSE(world->CloseFastHint(HINT_FAST_BTTN_DUSTBIN));
}

TEST_F(HintPanelTest, StandsByAPointInViewAndPointsFromTheEdgeAtOneOffIt) {
    const struct {
        const char* what;
        hgeVector point;
        hgeVector place;  // the panel's screen position
        bool turned;      // its own arrow turned toward the point
        bool edgeArrow;
    } cases[] = {
        {"a point in view", hgeVector(300, 350), hgeVector(310, 290), false, false},
        {"a point in view near the top", hgeVector(300, 100), hgeVector(310, 235), true, false},
        {"a point off to the right", hgeVector(1500, 350), hgeVector(550, 290), false, true},
        {"a point far below", hgeVector(300, 1500), hgeVector(310, 400), false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world->SetViewPosition(hgeVector(0, 0));
        world->pendingHints = {HINT_FAST_SHAMAN_HUT};
        CHintGlobalScreen* panel =
            world->ShowFastHint(HINT_FAST_SHAMAN_HUT, "T", hgeVector(), false, c.point, hgeVector(10, -60));
        ASSERT_NE(panel, nullptr);
        Run(10.0f);
        EXPECT_FLOAT_EQ(world->x, 0.0f) << "the view stays";
        EXPECT_FLOAT_EQ(world->y, 0.0f);
        EXPECT_FLOAT_EQ(panel->GetAbsoluteAlpha(), 1.0f);
        EXPECT_FLOAT_EQ(panel->GetAbsoluteX(), c.place.x);
        EXPECT_FLOAT_EQ(panel->GetAbsoluteY(), c.place.y);
        ASSERT_NE(panel->offViewArrow, nullptr);
        EXPECT_EQ(panel->offViewArrow->IsPointing(), c.edgeArrow);
        EXPECT_EQ(panel->pointer->IsShown(), !c.edgeArrow);
        EXPECT_EQ(panel->background->IsShown(), !c.edgeArrow) << "no parchment saying \"here\" off its point";
        EXPECT_EQ(panel->pointer->angle != 0.0f, c.turned);
        world->CloseFastHint(HINT_FAST_SHAMAN_HUT);
        Settle();
    }
}

// A panel beside its edge arrow once stood on the arrow and its caption (a
// point straight above); the arrow is drawn under panels and windows.
TEST_F(HintPanelTest, APanelBesideItsEdgeArrowLeavesItClear) {
    const struct {
        const char* what;
        hgeVector point;
    } cases[] = {
        {"straight above", hgeVector(350, -600)},
        {"straight below", hgeVector(350, 1500)},
        {"off to the left", hgeVector(-900, 300)},
        {"off to the right", hgeVector(1700, 150)},
        {"off the upper left corner", hgeVector(-700, -500)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world->SetViewPosition(hgeVector(0, 0));
        world->pendingHints = {HINT_FAST_SHAMAN_HUT};
        // Offset up, as the tutorial's panels are: toward a top arrow.
        CHintGlobalScreen* panel =
            world->ShowFastHint(HINT_FAST_SHAMAN_HUT, "T", hgeVector(), false, c.point, hgeVector(0, -65));
        ASSERT_NE(panel, nullptr);
        Run(2.0f);
        COffViewArrow* arrow = panel->offViewArrow;
        ASSERT_NE(arrow, nullptr);
        ASSERT_TRUE(arrow->IsPointing());
        const float px = panel->GetAbsoluteX(), py = panel->GetAbsoluteY();
        const hgeRect parchment(px - 150, py - 225, px + 150, py - 55);
        const hgeRect taken = arrow->FootprintFor(c.point);
        EXPECT_FALSE(parchment.Intersect(&taken))
            << "the parchment (" << parchment.x1 << ", " << parchment.y1 << ")-(" << parchment.x2 << ", "
            << parchment.y2 << ") covers the arrow (" << taken.x1 << ", " << taken.y1 << ")-(" << taken.x2 << ", "
            << taken.y2 << ")";
        EXPECT_GE(parchment.x1, 0.0f);
        EXPECT_LE(parchment.x2, 800.0f);
        EXPECT_GE(parchment.y1, 0.0f);
        EXPECT_LE(parchment.y2, CTerrainEntity::kHudTop);
        EXPECT_LT(arrow->GetAbsoluteLayer(), panel->GetAbsoluteLayer());
        EXPECT_LT(arrow->GetAbsoluteLayer(), 35.0f) << "over the windows";
        world->CloseFastHint(HINT_FAST_SHAMAN_HUT);
        Settle();
    }
}

TEST_F(HintPanelTest, ItsEdgeArrowTakesTheViewThereWithoutClosingIt) {
    for (bool click : {false, true}) {
        SCOPED_TRACE(click ? "click to continue" : "closed by its action");
        world->SetViewPosition(hgeVector(0, 0));
        world->pendingHints = {HINT_FAST_SHAMAN_HUT};
        CHintGlobalScreen* panel = Scrolled(HINT_FAST_SHAMAN_HUT, 1500, click);
        ASSERT_NE(panel, nullptr);
        Settle();
        ASSERT_TRUE(panel->offViewArrow->IsPointing());
        EXPECT_EQ(panel->background->IsShown(), click) << "only one to be clicked away stands off its point";
        // On the view's lower edge toward the point, turned right and down.
        EXPECT_FLOAT_EQ(panel->offViewArrow->GetAbsoluteY(), CTerrainEntity::kHudTop - COffViewArrow::kFootInset);
        EXPECT_GT(panel->offViewArrow->GetAbsoluteX(), 600.0f);
        EXPECT_GT(panel->offViewArrow->button->angle, 1.57f);
        EXPECT_LT(panel->offViewArrow->button->angle, 3.14f);
        const float ax = panel->offViewArrow->GetAbsoluteX(), ay = panel->offViewArrow->GetAbsoluteY();
        Frame(ax, ay, {}, 0.1f);
        Frame(ax, ay, {{HGEK_LBUTTON, true}}, 0.1f);
        Frame(ax, ay, {{HGEK_LBUTTON, false}}, 0.1f);
        Settle();
        EXPECT_FALSE(panel->closeWhenFaded) << "the panel stays";
        EXPECT_NEAR(world->x, 400.0f - 1500.0f, 0.5f);
        EXPECT_NEAR(world->y, 300.0f - 1000.0f, 0.5f);
        EXPECT_FALSE(panel->offViewArrow->IsPointing());
        // By the point now, at the screen's middle plus its offset.
        EXPECT_NEAR(panel->GetAbsoluteX(), 410.0f, 0.5f);
        EXPECT_NEAR(panel->GetAbsoluteY(), 240.0f, 0.5f);
        EXPECT_TRUE(panel->background->IsShown());
        // The player moves the view away and back: the parchment goes with
        // the point and comes back by it; the edge arrow shows meanwhile.
        world->ScrollBy(hgeVector(900, 0));
        Frame(400, 300, {}, 0.1f);
        EXPECT_TRUE(panel->offViewArrow->IsPointing());
        EXPECT_EQ(panel->background->IsShown(), click);
        world->ScrollBy(hgeVector(-900, 0));
        Frame(400, 300, {}, 0.1f);
        EXPECT_FALSE(panel->offViewArrow->IsPointing());
        EXPECT_TRUE(panel->background->IsShown());
        EXPECT_NEAR(panel->GetAbsoluteX(), 410.0f, 0.5f);
        panel->CloseImmediately();
        Settle();
    }
}

TEST_F(HintPanelTest, FollowsItsAnchorKeepingItsScreenPlaceAndDiesWithIt) {
    auto* anchor = new CEntity;
    anchor->AttachTo(world);
    anchor->SetPosition(700, 700);
    Manager()->Add(anchor);
    world->SetViewPosition(hgeVector(0, 0));
    world->pendingHints = {HINT_FAST_SHAMAN_HUT};
    CHintGlobalScreen* panel =
        world->ShowFastHint(HINT_FAST_SHAMAN_HUT, "TEXT", hgeVector(0, -15), false, hgeVector(400, 300), hgeVector(10, -60));
    panel->anchor = anchor;
    Run(3.0f);
    ASSERT_EQ(panel->parent, anchor);
    EXPECT_FLOAT_EQ(panel->GetAbsoluteX(), 410);
    EXPECT_FLOAT_EQ(panel->GetAbsoluteY(), 240);
    world->ScrollBy(hgeVector(-50, 0));
    EXPECT_FLOAT_EQ(panel->GetAbsoluteX(), 360);

    anchor->Kill();
    Frame(400, 300);
    Frame(400, 300);
    EXPECT_EQ(CHintGlobalScreen::OpenCount, 0);
    EXPECT_EQ(world->GetActiveHint(), nullptr);
    EXPECT_FALSE(world->CloseFastHint(HINT_FAST_SHAMAN_HUT));
    Frame(300, 200, {{HGEK_LBUTTON, true}});
    Frame(300, 200, {{HGEK_LBUTTON, false}});
    Frame(300, 200);  // the drag goes before the world
}

// A click on a panel's parchment is the panel's: one with "Click to
// continue" closes, any other stays; the selected member gets no order.
TEST_F(HintPanelTest, AClickOnAnyPanelGivesTheSelectedMemberNoOrder) {
    CHumanEntity* member = world->AddHuman(hgeVector(20, 20), world->NextHumanId(), 30, false, SAppearance(), "A", 2);
    ASSERT_NE(member, nullptr);
    const struct {
        const char* what;
        bool panel;
        bool placed;
        bool click;
    } cases[] = {
        {"no panel: the click is an order", false, false, false},
        {"by a point, closed by its action", true, false, false},
        {"by a point, click to continue", true, false, true},
        {"placed, closed by its action", true, true, false},
        {"placed, click to continue", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world->CenterViewOn(hgeVector(1500, 1000));
        world->pendingHints = {HINT_FAST_SHAMAN_HUT};
        CHintGlobalScreen* panel = nullptr;
        if (c.panel) {
            panel = c.placed ? Placed(HINT_FAST_SHAMAN_HUT, c.click) : Scrolled(HINT_FAST_SHAMAN_HUT, 1500, c.click);
            ASSERT_NE(panel, nullptr);
        }
        Settle();
        member->commands.clear();
        member->SetSelected(true);
        // On the parchment's upper part, above the bar.
        hgeVector at(400, 200);
        if (panel) {
            const hgeRect sheet = panel->ParchmentRect();
            at = hgeVector((sheet.x1 + sheet.x2) / 2, sheet.y1 + 30);
            ASSERT_LT(at.y, CTerrainEntity::kHudTop);
        }
        Frame(at.x, at.y);
        Frame(at.x, at.y, {{HGEK_LBUTTON, true}});
        Frame(at.x, at.y, {{HGEK_LBUTTON, false}});
        Frame(at.x, at.y);
        EXPECT_EQ(member->commands.empty(), c.panel) << "an order from a click on the panel";
        EXPECT_TRUE(member->selected);
        if (panel) {
            EXPECT_EQ(panel->closeWhenFaded, c.click);
            if (!panel->closeWhenFaded) panel->CloseImmediately();
        }
        Settle();
    }
}

TEST_F(HintPanelTest, DefaultPointerAndItsReplacement) {
    auto* panel = new CHintGlobalScreen;
    Manager()->Add(panel);
    ASSERT_NE(panel->pointer, nullptr);
    EXPECT_EQ(panel->pointer->parent, panel->background);
    EXPECT_FLOAT_EQ(panel->pointer->x, 0);
    EXPECT_FLOAT_EQ(panel->pointer->y, 50);
    EXPECT_FLOAT_EQ(panel->pointer->angle, 0);
    EXPECT_FLOAT_EQ(panel->background->y, -140);
    EXPECT_FLOAT_EQ(panel->GetAbsoluteAlpha(), 0.0f);
    Run(0.7f);
    EXPECT_NEAR(panel->pointer->vscale, 0.9f, 0.02f);  // pulses
    panel->SetText("T", hgeVector(0, -45), 0.55f);
    EXPECT_FLOAT_EQ(panel->text->hscale, 0.85f);
    panel->RemovePointer();
    EXPECT_EQ(panel->pointer, nullptr);
    panel->CloseImmediately();
}

TEST_F(HintPanelTest, SkipTutorialIsShownWhilePanelsLive) {
    ASSERT_TRUE(screen->skipButton->IsHidden());
    world->pendingHints = {HINT_FAST_BTTN_DUSTBIN};
    CHintGlobalScreen* panel = Placed(HINT_FAST_BTTN_DUSTBIN);
    EXPECT_FALSE(screen->skipButton->IsHidden());
    EXPECT_FALSE(screen->skipButton->paused);
    panel->CloseImmediately();
    Frame(400, 300);
    Frame(400, 300);
    EXPECT_TRUE(screen->skipButton->IsHidden());
    EXPECT_TRUE(screen->skipButton->paused);
}

}  // namespace
}  // namespace hud_test
