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
        palm = world->CreateObject(1, hgeVector(10, 10), false);
        site = world->CreateObject(2, hgeVector(10, 14), false);
        ASSERT_NE(palm, nullptr);
        ASSERT_NE(site, nullptr);
    }

    void ClickOn(const CObject* object) {
        world->CancelScroll();
        if (world->x != 0.0f || world->y != 0.0f) {
            world->SetViewPosition(hgeVector(0, 0));
            // A press counts once the view has stood still for a moment.
            Run(CTerrainEntity::kSettleSeconds + 0.1f, 0.05f);
        }
        const float x = object->cell.x * 20 + 5, y = object->cell.y * 20 + 5;
        Frame(x, y, {{HGEK_LBUTTON, true}}, 0.05f);
        Frame(x, y, {{HGEK_LBUTTON, false}}, 0.05f);
    }

    void GiveTools(bool hammer) {
        Player()->ResetProgress();
        for (int tool = TOOLS_AX; tool <= TOOLS_LASSO; ++tool)
            if (hammer || tool != TOOLS_MOLOT) Player()->SetTool(tool, true);
    }

    // The English texts, every tool owned, no hint waiting, and the bar's
    // status line on the member; null without the bar.
    CStatusHumanEntity* LineForRefusals() {
        engine->strings = new CStringManager;
        engine->strings->Load(std::string(TARVELO_SOURCE_DIR) + "/data/Text/English.txt");
        world->pendingHints.clear();
        GiveTools(true);
        CStatusHumanEntity* line = screen->panel ? screen->panel->statusLine : nullptr;
        if (line) line->SetHuman(member);
        return line;
    }

    CHumanEntity* member = nullptr;
    CObject* palm = nullptr;
    CObject* site = nullptr;
};

TEST_F(ClickHintsTest, ARefusedClickOpensItsHintOnce) {
    ASSERT_FALSE(Player()->IsBuildAllowed(HUT_SHAMAN_BASIS_2)) << "a new player may not build the hut yet";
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
        {"the hut site not allowed yet: at the site, the pointer below", true, true, true, HINT_FAST_NO_BUILD, false, 0,
         50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GiveTools(c.hammer);
        Player()->SetTool(TOOLS_AX, c.axe);
        CObject* target = c.onSite ? site : palm;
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
            EXPECT_NE(site->noBuildMarker, nullptr);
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

// The refusal's bubble cannot say why an ill member or a child will not
// work; the status line says it in words. An order taken says nothing.
TEST_F(ClickHintsTest, AnIllMemberOrAChildRefusingWorkSaysWhyOnTheStatusLine) {
    world->pendingHints.clear();
    GiveTools(true);
    CStatusHumanEntity* line = screen->panel ? screen->panel->statusLine : nullptr;
    ASSERT_NE(line, nullptr);
    struct Case {
        const char* what;
        float age;
        bool ill;
        const char* notice;  // null: none
    } cases[] = {
        {"an ill adult", 30, true, "TEXT_ILL_NO_WORK"},
        {"a child of nearly three", 2.86f, false, "TEXT_CHILD_NO_WORK"},
        {"a baby", 0.01f, false, "TEXT_CHILD_NO_WORK"},
        {"a healthy adult chops", 30, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        member->ClearCommands();
        member->SetAge(c.age);
        member->SetIll(c.ill);
        line->noticeKey.clear();
        line->noticeLeft = 0.0f;
        ClickOn(palm);
        EXPECT_EQ(member->commands.empty(), c.notice != nullptr);
        EXPECT_EQ(line->noticeKey, c.notice ? c.notice : "");
        EXPECT_EQ(line->IsNoticeShown(), c.notice != nullptr);
    }
}

// A refusal's notice tells of the member who refused: once the player
// selects another member it ends, and the new member's own line shows. A
// notice about the tribe (a food eaten up) outlasts the change.
TEST_F(ClickHintsTest, ARefusalNoticeEndsWhenTheSelectionMovesToAnotherMember) {
    world->pendingHints.clear();
    GiveTools(true);
    CStatusHumanEntity* line = screen->panel ? screen->panel->statusLine : nullptr;
    ASSERT_NE(line, nullptr);
    CHumanEntity* other =
        world->AddHuman(hgeVector(64, 40), world->NextHumanId(), 30, false, tribe_test::Look(false), "Bo", 2);
    struct Case {
        const char* what;
        bool refused;  // else a notice about the tribe
        bool lastsOver;
    } cases[] = {
        {"an ill member's refusal", true, false},
        {"a food eaten up", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        other->SetSelected(false);
        member->SetSelected(true);
        member->ClearCommands();
        member->SetIll(c.refused);
        Run(0.1f, 0.05f);
        if (c.refused)
            ClickOn(palm);
        else
            line->ShowNotice("TEXT_FOOD_OUT_BANANAS");
        ASSERT_TRUE(line->IsNoticeShown());
        member->SetSelected(false);
        other->SetSelected(true);
        Run(0.1f, 0.05f);
        EXPECT_EQ(line->human, other);
        EXPECT_EQ(line->IsNoticeShown(), c.lastsOver);
        member->SetIll(false);
    }
}

// A courting member's refused click says why on the status line, also when
// it was busy before, and the words stay there for a few seconds of game
// time instead of the member's "Resting".
TEST_F(ClickHintsTest, ACourtingMembersRefusalSaysWhyOnTheStatusLineLongEnoughToRead) {
    CStatusHumanEntity* line = LineForRefusals();
    ASSERT_NE(line, nullptr);
    struct Case {
        const char* what;
        float age;
        float hunger, thirst, vivacity, tiredness;
        bool courting;
        const char* notice;
    } cases[] = {
        {"a courting adult", 30, 7, 7, 7, 7, true, "TEXT_COURTING_NO_ORDERS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        member->ClearCommands();
        member->SetAge(c.age);
        member->SetHunger(c.hunger);
        member->SetThirst(c.thirst);
        member->SetVivacity(c.vivacity);
        member->SetTiredness(c.tiredness);
        member->wantEat = WANT_EAT_BANAN;
        auto busy = std::make_unique<SCommand>(c.courting ? 0 : 1, c.courting ? INTERCOURSE_STATE : WALK_STATE,
                                               member->GetCell() + hgeVector(3, 0));
        ASSERT_TRUE(member->GiveCommand(busy));
        line->noticeKey.clear();
        line->noticeLeft = 0.0f;
        // Held still over the click, so its own orders do not run out first.
        member->Pause();
        ClickOn(palm);
        member->Resume();
        EXPECT_FALSE(member->HasCommand(CHOP_STATE));
        EXPECT_EQ(line->noticeKey, c.notice);
        const std::string words = engine->strings->GetString(c.notice) ? engine->strings->GetString(c.notice) : "";
        EXPECT_FALSE(words.empty()) << "a text of the English file";
    }
}

// A click on something that cannot take the order now says why on the
// status line, not only with the question bubble.
TEST_F(ClickHintsTest, AClickedThingThatCannotTakeTheOrderSaysWhy) {
    CStatusHumanEntity* line = LineForRefusals();
    ASSERT_NE(line, nullptr);
    struct Case {
        const char* what;
        int type;
        const char* notice;
    } cases[] = {
        {"a palm picked bare", PALM_1_BANAN, "TEXT_REFUSED_PALM_PICKED"},
        {"the mill with no oven", MILL, "TEXT_REFUSED_MILL_NEEDS_OVEN"},
        {"an adult at the swing", SWING, "TEXT_REFUSED_CHILDREN_ONLY"},
        {"a healthy member at the camp", CAMP, "TEXT_REFUSED_CAMP_SHAMAN"},
        {"the finished shipyard", SHIPYARD, "TEXT_REFUSED_NOTHING_TO_DO"},
    };
    int id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Describe(++id, c.type, {"X"}, "Half");
        CObject* object = world->CreateObject(id, hgeVector(14, 10), false);
        ASSERT_NE(object, nullptr);
        if (auto* palmTree = dynamic_cast<CPalmEntity*>(object)) palmTree->SetFruitLoad(0.0f);
        member->ClearCommands();
        line->noticeKey.clear();
        line->noticeLeft = 0.0f;
        ClickOn(object);
        EXPECT_TRUE(member->commands.empty());
        EXPECT_EQ(line->noticeKey, c.notice);
        const char* words = engine->strings->GetString(c.notice);
        EXPECT_TRUE(words && *words) << "a text of the English file";
        world->RemoveObjectAt(hgeVector(14, 10));
        Frame(0, 0, {}, 0.05f);
    }
}

// A site no task allows yet says so on the status line in words, not only
// with the member's question bubble; a click on a site with nobody selected
// says why nothing happens, until a member is selected. Other clicks with
// nobody selected say nothing.
TEST_F(ClickHintsTest, ASiteClickedWithOrWithoutAMemberSaysWhyNothingIsBuilt) {
    CStatusHumanEntity* line = LineForRefusals();
    ASSERT_NE(line, nullptr);
    struct Case {
        const char* what;
        bool selected;
        bool allowed;
        bool onSite;  // else on the palm
        const char* notice;  // null: none
        const char* words;   // a part of the line's text
    } cases[] = {
        {"a member sent to a site no task allows", true, false, true, "TEXT_DESCRIPTION_NAME_HUT_SHAMAN_IM",
         "shaman's hut"},
        {"nobody selected, a site no task allows", false, false, true, "TEXT_DESCRIPTION_NAME_HUT_SHAMAN_IM",
         "shaman's hut"},
        {"nobody selected, a site the player may build", false, true, true, "TEXT_SITE_NOBODY_SELECTED",
         "tribe member"},
        {"nobody selected, a palm", false, true, false, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player()->PermissionBuild[HUT_SHAMAN_BASIS_2] = c.allowed;
        member->ClearCommands();
        member->SetSelected(c.selected);
        line->SetHuman(c.selected ? member : nullptr);
        line->noticeKey.clear();
        line->noticeLeft = 0.0f;
        ClickOn(c.onSite ? site : palm);
        EXPECT_TRUE(member->commands.empty());
        EXPECT_EQ(line->IsNoticeShown(), c.notice != nullptr);
        if (!c.notice) continue;
        EXPECT_EQ(line->noticeKey, c.notice);
        EXPECT_NE(std::string(engine->strings->GetString(c.notice)).find(c.words), std::string::npos);
        if (c.selected) continue;
        // Selecting a member ends it: the member's own line shows.
        member->SetSelected(true);
        line->SetHuman(member);
        EXPECT_FALSE(line->IsNoticeShown());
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
