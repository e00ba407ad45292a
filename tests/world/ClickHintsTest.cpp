// Clicks the selected member cannot carry out open their tutorial hint in a
// running game: a missing tool points at the member, a stage the player may
// not build yet at the site. Each shows once.
#include "hud/IslandGameFixture.h"

#include "app/FoodType.h"
#include "app/HintId.h"
#include "app/ObjectType.h"
#include "app/ToolType.h"
#include "app/HumanState.h"
#include "world/SCommand.h"
#include "framework/engine/CStringManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/gui/CBestTextEntity.h"
#include "hud/CStatusHumanEntity.h"
#include "hud/panel/CPanelScreen.h"
#include "hud/story/CHintGlobalScreen.h"
#include "objects/CPalmEntity.h"
#include "tribe/CHumanEntity.h"
#include "tribe/CIdeasEntity.h"
#include "tribe/MemberTestSupport.h"

namespace hud_test {
namespace {

class ClickHintsTest : public IslandGameTest {
protected:
    void SetUp() override {
        IslandGameTest::SetUp();
        world->pendingHints = {HINT_FAST_NO_TOOLS, HINT_FAST_NO_BUILD};
        // Off the screen that shows the palm and the site.
        member = world->AddHuman(hgeVector(60, 40), world->NextHumanId(), 20, false, tribe_test::Look(true), "Aka", 2);
        member->SetSelected(true);
        // "Half" is opaque all over: the object is under the mouse across its picture.
        Describe(1, PALM_1_EMPTY, {"X"}, "Half");
        Describe(2, HUT_SHAMAN_BASIS_2, {"X"}, "Half");
        Describe(3, HUT_DEPOT_EAT_BASIS_1, {"X"}, "Half");
        palm = world->CreateObject(1, hgeVector(10, 10), false);
        site = world->CreateObject(2, hgeVector(10, 14), false);
        depotSite = world->CreateObject(3, hgeVector(16, 14), false);
        ASSERT_NE(palm, nullptr);
        ASSERT_NE(site, nullptr);
        ASSERT_NE(depotSite, nullptr);
    }

    void ClickOn(const CObject* object) {
        world->CancelScroll();
        if (world->x != 0.0f || world->y != 0.0f) world->SetViewPosition(hgeVector(0, 0));
        const float x = object->cell.x * 20 + 5, y = object->cell.y * 20 + 5;
        Frame(x, y, {{HGEK_LBUTTON, true}}, 0.05f);
        Frame(x, y, {{HGEK_LBUTTON, false}}, 0.05f);
    }

    void GiveTools(bool hammer) {
        Player()->ResetProgress();
        for (int tool = TOOLS_AX; tool <= TOOLS_LASSO; ++tool)
            if (hammer || tool != TOOLS_MOLOT) Player()->SetTool(tool, true);
    }

    CHumanEntity* member = nullptr;
    CObject* palm = nullptr;
    CObject* site = nullptr;
    CObject* depotSite = nullptr;
};

TEST_F(ClickHintsTest, ARefusedClickOpensItsHintOnce) {
    ASSERT_FALSE(Player()->IsBuildAllowed(HUT_DEPOT_EAT_BASIS_1)) << "a new player may not build the depot yet";
    struct Case {
        const char* what;
        bool axe, hammer;
        bool onSite;
        int hint;
        bool aboutTheMember;
        float pointerX, pointerY;
    } cases[] = {
        {"no axe for the palm: at the member, its pointer turned to it", false, true, false, HINT_FAST_NO_TOOLS, true,
         120, 40},
        {"the depot site not allowed yet: at the site, the pointer below", true, true, true, HINT_FAST_NO_BUILD, false,
         0, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GiveTools(c.hammer);
        Player()->SetTool(TOOLS_AX, c.axe);
        CObject* target = c.onSite ? depotSite : palm;
        ClickOn(target);
        CHintGlobalScreen* panel = Find<CHintGlobalScreen>();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->hintId, c.hint);
        EXPECT_EQ(panel->humanId, c.aboutTheMember ? member->GetId() : -1);
        ASSERT_NE(panel->pointer, nullptr);
        EXPECT_FLOAT_EQ(panel->pointer->x, c.pointerX);
        EXPECT_FLOAT_EQ(panel->pointer->y, c.pointerY);
        EXPECT_TRUE(member->commands.empty()) << "no order either way";
        if (c.onSite) {
            EXPECT_NE(depotSite->noBuildMarker, nullptr);
        }
        // A click closes it; then the hint has been shown for good.
        panel->CloseImmediately();
        Run(0.2f, 0.05f);
        ASSERT_EQ(Find<CHintGlobalScreen>(), nullptr);
        EXPECT_FALSE(world->IsHintPending(c.hint));

        ClickOn(target);
        EXPECT_EQ(Find<CHintGlobalScreen>(), nullptr) << "a second refusal opens nothing";
        EXPECT_TRUE(member->commands.empty());
    }
}

// The shaman's hut and the totems refused show their sign and the question,
// and open no hint: the no-build hint is the other sites'.
TEST_F(ClickHintsTest, TheShamanHutSiteRefusedShowsItsSignAndNoHint) {
    ASSERT_FALSE(Player()->IsBuildAllowed(HUT_SHAMAN_BASIS_2));
    GiveTools(true);
    ClickOn(site);
    EXPECT_EQ(Find<CHintGlobalScreen>(), nullptr);
    EXPECT_TRUE(world->IsHintPending(HINT_FAST_NO_BUILD));
    EXPECT_NE(site->noBuildMarker, nullptr);
    ASSERT_NE(member->idea, nullptr);
    EXPECT_EQ(member->idea->key, "IdeasQuestion");
    EXPECT_TRUE(member->commands.empty());
}

TEST_F(ClickHintsTest, WithoutTheHammerTheSiteNamesTheMissingToolAndShowsTheNoBuildSign) {
    GiveTools(false);
    ClickOn(site);
    CHintGlobalScreen* panel = Find<CHintGlobalScreen>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->hintId, HINT_FAST_NO_TOOLS);
    EXPECT_EQ(panel->humanId, member->GetId());
    EXPECT_NE(site->noBuildMarker, nullptr);
    EXPECT_TRUE(world->IsHintPending(HINT_FAST_NO_BUILD)) << "the build hint waits for a click with the hammer";
}

// A click the member lacks the tool for takes the view to him, whether its
// hint is still to show or was shown long ago.
TEST_F(ClickHintsTest, ARefusalForAMissingToolTakesTheViewToTheMember) {
    for (bool hintPending : {true, false}) {
        SCOPED_TRACE(hintPending ? "hint pending" : "hint shown before");
        GiveTools(true);
        Player()->SetTool(TOOLS_AX, false);
        world->pendingHints.clear();
        if (hintPending) world->pendingHints = {HINT_FAST_NO_TOOLS};
        Run(1.0f, 0.05f);
        ClickOn(palm);
        ASSERT_NE(member->idea, nullptr) << "the member names the missing axe";
        EXPECT_TRUE(member->commands.empty());
        EXPECT_NE(world->GetScrollEffector(), nullptr);
        EXPECT_EQ(Find<CHintGlobalScreen>() != nullptr, hintPending);
        Run(6.0f, 0.05f);
        hgeVector centred = hgeVector(400, 300) - member->GetCell() * 20.0f;
        CTerrainEntity::ClampViewPosition(centred);
        EXPECT_FLOAT_EQ(world->x, centred.x);
        EXPECT_FLOAT_EQ(world->y, centred.y);
        if (CHintGlobalScreen* panel = Find<CHintGlobalScreen>()) panel->CloseImmediately();
        Run(0.2f, 0.05f);
    }
}

// Nothing else on the bar tells a child from a grown member: what a child
// does of its own says so.
TEST_F(ClickHintsTest, AChildsOwnPlaySaysChildOnTheStatusLine) {
    engine->strings = new CStringManager;
    engine->strings->Load(std::string(TARVELO_SOURCE_DIR) + "/data/Text/English.txt");
    CStatusHumanEntity* line = screen->panel ? screen->panel->statusLine : nullptr;
    ASSERT_NE(line, nullptr);
    member->SetAge(2.86f);
    for (int state : {SUCK_DUMMY, CHILD_THINK}) {
        SCOPED_TRACE(state);
        member->Resume();
        member->ClearCommands();
        auto play = std::make_unique<SCommand>(1, state, member->GetCell());
        ASSERT_TRUE(member->GiveCommand(play));
        member->Pause();
        line->SetHuman(member);
        Run(0.1f, 0.05f);
        EXPECT_NE(line->GetStatusText().find("child"), std::string::npos) << line->GetStatusText();
    }
}

}  // namespace
}  // namespace hud_test
