// A hint about a place on the island takes the view there, whatever the
// player is doing; a death comes when due whatever the mouse does and
// centres the view on its place; a press on a view that glides gives no
// order, one after the glide does. Driven as a player drives the game,
// through the engine.
#include "hud/IslandGameFixture.h"

#include "app/HintId.h"
#include "app/ObjectType.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/CTimer.h"
#include "framework/gui/CMyButtonEntity.h"
#include "hud/CDeadHumanScreen.h"
#include "hud/story/CHintGlobalScreen.h"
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

    // The shaman-hut hint, which points at the site, is the one due.
    void HintDue() { world->pendingHints = {HINT_FAST_SHAMAN_HUT}; }
    CHintGlobalScreen* Hint() const { return Find<CHintGlobalScreen>(); }

    float mouseX = 400.0f;
    float mouseY = 300.0f;
    CHumanEntity* member = nullptr;
    CObject* site = nullptr;
};

TEST_F(ViewHoldTest, AHintComesAtOnceAndTakesTheViewToItsPlace) {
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
    };
    hgeVector centred = hgeVector(400, 300) - site->cell * 20.0f;
    CTerrainEntity::ClampViewPosition(centred);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world->SetViewPosition(hgeVector(-100, -100));
        Rest(1.0f);
        c.act();
        if (HasFatalFailure()) return;
        Rest(kDt);
        CHintGlobalScreen* hint = Hint();
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->hintId, HINT_FAST_SHAMAN_HUT);
        Rest(10.0f);
        EXPECT_EQ(View(), centred) << "the view went to the site";
        EXPECT_FLOAT_EQ(hint->GetAbsoluteAlpha(), 1.0f);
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
        {"pressed just after the glide ended", -1.0f, true},
        {"pressed once the view stood still", 1.0f, true},
    };
    // The player reads the hint, then the view glides to the site.
    Rest(1.0f);
    world->CloseFastHint(HINT_FAST_SHAMAN_HUT);
    Rest(1.0f);
    ASSERT_TRUE(world->ScrollViewTo(site->cell * 20.0f, false));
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

// A death comes when due whatever the mouse does, and centres the view on
// the dying member wherever the view was.
TEST_F(ViewHoldTest, ADeathComesWhenDueWhateverTheMouseDoesAndCentresTheView) {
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
