// The tutorial hint panel and the world's two ways of showing one.
#include "hud/IslandGameFixture.h"

#include "app/HintId.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/gui/CBestTextEntity.h"
#include "framework/gui/CMyButtonEntity.h"
#include "hud/story/CHintGlobalScreen.h"
#include "tribe/CHumanEntity.h"

namespace hud_test {
namespace {

// The cases use hint 22, which the island's own chain of hints never shows,
// so the world's hint driver leaves their panels to the test.
class HintPanelTest : public IslandGameTest {
protected:
    // The hint id must already be in world->pendingHints, or the call returns null. The last
    // vector is the panel's offset from the window's centre (400, 300), so the panel stands at
    // (410, 240) whatever worldX is.
    CHintGlobalScreen* Scrolled(int id, float worldX, bool click = false) {
        return world->ShowFastHint(id, "TEXT", hgeVector(0, -15), click, hgeVector(worldX, 1000), hgeVector(10, -60));
    }
    // Puts the panel at a screen position instead of near a world point, so the limit on world x
    // does not apply. The hint must be pending here too, and the new panel is still fully
    // transparent when the call returns.
    CHintGlobalScreen* Placed(int id, bool click = false) {
        return world->ShowFastHintWithPointer(id, "TEXT", hgeVector(0, -15), click, hgeVector(570, 610),
                                              hgeVector(120, 40), -0.5f);
    }
    // Six seconds outlast the longest scroll in these cases, about 3.26 s, and the 1.3 s allowed
    // for the fade after it. A shown panel is then at alpha 1, and a closing one has been deleted.
    void Settle() { Run(6.0f, 0.1f); }
};

// Each row runs through both calls, because they share the first three conditions and differ only
// in the world's right edge. That edge is exclusive: x = 2671.9 is accepted and x = 2672 refused,
// but only for the scrolled panel.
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
            // The list is rebuilt for each run, so an entry left by an earlier row cannot make a
            // hint pending where the row says it is not.
            world->pendingHints.clear();
            if (c.pending) world->pendingHints.push_back(HINT_FAST_BTTN_DUSTBIN);
            Player()->use_hint = c.hints;
            // A bare panel without a hint id is enough to block both calls: what counts is that
            // some panel lives, not which hint it shows.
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
            // Closing only marks a panel dead, and it is deleted in the frames that follow. Both
            // counts must be back to zero before the next run, as a panel still alive would make
            // that run's call return null.
            Frame(400, 300);
            Frame(400, 300);
            EXPECT_EQ(CHintGlobalScreen::OpenCount, 0);
            EXPECT_TRUE(world->openHintPanels.empty());
        }
    }
}

// The hint is pending in the loose world as well, so the null result can only come from the root
// having no game screen.
TEST_F(HintPanelTest, WithoutAGameNoPanel) {
    world->pendingHints.push_back(HINT_FAST_BTTN_DUSTBIN);
    CTerrainEntity* loose = MakeWorld();
    loose->pendingHints.push_back(HINT_FAST_BTTN_DUSTBIN);
    root->gameScreen = nullptr;
    EXPECT_EQ(loose->ShowFastHintWithPointer(HINT_FAST_BTTN_DUSTBIN, "T", hgeVector(), false, hgeVector(), hgeVector(), 0),
              nullptr);
    // The root gets its screen back before the fixture is torn down.
    root->gameScreen = screen;
}

// The first click comes within 0.2 s of the panel's creation and must be ignored; the second comes
// at alpha 1 and must close it.
TEST_F(HintPanelTest, ClickToContinueClosesOnEitherButtonOnlyOnceFullyShown) {
    for (int button : {HGEK_LBUTTON, HGEK_RBUTTON}) {
        SCOPED_TRACE(button);
        world->pendingHints = {HINT_FAST_RESOURCE_PANEL};
        CHintGlobalScreen* panel = Placed(HINT_FAST_RESOURCE_PANEL, true);
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(world->openHintPanels.empty());  // closes itself, not through the world
        Frame(10, 10, {{button, true}}, 0.1f);
        Frame(10, 10, {{button, false}}, 0.1f);
        // Confirms that the click really came during the fade-in. Without this the next check
        // could pass for the wrong reason.
        EXPECT_LT(panel->GetAbsoluteAlpha(), 1.0f);
        EXPECT_FALSE(panel->closeWhenFaded);
        Settle();
        ASSERT_FLOAT_EQ(panel->GetAbsoluteAlpha(), 1.0f);
        // The press alone starts the closing, as no release is sent before the flag is read.
        Frame(790, 590, {{button, true}}, 0.1f);  // anywhere on the screen
        EXPECT_TRUE(panel->closeWhenFaded);
        Settle();
        EXPECT_EQ(CHintGlobalScreen::OpenCount, 0);
        // The hint was listed once, and this one showing has used the entry up.
        EXPECT_FALSE(world->IsHintPending(HINT_FAST_RESOURCE_PANEL));
    }
}

// pendingHints works as a list with duplicates, not as a set: each showing takes one entry. Two
// entries give two panels, and the third call returns null.
TEST_F(HintPanelTest, AHintPendingTwiceIsShownTwice) {
    world->pendingHints = {HINT_FAST_BTTN_DUSTBIN, HINT_FAST_BTTN_DUSTBIN};
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NE(Placed(HINT_FAST_BTTN_DUSTBIN), nullptr);
        EXPECT_TRUE(world->CloseFastHint(HINT_FAST_BTTN_DUSTBIN));
        // The closed panel has to be gone before the next round, since a living panel makes the
        // world refuse another.
        Settle();
    }
    EXPECT_FALSE(world->IsHintPending(HINT_FAST_BTTN_DUSTBIN));
    EXPECT_EQ(Placed(HINT_FAST_BTTN_DUSTBIN), nullptr);
}

TEST_F(HintPanelTest, CloseFastHintFadesAVisiblePanelAndDeletesATransparentOne) {
    // Two entries, because the test shows the hint twice: once to close it at full alpha and once
    // to close it before it has appeared.
    world->pendingHints = {HINT_FAST_BTTN_DUSTBIN, HINT_FAST_BTTN_DUSTBIN};
    CHintGlobalScreen* panel = Placed(HINT_FAST_BTTN_DUSTBIN);
    Settle();
    ASSERT_FLOAT_EQ(panel->GetAbsoluteAlpha(), 1.0f);
    EXPECT_TRUE(world->CloseFastHint(HINT_FAST_BTTN_DUSTBIN));
    // At alpha 1 the panel stays alive and fades first; closeWhenFaded is what deletes it at the
    // end.
    EXPECT_FALSE(panel->dead);
    EXPECT_TRUE(panel->closeWhenFaded);
    Settle();
    EXPECT_EQ(CHintGlobalScreen::OpenCount, 0);

    panel = Placed(HINT_FAST_BTTN_DUSTBIN);
    // No frame has run since the panel was made, so there is nothing to fade and the close kills
    // it in the same call.
    ASSERT_FLOAT_EQ(panel->GetAbsoluteAlpha(), 0.0f);
    EXPECT_TRUE(world->CloseFastHint(HINT_FAST_BTTN_DUSTBIN));
    EXPECT_TRUE(panel->dead);
    // A dead panel no longer counts, even though no frame has run to delete it.
    EXPECT_FALSE(world->CloseFastHint(HINT_FAST_BTTN_DUSTBIN));
}

// A panel about a world point scrolls the view so that the point comes to
// the centre (clamped to the island) at 400 px per second, stands at the
// centre plus its offset and fades in only once the scroll has ended.
TEST_F(HintPanelTest, ScrollsTheViewToItsPointThenFadesIn) {
    const struct {
        const char* what;
        hgeVector from;    // the view before
        hgeVector point;
        // The view is the world's own position, so the point at (1500, 1000) reaches the centre
        // when the world stands at (400 - 1500, 300 - 1000) = (-1100, -700). For the point (100,
        // 100) that would be (300, 200), which is clamped to (0, 0).
        hgeVector view;    // the view after
        // The length is the distance to the clamped view divided by 400. From (0, 0) to (-1100,
        // -700) is 1303.8 px, hence 3.2596 s; from (-500, -500) to (0, 0) is 707.1 px, hence
        // 1.7678 s.
        float seconds;     // the scroll's length
    } cases[] = {
        {"a point far away", hgeVector(0, 0), hgeVector(1500, 1000), hgeVector(-1100, -700), 3.2596f},
        {"a point near the island's corner: clamped", hgeVector(-500, -500), hgeVector(100, 100), hgeVector(0, 0),
         1.7678f},
        {"a point already at the centre", hgeVector(0, 0), hgeVector(400, 300), hgeVector(0, 0), 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world->SetViewPosition(c.from);
        world->pendingHints = {HINT_FAST_SHAMAN_HUT};
        CHintGlobalScreen* panel =
            world->ShowFastHint(HINT_FAST_SHAMAN_HUT, "T", hgeVector(), false, c.point, hgeVector(10, -60));
        ASSERT_NE(panel, nullptr);
        // The offset (10, -60) from (400, 300) gives (410, 240) at once, before the scroll has
        // run, and in the clamped row too, where the point itself never gets to the centre.
        EXPECT_FLOAT_EQ(panel->GetAbsoluteX(), 410);
        EXPECT_FLOAT_EQ(panel->GetAbsoluteY(), 240);
        if (c.seconds > 0.0f) {
            ASSERT_NE(panel->scrollEffector, nullptr);
            EXPECT_NEAR(panel->scrollEffector->duration, c.seconds, 1e-3f);
            // Stops 0.2 s short of the scroll's end, where the panel must still be wholly
            // transparent.
            Run(c.seconds - 0.2f, 0.1f);
            EXPECT_FLOAT_EQ(panel->GetAbsoluteAlpha(), 0.0f) << "shown while the view still moves";
        }
        // Covers the 0.2 s of scroll left over and then the whole fade-in.
        Run(1.0f + 0.3f, 0.1f);
        // The panel drops its pointer to the effector once the scroll is over.
        EXPECT_EQ(panel->scrollEffector, nullptr);
        EXPECT_FLOAT_EQ(world->x, c.view.x);
        EXPECT_FLOAT_EQ(world->y, c.view.y);
        EXPECT_FLOAT_EQ(panel->GetAbsoluteAlpha(), 1.0f);
        world->CloseFastHint(HINT_FAST_SHAMAN_HUT);
        Settle();
    }
}

// Deleted while its scroll runs, a panel takes the scroll with it; the
// view stays where the scroll left it.
TEST_F(HintPanelTest, DeletedMidScrollLeavesTheViewWhereItWas) {
    world->SetViewPosition(hgeVector(0, 0));
    world->pendingHints = {HINT_FAST_SHAMAN_HUT};
    CHintGlobalScreen* panel =
        world->ShowFastHint(HINT_FAST_SHAMAN_HUT, "T", hgeVector(), false, hgeVector(1500, 1000), hgeVector(10, -60));
    ASSERT_NE(panel, nullptr);
    // One second into a scroll of about 3.26 s, so the view is on its way but far from its goal.
    Run(1.0f, 0.1f);
    const float x = world->x, y = world->y;
    EXPECT_LT(x, 0.0f);
    panel->CloseImmediately();
    // Long enough for a scroll that outlived its panel to show itself by moving the view on.
    Run(2.0f, 0.1f);
    EXPECT_EQ(CHintGlobalScreen::OpenCount, 0);
    EXPECT_FLOAT_EQ(world->x, x);
    EXPECT_FLOAT_EQ(world->y, y);
}

TEST_F(HintPanelTest, FollowsItsAnchorKeepingItsScreenPlaceAndDiesWithIt) {
    auto* anchor = new CEntity;
    anchor->AttachTo(world);
    anchor->SetPosition(700, 700);
    Manager()->Add(anchor);
    world->SetViewPosition(hgeVector(0, 0));
    // The point (400, 300) is already at the centre of the view (0, 0), so no scroll mixes with
    // the change of parent.
    world->pendingHints = {HINT_FAST_SHAMAN_HUT};
    CHintGlobalScreen* panel =
        world->ShowFastHint(HINT_FAST_SHAMAN_HUT, "TEXT", hgeVector(0, -15), false, hgeVector(400, 300), hgeVector(10, -60));
    // The anchor is set after the panel has been made; the panel attaches itself to it during the
    // frames that follow.
    panel->anchor = anchor;
    Run(3.0f);
    ASSERT_EQ(panel->parent, anchor);
    // The anchor stands at (700, 700), so to stay at (410, 240) the panel's position relative to
    // it has to become (-290, -460).
    EXPECT_FLOAT_EQ(panel->GetAbsoluteX(), 410);
    EXPECT_FLOAT_EQ(panel->GetAbsoluteY(), 240);
    // Once attached, the panel moves with the island: 410 - 50 = 360.
    world->ScrollBy(hgeVector(-50, 0));
    EXPECT_FLOAT_EQ(panel->GetAbsoluteX(), 360);

    // The panel is the anchor's child by now and goes with it. The world must then forget it as
    // well, so both the active hint and the close find nothing.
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

// A click on a panel with "Click to continue" closes it and gives the
// selected member no order; a panel closed by its action stays, and the
// island takes the click under it.
TEST_F(HintPanelTest, AClickOnAClickToContinuePanelGivesTheSelectedMemberNoOrder) {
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
        // This is the same point that Scrolled gets below, so the view is already in place and
        // does not move under the member.
        world->CenterViewOn(hgeVector(1500, 1000));
        world->pendingHints = {HINT_FAST_SHAMAN_HUT};
        CHintGlobalScreen* panel = nullptr;
        if (c.panel) {
            panel = c.placed ? Placed(HINT_FAST_SHAMAN_HUT, c.click) : Scrolled(HINT_FAST_SHAMAN_HUT, 1500, c.click);
            ASSERT_NE(panel, nullptr);
        }
        // Click to continue works only at alpha 1, so the panel has to be fully shown before the
        // click.
        Settle();
        // Cleared after the wait, so that a command found later can only come from the click.
        member->commands.clear();
        member->SetSelected(true);
        // On the panel's region, above the bar.
        hgeVector at(400, 200);
        if (panel) {
            at = hgeVector(panel->background->GetAbsoluteX(), panel->background->GetAbsoluteY() - 30);
            // A click lower down would land on the bar instead of the island and prove nothing
            // about orders.
            ASSERT_LT(at.y, CTerrainEntity::kHudTop);
        }
        Frame(at.x, at.y);
        Frame(at.x, at.y, {{HGEK_LBUTTON, true}});
        Frame(at.x, at.y, {{HGEK_LBUTTON, false}});
        Frame(at.x, at.y);
        EXPECT_EQ(member->commands.empty(), c.panel && c.click) << "an order from a click on the panel";
        EXPECT_TRUE(member->selected);
        if (panel) {
            EXPECT_EQ(panel->closeWhenFaded, c.click);
            // A panel closed by its action is still open here and would make the next row's call
            // return null.
            if (!panel->closeWhenFaded) panel->CloseImmediately();
        }
        Settle();
    }
}

TEST_F(HintPanelTest, DefaultPointerAndItsReplacement) {
    // Made without the world, so it shows what the constructor alone sets up: a pointer below the
    // background's centre, upright and transparent with the rest.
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
    // The pulse is sampled at one moment, so the tolerance allows for the frame step.
    EXPECT_NEAR(panel->pointer->vscale, 0.9f, 0.02f);  // pulses
    panel->SetText("T", hgeVector(0, -45), 0.55f);
    EXPECT_FLOAT_EQ(panel->text->hscale, 0.85f);
    ASSERT_TRUE(panel->text->box.has_value());
    EXPECT_FLOAT_EQ(panel->text->box->second, 100.0f);
    EXPECT_EQ(panel->text->alignment, 10);
    panel->RemovePointer();
    EXPECT_EQ(panel->pointer, nullptr);
    panel->CloseImmediately();
}

TEST_F(HintPanelTest, SkipTutorialIsShownWhilePanelsLive) {
    ASSERT_TRUE(screen->skipButton->IsHidden());
    world->pendingHints = {HINT_FAST_BTTN_DUSTBIN};
    CHintGlobalScreen* panel = Placed(HINT_FAST_BTTN_DUSTBIN);
    // No frame has run since the call: the button appears together with the panel, not at the next
    // update.
    EXPECT_FALSE(screen->skipButton->IsHidden());
    EXPECT_FALSE(screen->skipButton->paused);
    panel->CloseImmediately();
    Frame(400, 300);
    Frame(400, 300);
    // Hiding and pausing go together, and both come only once the last panel has really been
    // deleted.
    EXPECT_TRUE(screen->skipButton->IsHidden());
    EXPECT_TRUE(screen->skipButton->paused);
}

}  // namespace
}  // namespace hud_test
