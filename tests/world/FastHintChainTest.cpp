// The tutorial's chain of fast hints, walked as the world's hint driver
// walks it, and the selected member's hints.
#include "hud/IslandGameFixture.h"

#include "app/HintId.h"
#include "app/ObjectType.h"
#include "app/ToolType.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/CTimer.h"
#include "framework/gui/CBestTextEntity.h"
#include "framework/gui/CMyButtonEntity.h"
#include "hud/member/CInfoHumanScreen.h"
#include "hud/story/CHintGlobalScreen.h"
#include "hud/tasks/CTask.h"
#include "hud/tasks/CTaskManager.h"
#include "tribe/CHumanEntity.h"
#include "world/CToolsEntity.h"
#include "world/FastHintChain.h"

#include <cmath>
#include <functional>

namespace hud_test {
namespace {

// Drives the world's fast hints one frame at a time and checks which panel opens, where it stands,
// what it is tied to and when it goes away. Tests put hint ids in the world's pending list, bring
// the island into the state a step waits for, run a frame and look for a live panel in the entity
// manager. Since an open panel blocks the next one, each step has to be closed before another is
// tried. The shaman, the second member and the building site are shared by all the tests,
// including those of the derived fixture for selected members.
class FastHintChainTest : public IslandGameTest {
protected:
    void SetUp() override {
        IslandGameTest::SetUp();
        while (!world->humans.empty()) world->RemoveHuman(world->humans.front()->GetId());
        // Cells are 20 pixels wide, so cell (20, 20) is the world point (400, 400) that the
        // table's rows anchored to the shaman expect. Moving a member here means changing those
        // rows too.
        shaman = world->AddHuman(hgeVector(20, 20), 1, 30, false, SAppearance(), "Shaman", 1);
        other = world->AddHuman(hgeVector(25, 20), 2, 30, false, SAppearance(), "Other", 2);
        shaman->SetShaman(true);
        site = Make(HUT_SHAMAN_BASIS_2, 40, 40);
        // No new-task window may cover the island while the steps are driven.
        if (screen->taskTimer) screen->taskTimer->Kill();
        // Cleared so that the screen keeps no pointer to the timer just killed.
        screen->taskTimer = nullptr;
        Run(1.0f);
    }

    // The table test installs a task of its own with new, so the current task is deleted here,
    // while the base fixture is still up.
    void TearDown() override {
        GetTaskManager()->DeleteCurrentTask();
        IslandGameTest::TearDown();
    }

    // Describes a new one-cell object type and places it. The counter is static, so ids run on
    // across tests (701, 702, ...) and two objects of the same type still get separate
    // descriptions.
    CObject* Make(int type, int i, int j) {
        static int nextId = 700;
        Describe(++nextId, type, {"X"});
        return world->CreateObject(nextId, hgeVector(float(i), float(j)), false);
    }

    // Puts the world's tool of this type on the given cell. Cell (50, 30), for example, gives the
    // world point (1000, 600).
    CToolsEntity* ShownTool(int type, int i, int j) {
        CToolsEntity* tool = world->FindOrAddTool(type);
        tool->ShowAt(hgeVector(float(i), float(j)));
        return tool;
    }

    // One driver frame with the given hints pending; the mouse moved in it.
    CHintGlobalScreen* Drive(std::initializer_list<int> pending) {
        // Replaces the whole list, so nothing left pending by an earlier step can open instead.
        world->pendingHints.assign(pending);
        hge_test::PushMouseMove(400, 300);
        // The frame lasts only a millisecond, so callers see the panel at its opening place,
        // before the view has scrolled noticeably. A panel made in this frame may still wait in
        // the manager's pending list, which is why both lists are searched.
        Frame(400, 300, {}, 0.001f);
        // A live panel for one of the pending hints.
        for (auto* list : {&Manager()->entities, &Manager()->pending})
            for (CEntity* e : *list)
                if (auto* panel = dynamic_cast<CHintGlobalScreen*>(e); panel && !e->dead)
                    for (int id : pending)
                        if (panel->hintId == id) return panel;
        // Null also when a panel is open for some other hint, so a null result alone does not
        // prove that the screen is empty.
        return nullptr;
    }

    // Closing one panel can let the next pending hint open within the following two frames, so a
    // single round is not enough when a case has two hints pending. The function returns void
    // because the fatal assertion at its end requires it; that assertion leaves only this helper,
    // not the calling test.
    void CloseAll() {
        for (int n = 0; n < 3; ++n) {
            if (auto* panel = Find<CHintGlobalScreen>()) panel->CloseImmediately();
            Frame(400, 300, {}, 0.001f);
        }
        world->openHintPanels.clear();
        ASSERT_EQ(CHintGlobalScreen::OpenCount, 0);
    }

    // The world creates and removes the members and the site; the fixture only points at them. A
    // test that removes a member must not use its pointer afterwards.
    CHumanEntity* shaman = nullptr;
    CHumanEntity* other = nullptr;
    CObject* site = nullptr;
};

// Walks a table of steps, each on the state left by the rows before it: one row removes the hammer
// an earlier row laid out, another takes away the basket. Rows can therefore not be reordered or
// run alone without adjusting their preparation.
TEST_F(FastHintChainTest, EachStepOpensItsPanelWhenItsGateHolds) {
    CToolsEntity* hammer = nullptr;
    CToolsEntity* basket = nullptr;
    CObject* palm = nullptr;
    CObject* coco = nullptr;
    CObject* totem = nullptr;
    CObject* stage = nullptr;
    struct SRow {
        int hint;
        bool screen;
        hgeVector place;   // screen position, or the panel offset
        float textY;       // text offset (x is 0 everywhere)
        bool click;
        std::function<void()> prepare;
        // A function rather than a pointer, because most of the anchored objects are created by
        // the rows' own preparation and are still null when the table is built.
        std::function<CEntity*()> anchor;
        hgeVector worldPoint;
        bool pointer;      // a pointer remains
    };
    // Fills the world point of the screen rows, where it is not read.
    const hgeVector none;
    const std::vector<SRow> rows = {
        {HINT_FAST_LEFT_BUTTON, false, {10, -60}, -15, false, [] {}, [&] { return (CEntity*)shaman; }, {400, 400}, true},
        {HINT_FAST_RIGHT_BUTTON, false, {0, 0}, -35, false, [&] { hammer = ShownTool(TOOLS_MOLOT, 50, 30); },
         [&] { return (CEntity*)hammer; }, {1000, 600}, true},
        {HINT_FAST_BTTN_TOOL, true, {570, 610}, -20, false, [&] { world->RemoveToolAt(hammer->cell); },
         [] { return (CEntity*)nullptr; }, none, true},
        {HINT_FAST_SELECT_HUMAN, false, {10, -60}, -15, false, [] {}, [&] { return (CEntity*)shaman; }, {400, 400},
         true},
        {HINT_BTTN_TASK, true, {280, 230}, -45, false, [] {}, [] { return (CEntity*)nullptr; }, none, true},
        {HINT_FAST_RESOURCE_PANEL, true, {620, 500}, -45, true, [] {}, [] { return (CEntity*)nullptr; }, none, true},
        {HINT_FAST_ENOUGH_RESOURCE, true, {400, 400}, -25, true, [] {}, [] { return (CEntity*)nullptr; }, none, false},
        {HINT_FAST_SHAMAN_HUT, false, {0, 0}, -55, false, [] {}, [&] { return (CEntity*)site; }, {800, 800}, true},
        {HINT_FAST_SELECT_ANOTHER_HUMAN, false, {10, -60}, -35, false, [] {}, [&] { return (CEntity*)shaman; },
         {400, 400}, true},
        {HINT_FAST_SHAMAN_HUT_HELP, false, {0, 0}, -55, false, [&] { other->SetSelected(true); },
         [&] { return (CEntity*)site; }, {800, 800}, true},
        {HINT_FAST_DESELECT_HUMAN, true, {400, 300}, -35, false, [&] { other->SetSelected(false); },
         [] { return (CEntity*)nullptr; }, none, true},
        {HINT_FAST_LOOK_AROUND, true, {400, 400}, -45, true, [] {}, [] { return (CEntity*)nullptr; }, none, false},
        {HINT_FAST_HOLD_LEFT_CLICK, false, {0, 0}, -45, false, [] {}, [&] { return (CEntity*)world; }, {-1, -1}, true},
        {HINT_FAST_EDGE_SCREEN, true, {400, 300}, -55, false, [] {}, [] { return (CEntity*)nullptr; }, none, true},
        {HINT_FAST_MOVE_AROUND, true, {400, 400}, -45, true, [] {}, [] { return (CEntity*)nullptr; }, none, false},
        {HINT_FAST_BTTN_MAP, true, {182, 586}, -25, false, [] {}, [] { return (CEntity*)nullptr; }, none, true},
        {HINT_BTTN_SCORE, true, {530, 580}, -65, true, [&] { Player()->experience = 50; },
         [] { return (CEntity*)nullptr; }, none, true},
        {HINT_FAST_HAVE_FUN, false, {0, 0}, -45, true, [] {}, [] { return (CEntity*)nullptr; }, {800, 800}, false},
        {HINT_FAST_EAT_PANEL, true, {150, 500}, -60, true, [] {}, [] { return (CEntity*)nullptr; }, none, true},
        {HINT_FAST_BASKET, false, {10, 0}, -35, false, [&] { basket = ShownTool(TOOLS_BASKET, 60, 30); },
         [&] { return (CEntity*)basket; }, {1200, 600}, true},
        {HINT_FAST_FRUIT_TREE, false, {0, -70}, -35, false,
         [&] {
             // The basket leaves the ground and becomes the player's, the task number moves on and
             // a banana palm appears, all before the step is tried.
             world->RemoveToolAt(basket->cell);
             Player()->task = 1;
             Player()->Tools[TOOLS_BASKET] = true;
             palm = Make(PALM_1_BANAN, 70, 30);
         },
         [&] { return (CEntity*)palm; }, {1400, 600}, true},
        {HINT_FAST_COCONUT_TREE, false, {0, -70}, -35, false, [&] { coco = Make(PALM_3_COCO, 80, 30); },
         [&] { return (CEntity*)coco; }, {1615, 580}, true},
        {HINT_FAST_BTTN_BUILD, true, {631, 586}, -25, false, [&] { Player()->PermissionBuild[SWING] = true; },
         [] { return (CEntity*)nullptr; }, none, true},
        {HINT_TOTEM_1_RETURN_TO_GAME, false, {0, -100}, -65, true,
         [&] {
             Player()->task = 4;
             totem = Make(TOTEM_1, 90, 30);
         },
         [&] { return (CEntity*)totem; }, {1800, 600}, true},
        {HINT_FAST_TOTEM_1, false, {0, -100}, -15, false,
         [&] {
             // This task stays current for the rows that follow and is deleted in TearDown.
             GetTaskManager()->currentTask = new CTask;
             // The next row stores its own object in the same variable. That works because each
             // anchor is read only while its own row runs.
             stage = Make(TOTEM_1_BASIS_1, 100, 30);
         },
         [&] { return (CEntity*)stage; }, {2000, 600}, true},
        {HINT_FAST_WATER_TOWER, false, {-30, 0}, -15, false, [&] { stage = Make(WATER_TOWER_BASIS_1, 110, 30); },
         [&] { return (CEntity*)stage; }, {2200, 600}, true},
    };
    const auto& chain = FastHintChain();
    // The 26 rows of the table plus the nest step after it. A chain of any other length stops the
    // test here.
    ASSERT_EQ(chain.size(), 27u);
    for (const SRow& r : rows) {
        SCOPED_TRACE(r.hint);
        // Runs before the two refused attempts as well, so those fail because of the hint setting
        // or the open panel and not because the step's own condition is missing.
        r.prepare();
        SFastHintTarget target;
        // A player without hints, then a panel already open: nothing.
        Player()->use_hint = false;
        EXPECT_EQ(Drive({r.hint}), nullptr);
        Player()->use_hint = true;
        // This panel carries none of the row's hint ids, so Drive does not return it; it only
        // occupies the place of the open panel. It has to be closed and given a frame to disappear
        // before the real attempt.
        auto* blocking = new CHintGlobalScreen;
        Manager()->Add(blocking);
        EXPECT_EQ(Drive({r.hint}), nullptr);
        blocking->CloseImmediately();
        Frame(400, 300, {}, 0.001f);
        // Not pending: nothing.
        EXPECT_EQ(Drive({HINT_FAST_BTTN_DUSTBIN}), nullptr);

        CHintGlobalScreen* panel = Drive({r.hint});
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->hintId, r.hint);
        EXPECT_FLOAT_EQ(panel->layer, r.screen ? 35.0f : 24.0f);
        EXPECT_EQ(panel->clickText != nullptr, r.click);
        // A panel with the click text is not the world's active hint; one without it is.
        EXPECT_EQ(world->GetActiveHint() == panel, !r.click);
        EXPECT_EQ(panel->anchor, r.anchor());
        EXPECT_EQ(panel->pointer != nullptr, r.pointer);
        ASSERT_NE(panel->text, nullptr);
        EXPECT_FLOAT_EQ(panel->text->y, r.textY);
        if (r.screen) {
            EXPECT_FLOAT_EQ(panel->GetAbsoluteX(), r.place.x);
            EXPECT_FLOAT_EQ(panel->GetAbsoluteY(), r.place.y);
        } else {
            // At the screen's centre plus the offset; the view then scrolls
            // to centre the point (clamped to the island) and the panel
            // follows its anchor.
            EXPECT_FLOAT_EQ(panel->GetAbsoluteX(), 400 + r.place.x);
            EXPECT_FLOAT_EQ(panel->GetAbsoluteY(), 300 + r.place.y);
            // Long enough for both the scroll and the fade to finish. The panel becomes a child of
            // its anchor by then, so the parent is checked only after this run.
            Run(8.0f);
            EXPECT_EQ(panel->scrollEffector, nullptr);
            EXPECT_FLOAT_EQ(panel->GetAbsoluteAlpha(), 1.0f);
            if (r.worldPoint.x >= 0) {  // the drag step's cell is the net's to find
                // The view position is the offset that brings the point to the middle of the 800 x
                // 600 screen: (1000, 600) gives (-600, -300). Clamping then changes it in place
                // where the island's edge would come into view.
                hgeVector view(400 - r.worldPoint.x, 300 - r.worldPoint.y);
                CTerrainEntity::ClampViewPosition(view);
                EXPECT_FLOAT_EQ(world->x, view.x);
                EXPECT_FLOAT_EQ(world->y, view.y);
            }
            // One world step has a point to scroll to but no anchor, so it has no parent to
            // compare.
            if (r.anchor()) {
                EXPECT_EQ(panel->parent, r.anchor());
            }
        }
        CloseAll();
    }
    // The nest step opens over the nest at (35, 58), anchored to it.
    CObject* nest = Make(PTERODACTYL_NEST, 35, 58);
    // Kept out of the table because only the hint id and the final parent are checked for it.
    CHintGlobalScreen* panel = Drive({HINT_NEST_GOLD});
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->hintId, HINT_NEST_GOLD);
    Run(8.0f);
    EXPECT_EQ(panel->parent, nest);
}

// Step one takes the frame's first input event and opens hint 7 only when
// that event is a mouse move.
TEST_F(FastHintChainTest, StepOneOpensHintSevenOnAMouseMove) {
    const struct {
        const char* what;
        bool keyFirst;
        bool move;
        bool shows;
    } cases[] = {
        {"no event", false, false, false},
        {"a mouse move", false, true, true},
        {"a key first, then a mouse move", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world->pendingHints.assign({HINT_FAST_LEFT_BUTTON});
        // Pushed before the move so that it is the first event in the queue. Drive cannot be used
        // here, since it adds a mouse move every time.
        if (c.keyFirst) hge_test::PushKey(HGEK_SPACE, true);
        if (c.move) hge_test::PushMouseMove(400, 300);
        Frame(400, 300, {}, 0.001f);
        CHintGlobalScreen* panel = Find<CHintGlobalScreen>();
        EXPECT_EQ(panel != nullptr, c.shows);
        if (panel) {
            EXPECT_EQ(panel->hintId, HINT_FAST_LEFT_BUTTON);
        }
        // Releases the key so that it is not still held in a later case.
        if (c.keyFirst) hge_test::PushKey(HGEK_SPACE, false);
        CloseAll();
    }
}

TEST_F(FastHintChainTest, OnePanelPerFrameAndTheNextStepOnceItIsGone) {
    // Hints 11 (step 6) and 20 (step 16) both free to show: only the first.
    CHintGlobalScreen* first = Drive({HINT_FAST_RESOURCE_PANEL, HINT_FAST_EAT_PANEL});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->hintId, HINT_FAST_RESOURCE_PANEL);
    EXPECT_EQ(CHintGlobalScreen::OpenCount, 1);
    // The second hint is still pending in this frame, yet the count stays at one while the first
    // panel is open.
    Frame(400, 300, {}, 0.001f);
    EXPECT_EQ(CHintGlobalScreen::OpenCount, 1);
    first->CloseImmediately();
    Frame(400, 300, {}, 0.001f);
    Frame(400, 300, {}, 0.001f);
    auto* next = Find<CHintGlobalScreen>();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->hintId, HINT_FAST_EAT_PANEL);
    // The closed hint has left the list, while the one now showing is still in it: an entry goes
    // when its panel closes, not when it opens.
    EXPECT_EQ(world->pendingHints, std::vector<int>({HINT_FAST_EAT_PANEL}));
}

// Each closing takes one entry off the list, not every entry with that id, so the second pass
// finds a panel again and the list is empty only after both.
TEST_F(FastHintChainTest, AHintPendingTwiceShowsTwice) {
    world->pendingHints.assign({HINT_FAST_EAT_PANEL, HINT_FAST_EAT_PANEL});
    for (int shown = 0; shown < 2; ++shown) {
        SCOPED_TRACE(shown);
        Frame(400, 300, {}, 0.001f);
        auto* panel = Find<CHintGlobalScreen>();
        ASSERT_NE(panel, nullptr);
        panel->CloseImmediately();
        Frame(400, 300, {}, 0.001f);
    }
    EXPECT_TRUE(world->pendingHints.empty());
}

TEST_F(FastHintChainTest, ToolStepsWaitForTheBurstToEnd) {
    CToolsEntity* hammer = world->FindOrAddTool(TOOLS_MOLOT);
    hammer->ShowAt(hgeVector(50, 30));
    hammer->PlayCreateParticles();
    if (!hammer->particles) GTEST_SKIP() << "no particle art in this fixture";
    // The table opens this same step with the hammer on the same cell, so here it is the running
    // particles that hold it back.
    EXPECT_EQ(Drive({HINT_FAST_RIGHT_BUTTON}), nullptr);
}

TEST_F(FastHintChainTest, AMemberAnchoredPanelDyingLeavesNoOpenPanelBehind) {
    CHintGlobalScreen* panel = Drive({HINT_FAST_SELECT_ANOTHER_HUMAN});
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->anchor, shaman);
    // Waits until the panel hangs on the shaman as its child; only then does removing the member
    // take the panel with it.
    Run(8.0f);
    ASSERT_EQ(panel->parent, shaman);
    EXPECT_EQ(world->GetActiveHint(), panel);
    world->RemoveHuman(shaman->GetId());
    Frame(400, 300, {}, 0.001f);
    Frame(400, 300, {}, 0.001f);
    // Checks that the open count and the active hint were both reset although nobody closed the
    // panel. A count left at one would block every later hint.
    EXPECT_EQ(CHintGlobalScreen::OpenCount, 0);
    EXPECT_EQ(world->GetActiveHint(), nullptr);
    EXPECT_FALSE(world->CloseFastHint(HINT_FAST_SELECT_ANOTHER_HUMAN));
}

// Adds a selected member to the same island, for the hints that explain the needs window and its
// buttons.
class SelectedHintsTest : public FastHintChainTest {
protected:
    // Selects the member and lets the needs window fade in.
    void SelectAndSettle(CHumanEntity* member) {
        // Hints are off during the fade so that none can open before the case has set its own
        // pending list.
        Player()->use_hint = false;
        member->SetSelected(true);
        Run(1.0f);
        Player()->use_hint = true;
    }
};

TEST_F(SelectedHintsTest, RowsOpenInOrderUnderTheirPreconditions) {
    const struct {
        const char* what;
        bool shaman;
        bool ill;
        // The position in this list does not decide what shows. One case lists HINT_FAST_OWN_NEEDS
        // first and still expects HINT_FAST_NEXT_HUMAN_QUICKLY.
        std::vector<int> pending;
        int expected;  // HINT_NONE: nothing
    } cases[] = {
        {"needs window first", true, false, {HINT_FAST_HUMAN_PANEL, HINT_FAST_NEXT_HUMAN_BTTN}, HINT_FAST_HUMAN_PANEL},
        {"shaman mark for the shaman", true, false, {HINT_FAST_SHAMAN_SYMBOL}, HINT_FAST_SHAMAN_SYMBOL},
        {"no shaman mark for another", false, false, {HINT_FAST_SHAMAN_SYMBOL}, HINT_NONE},
        {"next-member arrow", false, false, {HINT_FAST_NEXT_HUMAN_BTTN}, HINT_FAST_NEXT_HUMAN_BTTN},
        {"16 pending holds 17 back", false, false, {HINT_FAST_OWN_NEEDS, HINT_FAST_NEXT_HUMAN_QUICKLY},
         HINT_FAST_NEXT_HUMAN_QUICKLY},
        {"17 alone", false, false, {HINT_FAST_OWN_NEEDS}, HINT_FAST_OWN_NEEDS},
        {"info button", false, false, {HINT_FAST_INFORMATION_BUTTON}, HINT_FAST_INFORMATION_BUTTON},
        {"illness mark", false, true, {HINT_FAST_ILL_SYMBOL}, HINT_FAST_ILL_SYMBOL},
        {"no illness mark for a healthy member", false, false, {HINT_FAST_ILL_SYMBOL}, HINT_NONE},
        {"no illness mark for an ill shaman", true, true, {HINT_FAST_ILL_SYMBOL}, HINT_NONE},
        {"hint 7 pending holds the member's rows back: its own panel comes", true, false,
         {HINT_FAST_HUMAN_PANEL, HINT_FAST_LEFT_BUTTON}, HINT_FAST_LEFT_BUTTON},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CHumanEntity* m = c.shaman ? shaman : other;
        m->SetIll(c.ill);
        SelectAndSettle(m);
        world->pendingHints.assign(c.pending.begin(), c.pending.end());
        // Needed by the last case, whose hint opens only when the frame's first event is a mouse
        // move.
        hge_test::PushMouseMove(400, 300);
        Frame(400, 300, {}, 0.001f);
        auto* panel = Find<CHintGlobalScreen>();
        if (c.expected == HINT_NONE) {
            EXPECT_EQ(panel, nullptr);
        } else {
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(panel->hintId, c.expected);
            // The chain's own world step stands by the shaman.
            EXPECT_FLOAT_EQ(panel->layer, c.expected == HINT_FAST_LEFT_BUTTON ? 24.0f : 35.0f);
        }
        CloseAll();
        // The cases share two members, so selection and illness are undone each time; the shaman
        // is ill in one case and must be healthy in the next.
        m->SetSelected(false);
        m->SetIll(false);
        Run(1.0f);
    }
}

TEST_F(SelectedHintsTest, NothingWhileTheNeedsWindowFadesIn) {
    other->SetSelected(true);
    world->pendingHints.assign({HINT_FAST_HUMAN_PANEL});
    Frame(400, 300, {}, 0.05f);
    Frame(400, 300, {}, 0.05f);
    // These two checks make the missing panel meaningful: the window exists but is not yet fully
    // opaque.
    ASSERT_NE(screen->humanPanel, nullptr);
    ASSERT_LT(screen->humanPanel->GetAbsoluteAlpha(), 1.0f);
    EXPECT_EQ(Find<CHintGlobalScreen>(), nullptr);
    // The hint stayed pending through the refused frames, so it opens by itself once the fade is
    // done.
    Run(1.0f);
    auto* panel = Find<CHintGlobalScreen>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->hintId, HINT_FAST_HUMAN_PANEL);
}

}  // namespace
}  // namespace hud_test
