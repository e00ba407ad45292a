// The view does not move under the player's aim: a hint that takes the
// view, or a death, waits until the player has left the mouse, its buttons
// and the view alone for a while; a press on a view that glides by itself
// gives no order. Driven as a player drives the game, through the engine.
#include "hud/IslandGameFixture.h"

#include "app/HintId.h"
#include "app/ObjectType.h"
#include "framework/entity/CTimer.h"
#include "hud/CDeadHumanScreen.h"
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
        Describe(1, HUT_SHAMAN_BASIS_2, {"X"}, "Half");
        // Far from the view at (0, 0): its hint must glide there.
        site = world->CreateObject(1, hgeVector(100, 70), false);
        ASSERT_NE(site, nullptr);
        Rest(1.0f);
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

    // The shaman-hut hint, which glides to the site, is the one due.
    void HintDue() { world->pendingHints = {HINT_FAST_SHAMAN_HUT}; }
    CHintGlobalScreen* Hint() const { return Find<CHintGlobalScreen>(); }

    float mouseX = 400.0f;
    float mouseY = 300.0f;
    CHumanEntity* member = nullptr;
    CObject* site = nullptr;
};

TEST_F(ViewHoldTest, AHintThatTakesTheViewWaitsForThePlayerToLeaveItAlone) {
    const float quiet = CTerrainEntity::kQuietSeconds;
    // The player looks around a place reached through the Map for longer.
    const float lookAround = CTerrainEntity::kLookAroundSeconds;
    const struct {
        const char* what;
        std::function<void()> act;
        float hold;
    } cases[] = {
        {"due right after a click on the ground",
         [this]() {
             ClickAt(300, 200);
             HintDue();
         },
         quiet},
        {"due while the mouse is on its way to a target",
         [this]() {
             HintDue();
             for (int n = 0; n < 40; ++n) MoveMouse(200.0f + n * 5.0f, 200.0f);
         },
         quiet},
        {"due while the left button is held for long",
         [this]() {
             HintDue();
             Press(true);
             Rest(5.0f);
             Press(false);
         },
         quiet},
        {"due while the view is dragged by the mouse",
         [this]() {
             HintDue();
             MoveMouse(300, 300);
             Press(true);
             for (int n = 1; n <= 10; ++n) MoveMouse(300.0f + n * 10.0f, 300.0f);
             Press(false);
         },
         quiet},
        {"due while the keys scroll the view",
         [this]() {
             Frame(mouseX, mouseY, {{HGEK_LEFT, true}}, kDt);
             HintDue();
             Rest(1.0f);
             Frame(mouseX, mouseY, {{HGEK_LEFT, false}}, kDt);
         },
         quiet},
        {"due while the Map is open, then a jump through it",
         [this]() {
             HintDue();
             JumpThroughTheMapAfter(1.5f);
         },
         lookAround},
        {"due behind a task window read for long, then its OK",
         [this]() {
             HintDue();
             // A task window on screen, as its count tells the island.
             ++CNewTaskScreen::OpenCount;
             Rest(2.0f * CTerrainEntity::kQuietSeconds);
             --CNewTaskScreen::OpenCount;
             EXPECT_EQ(Hint(), nullptr) << "nothing opened behind the window";
             ClickAt(400, 556);
         },
         quiet},
        {"due while the Map is read for long, then a jump through it",
         [this]() {
             HintDue();
             JumpThroughTheMapAfter(2.0f * CTerrainEntity::kQuietSeconds);
         },
         lookAround},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world->SetViewPosition(hgeVector(-1000, -700));
        Rest(CTerrainEntity::kQuietSeconds);
        c.act();
        if (HasFatalFailure()) return;
        const hgeVector before = View();
        // Still within the quiet time since the player's last act.
        Rest(c.hold - 0.5f);
        EXPECT_EQ(Hint(), nullptr);
        EXPECT_EQ(View(), before) << "the view stays where the player left it";
        // Once the player has left everything alone, the hint takes the view.
        Rest(1.0f);
        CHintGlobalScreen* hint = Hint();
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->hintId, HINT_FAST_SHAMAN_HUT);
        Rest(10.0f);
        EXPECT_TRUE(world->IsPointOnScreen(site->cell * 20.0f)) << "the view glided to the site";
        world->CloseFastHint(HINT_FAST_SHAMAN_HUT);
        Rest(1.0f);
        ASSERT_EQ(CHintGlobalScreen::OpenCount, 0);
    }
}

TEST_F(ViewHoldTest, APressOnAViewThatGlidesByItselfGivesNoOrder) {
    // The hint's panel leaves clicks to the island while its view glides.
    world->SetViewPosition(hgeVector(0, 0));
    HintDue();
    Rest(kDt);
    ASSERT_NE(Hint(), nullptr);
    const hgeVector start = View();
    member->SetSelected(true);
    // Open ground, off the site and its panel in the middle.
    MoveMouse(200, 150);
    const struct {
        const char* what;
        float restBeforePress;
        bool orders;
    } cases[] = {
        {"pressed while the view glides", 0.2f, false},
        {"pressed just after the glide ended", -1.0f, false},
        {"pressed once the view stood still", CTerrainEntity::kSettleSeconds + 0.1f, true},
    };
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

TEST_F(ViewHoldTest, ADeathAndItsNoticeWaitUntilThePlayerStopsAiming) {
    const struct {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"the mouse on its way to something",
         [this]() {
             for (int n = 0; n < 60; ++n) MoveMouse(200.0f + (n % 20) * 10.0f, 250.0f);
         }},
        {"the left button held",
         [this]() {
             Press(true);
             Rest(4.0f);
             Press(false);
         }},
        {"a click just made", [this]() { ClickAt(250, 250); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // Its last year ends with the next frame.
        member->SetEndYear(member->age);
        const hgeVector before = View();
        c.act();
        Rest(CTerrainEntity::kQuietSeconds - 0.5f);
        EXPECT_FALSE(member->IsDying());
        EXPECT_EQ(Find<CDeadHumanScreen>(), nullptr);
        EXPECT_EQ(View(), before) << "the view stays under the player's aim";
        Rest(1.0f);
        EXPECT_TRUE(member->IsDying());
        EXPECT_NE(Find<CDeadHumanScreen>(), nullptr);
        EXPECT_TRUE(world->IsPointOnScreen(member->GetCell() * 20.0f)) << "the view shows the dying member";
    }
}

}  // namespace
}  // namespace hud_test
