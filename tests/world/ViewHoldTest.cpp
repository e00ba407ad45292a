// The view moves only when the player moves it: a hint or a death whose
// place lies off the view points there from the view's edge and goes there
// only on a click on that arrow; a death comes when due whatever the mouse
// does; a press on a view that glides gives no order. Driven as a player
// drives the game, through the engine.
#include "hud/IslandGameFixture.h"

#include "app/HintId.h"
#include "app/ObjectType.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/CTimer.h"
#include "framework/gui/CMyButtonEntity.h"
#include "hud/CDeadHumanScreen.h"
#include "hud/COffViewArrow.h"
#include "hud/map/CMapScreen.h"
#include "hud/story/CHintGlobalScreen.h"
#include "hud/tasks/CNewTaskScreen.h"
#include "tribe/CHumanEntity.h"
#include "tribe/MemberTestSupport.h"

#include <functional>

namespace hud_test {
namespace {

constexpr float kDt = 0.05f;

class ViewHoldTest : public IslandGameTest {
protected:
    void SetUp() override {
        IslandGameTest::SetUp();
        // No new-task window may cover the island.
        if (screen->taskTimer) screen->taskTimer->Kill();
        screen->taskTimer = nullptr;
        member = world->AddHuman(hgeVector(20, 10), world->NextHumanId(), 20, false, tribe_test::Look(true), "Aka", 2);
        Describe(1, HUT_SHAMAN_BASIS_2, {"X"}, "Foot");
        // Far from the view at (0, 0).
        site = world->CreateObject(1, hgeVector(100, 70), false);
        ASSERT_NE(site, nullptr);
        Rest(1.0f);
    }

    // A site drawn above its point, as the island's are.
    std::string ExtraResources() const override {
        return "Sprite \"Foot\" { texture = \"sheet\" rect = 16, 0, 16, 16 hotspot = 8, 16 }\n";
    }

    hgeVector View() const { return hgeVector(world->x, world->y); }

    // The mouse rests where it is for that long.
    void Rest(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kDt) Frame(mouseX, mouseY, {}, kDt);
    }
    void MoveMouse(float x, float y) {
        mouseX = x;
        mouseY = y;
        Frame(mouseX, mouseY, {}, kDt);
    }
    void Press(bool down) { Frame(mouseX, mouseY, {{HGEK_LBUTTON, down}}, kDt); }
    void ClickAt(float x, float y) {
        MoveMouse(x, y);
        Press(true);
        Press(false);
    }
    void ClickOn(const CEntity* e) { ClickAt(e->GetAbsoluteX(), e->GetAbsoluteY()); }

    // The Map opened from the bar, read that long, and a jump through it
    // back to the island, which runs again.
    void JumpThroughTheMapAfter(float readSeconds) {
        ClickAt(182, 586);
        ASSERT_NE(Find<CMapScreen>(), nullptr);
        Rest(readSeconds);
        ClickAt(300, 300);
        for (int n = 0; n < 100 && (Find<CMapScreen>() || world->IsPaused()); ++n) Frame(mouseX, mouseY, {}, kDt);
        ASSERT_EQ(Find<CMapScreen>(), nullptr);
        ASSERT_FALSE(world->IsPaused());
    }

    // The shaman-hut hint, which points at the site, is the one due.
    void HintDue() { world->pendingHints = {HINT_FAST_SHAMAN_HUT}; }
    CHintGlobalScreen* Hint() const { return Find<CHintGlobalScreen>(); }

    float mouseX = 400.0f;
    float mouseY = 300.0f;
    CHumanEntity* member = nullptr;
    CObject* site = nullptr;
};

TEST_F(ViewHoldTest, AHintComesAtOnceAndTakesTheViewOnlyWhenItsArrowIsClicked) {
    const struct {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"due right after a click on the ground",
         [this]() {
             ClickAt(300, 200);
             HintDue();
         }},
        {"due while the mouse is on its way to a target",
         [this]() {
             HintDue();
             for (int n = 0; n < 40; ++n) MoveMouse(200.0f + n * 5.0f, 200.0f);
         }},
        {"due while the left button is held for long",
         [this]() {
             HintDue();
             Press(true);
             Rest(5.0f);
             Press(false);
         }},
        {"due while the view is dragged by the mouse",
         [this]() {
             HintDue();
             MoveMouse(300, 300);
             Press(true);
             for (int n = 1; n <= 10; ++n) MoveMouse(300.0f + n * 10.0f, 300.0f);
             Press(false);
         }},
        {"due while the keys scroll the view",
         [this]() {
             Frame(mouseX, mouseY, {{HGEK_LEFT, true}}, kDt);
             HintDue();
             Rest(1.0f);
             Frame(mouseX, mouseY, {{HGEK_LEFT, false}}, kDt);
         }},
        {"due while the Map is open, then a jump through it",
         [this]() {
             HintDue();
             JumpThroughTheMapAfter(1.5f);
         }},
        {"due behind a task window, then its OK",
         [this]() {
             HintDue();
             // A task window on screen, as its count tells the island.
             ++CNewTaskScreen::OpenCount;
             Rest(2.0f);
             EXPECT_EQ(Hint(), nullptr) << "nothing opened behind the window";
             --CNewTaskScreen::OpenCount;
             ClickAt(400, 556);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world->SetViewPosition(hgeVector(-1000, -700));
        Rest(1.0f);
        c.act();
        if (HasFatalFailure()) return;
        const hgeVector before = View();
        // The player's own acts are over: the hint stands, the view stays.
        Rest(kDt);
        CHintGlobalScreen* hint = Hint();
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->hintId, HINT_FAST_SHAMAN_HUT);
        Rest(10.0f);
        EXPECT_EQ(View(), before) << "the view stays where the player left it";
        ASSERT_NE(hint->offViewArrow, nullptr);
        ASSERT_TRUE(hint->offViewArrow->IsPointing()) << "the site lies off the view";
        EXPECT_FALSE(hint->pointer->IsShown()) << "its own arrow points at nothing";
        // The arrow's click takes the view there; the panel then stands by the site.
        ClickOn(hint->offViewArrow->button);
        Rest(10.0f);
        EXPECT_TRUE(world->IsPointInView(site->cell * 20.0f)) << "the view glided to the site";
        EXPECT_FALSE(hint->offViewArrow->IsPointing());
        EXPECT_TRUE(hint->pointer->IsShown());
        world->CloseFastHint(HINT_FAST_SHAMAN_HUT);
        Rest(1.0f);
        ASSERT_EQ(CHintGlobalScreen::OpenCount, 0);
    }
}

TEST_F(ViewHoldTest, APressOnAViewThatGlidesGivesNoOrder) {
    world->SetViewPosition(hgeVector(0, 0));
    HintDue();
    Rest(kDt);
    ASSERT_NE(Hint(), nullptr);
    const hgeVector start = View();
    member->SetSelected(true);
    const struct {
        const char* what;
        float restBeforePress;
        bool orders;
    } cases[] = {
        {"pressed while the view glides", 0.2f, false},
        {"pressed just after the glide ended", -1.0f, false},
        {"pressed once the view stood still", CTerrainEntity::kSettleSeconds + 0.1f, true},
    };
    // The player reads the hint, then asks for the glide with its arrow.
    Rest(1.0f);
    ASSERT_TRUE(Hint()->offViewArrow->IsPointing());
    ClickOn(Hint()->offViewArrow->button);
    EXPECT_TRUE(member->commands.empty()) << "the arrow's click is no order";
    // Open ground, off the site and its panel.
    MoveMouse(200, 150);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        member->ClearCommands();
        if (c.restBeforePress < 0.0f) {
            // Until the frame after the glide's last step.
            hgeVector last = View();
            for (int n = 0; n < 400; ++n) {
                Frame(mouseX, mouseY, {}, kDt);
                if (View() == last) break;
                last = View();
            }
        } else {
            Rest(c.restBeforePress);
        }
        if (c.orders == false && c.restBeforePress > 0.0f) {
            ASSERT_NE(View(), start) << "the view glides";
        }
        Press(true);
        Press(false);
        EXPECT_EQ(!member->commands.empty(), c.orders);
    }
}

TEST_F(ViewHoldTest, APressOnAnEdgeArrowIsNoPressOnTheIslandUnderIt) {
    const struct {
        const char* what;
        int key;
        bool oneFrame;
    } cases[] = {
        {"a left click", HGEK_LBUTTON, false},
        {"a left click pressed and let go within one frame", HGEK_LBUTTON, true},
        {"a right click", HGEK_RBUTTON, false},
        {"a right click pressed and let go within one frame", HGEK_RBUTTON, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world->SetViewPosition(hgeVector(-1000, -700));
        world->CloseFastHint(HINT_FAST_SHAMAN_HUT);
        Rest(1.0f);
        HintDue();
        Rest(1.0f);
        ASSERT_NE(Hint(), nullptr);
        COffViewArrow* arrow = Hint()->offViewArrow;
        ASSERT_TRUE(arrow && arrow->IsPointing());
        member->ClearCommands();
        member->SetSelected(true);
        MoveMouse(arrow->button->GetAbsoluteX(), arrow->button->GetAbsoluteY());
        if (c.oneFrame) {
            Frame(mouseX, mouseY, {{c.key, true}, {c.key, false}}, kDt);
        } else {
            Frame(mouseX, mouseY, {{c.key, true}}, kDt);
            Frame(mouseX, mouseY, {{c.key, false}}, kDt);
        }
        Rest(2.0f);
        EXPECT_TRUE(member->selected) << "the selection stays";
        EXPECT_TRUE(member->commands.empty()) << "no order for the ground under the arrow";
    }
}

// A site whose point lies at the view's top edge is drawn above it, off the
// screen: the hint points there from the edge instead of saying "here" of
// what cannot be seen.
TEST_F(ViewHoldTest, APointAtTheViewsEdgeCountsAsOffTheView) {
    const hgeVector point = site->cell * 20.0f;
    const struct {
        const char* what;
        hgeVector at;  // the point's place on the screen
        bool inView;
    } cases[] = {
        {"5 px below the top edge", hgeVector(400, 5), false},
        {"in the middle", hgeVector(400, 250), true},
        {"just above the bar", hgeVector(400, CTerrainEntity::kHudTop - 10), true},
    };
    HintDue();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world->SetViewPosition(c.at - point);
        Rest(1.0f);
        ASSERT_EQ(View(), c.at - point);
        CHintGlobalScreen* hint = Hint();
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->offViewArrow->IsPointing(), !c.inView);
        EXPECT_EQ(hint->background->IsShown(), c.inView) << "the parchment stands only by a point in view";
    }
}

TEST_F(ViewHoldTest, ADeathComesWhenDueWhateverTheMouseDoesAndCentresTheViewOnTheMember) {
    const struct {
        const char* what;
        hgeVector view;
    } cases[] = {
        {"the member in view", hgeVector(0, 0)},
        {"the member off the view", hgeVector(-1000, -700)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        world->SetViewPosition(c.view);
        // Its last year ends with the next frame; the mouse never rests.
        member->SetEndYear(member->age);
        for (int n = 0; n < 3; ++n) MoveMouse(200.0f + (n % 2) * 10.0f, 250.0f);
        EXPECT_TRUE(member->IsDying());
        ASSERT_NE(Find<CDeadHumanScreen>(), nullptr);
        for (int n = 0; n < 60; ++n) MoveMouse(200.0f + (n % 20) * 10.0f, 250.0f);
        hgeVector centred = hgeVector(400, 300) - member->GetCell() * 20.0f;
        CTerrainEntity::ClampViewPosition(centred);
        EXPECT_EQ(View(), centred);
    }
}

}  // namespace
}  // namespace hud_test
