/*
 * Checks how mouse input on the island becomes selections and orders. A test places members and
 * objects, steps single frames with a mouse point and key changes, and then reads the selection,
 * the front command, the idea bubble or the view. A left click needs a press and a release in
 * separate frames, while a right click acts on the press. A gliding view or an open building
 * cursor holds clicks back, so a test that clicks again after a refusal first cancels the scroll
 * and resets the view. Two derived fixtures change the resource script to give pictures the shapes
 * their tests need.
 */
#include "ClickTestSupport.h"

#include "app/HintId.h"
#include "app/HumanState.h"
#include "app/ToolType.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CTimer.h"
#include "hud/story/CHintGlobalScreen.h"
#include "objects/CPalmEntity.h"
#include "tribe/body/CPartBodyEntity.h"
#include "world/CClickWaterEntity.h"
#include "world/CToolsEntity.h"

#include <functional>

using namespace tribe_test;

namespace {

// The grid is 40 by 30 cells of 20 px, so with the view at (0, 0) a click at (605, 405) falls in
// cell (30, 20).
class ClickInputTest : public ClickTest {
protected:
    void SetUp() override {
        ClickTest::SetUp();
        world->SetSize(40 * 20, 30 * 20);
    }

    void Step(float x, float y, std::initializer_list<std::pair<int, bool>> keys = {}) {
        StepHeadlessFrame(*engine, x, y, keys, 1.0f / 60.0f);
    }

    // A left press and, a frame later, its release.
    void LeftClick(float x, float y, float releaseX, float releaseY) {
        // The press must have its own frame: it starts the drag that the release then ends, and a
        // release alone gives no order.
        Step(x, y, {{HGEK_LBUTTON, true}});
        Step(releaseX, releaseY, {{HGEK_LBUTTON, false}});
    }
    void LeftClick(float x, float y) { LeftClick(x, y, x, y); }
    void RightClick(float x, float y) { Step(x, y, {{HGEK_RBUTTON, true}}); }

    void GiveAllTools() {
        for (int tool = 0; tool <= 6; ++tool) world->player->SetTool(tool, true);
    }

    // Registers the panel with the manager and also in the world's own list. The second step makes
    // it the world's hint, which doesn't hold clicks back as a foreign panel does.
    CHintGlobalScreen* OpenHint(int id) {
        auto* panel = new CHintGlobalScreen;
        panel->hintId = id;
        Manager()->Add(panel);
        world->openHintPanels.push_back(panel);
        return panel;
    }

    // A member whose own update does not run, so the orders a click gave
    // stay as the dispatcher left them.
    CHumanEntity* Still(CHumanEntity* h) {
        h->Pause();
        return h;
    }

    // -1 stands for a member without orders, so one comparison covers both the state and the
    // missing order.
    static int FrontState(const CHumanEntity* h) { return h->commands.empty() ? -1 : h->commands.front()->state; }
};

// A member at cell (i, j) stands at (20 i + 10, 20 (j - 2)); its body's
// rectangle reaches 10 px left and right, 30 px up and 10 px down.

TEST_F(ClickInputTest, AClickSelectsTheFrontMostMemberUnderTheMouseAndClearsOtherSelections) {
    CHumanEntity* back = Human(5, 5);
    CHumanEntity* front = Human(5, 6);
    CHumanEntity* elsewhere = Human(12, 12);
    CObject* hut = Object(HUT_1, 20, 20);
    elsewhere->SetSelected(true);
    hut->SetSelected(true);
    // The members stand at (110, 60) and (110, 80), so their bodies span y 30 to 70 and y 50 to
    // 90. The click at y 60 hits both, and the nearer one wins.
    LeftClick(110, 60);
    EXPECT_TRUE(front->selected);
    EXPECT_FALSE(back->selected);
    EXPECT_FALSE(elsewhere->selected);
    EXPECT_FALSE(hut->selected);
    EXPECT_TRUE(front->commands.empty()) << "a click on a member gives no order";

    // Of two members with the same body order, the later in the list wins.
    CHumanEntity* below = Human(5, 7);
    // The new member's body starts at y 70, so a click at y 75 hits it and front, but no longer
    // back. Its order is set just under front's to show that the order decides, not the place on
    // the screen.
    below->body->SetOrder(front->body->order - 0.001f);
    LeftClick(110, 75);
    EXPECT_TRUE(front->selected);
    EXPECT_FALSE(below->selected);
    below->body->SetOrder(front->body->order);
    LeftClick(110, 75);
    EXPECT_TRUE(below->selected);
    EXPECT_FALSE(front->selected);
}

TEST_F(ClickInputTest, OnlyAPressAboveTheHudAndAReleaseWithinTenPixelsIsAClick) {
    struct Case {
        const char* what;
        float pressX, pressY, releaseX, releaseY;
        bool ordered;
    };
    const Case cases[] = {
        {"released 9 px away", 300, 200, 309, 200, true},
        {"released 10 px away: a drag", 300, 200, 310, 200, false},
        {"pressed just above the HUD", 300, 467, 300, 467, true},
        {"pressed on the HUD's top row", 300, 468, 300, 468, false},
    };
    CHumanEntity* walker = Still(Human(2, 2));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        walker->ClearCommands();
        walker->SetSelected(true);
        world->SetViewPosition(hgeVector(0, 0));
        LeftClick(c.pressX, c.pressY, c.releaseX, c.releaseY);
        EXPECT_EQ(FrontState(walker), c.ordered ? WALK_STATE : -1);
    }
    // A release without a press is no click.
    walker->ClearCommands();
    Step(300, 200, {{HGEK_LBUTTON, false}});
    EXPECT_TRUE(walker->commands.empty());
}

TEST_F(ClickInputTest, AWorldGoingInTheFrameOfAReleaseLeavesTheKilledDragHarmless) {
    LeftClick(300, 200);
    ASSERT_EQ(world->regionDrag, nullptr);
    world->Kill();
    // The manager deletes the world before the drag it killed.
    Frames(2, 1.0f / 60.0f);
    world = nullptr;
}

TEST_F(ClickInputTest, ClicksAreHeldBackInTheGatesOrder) {
    struct Case {
        const char* what;
        std::function<void()> set;
        std::function<void()> undo;
        bool accepted;
    };
    // Only the pointers are looked at.
    CAnimationEffector glide;
    const Case cases[] = {
        {"nothing in the way", [] {}, [] {}, true},
        {"another's hint panel is open", [] { ++CHintGlobalScreen::OpenCount; },
         [] { --CHintGlobalScreen::OpenCount; }, false},
        {"the world's own hint panel is open", [this] { OpenHint(HINT_FAST_HOLD_LEFT_CLICK); },
         [this] { world->CloseFastHint(HINT_FAST_HOLD_LEFT_CLICK); }, true},
        {"a building is being placed",
         [this, &glide] { world->buildCursor = reinterpret_cast<CMouseBuildObject*>(&glide); },
         [this] { world->buildCursor = nullptr; }, false},
        {"the view glides", [this, &glide] { world->scrollEffector = &glide; },
         [this] { world->scrollEffector = nullptr; }, false},
        {"the mouse is on the HUD", [this] { engine->mouseY = 468; }, [] {}, false},
    };
    // No frame may run between set and undo: buildCursor and scrollEffector point at glide, an
    // object on the stack that is not even a building cursor, and an update would use it as one.
    // The mouse is set anew in each round, since the HUD row has nothing to undo.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine->mouseX = 300;
        engine->mouseY = 467;
        c.set();
        EXPECT_EQ(world->CanAcceptClicks(), c.accepted);
        c.undo();
    }
}

TEST_F(ClickInputTest, TheTargetIsTheFrontObjectThenTheGridUnderTheMouse) {
    GiveAllTools();
    CHumanEntity* worker = Still(Human(2, 2));
    Object(STONE, 5, 5);
    CObject* palm = Object(PALM_1_EMPTY, 6, 6);
    worker->SetSelected(true);
    // Both pictures cover (125, 125): the lower one on the island is in front.
    LeftClick(125, 125);
    ASSERT_EQ(FrontState(worker), CHOP_STATE);
    EXPECT_EQ(worker->commands.front()->target, hgeVector(6, 6));
    EXPECT_NE(palm->blinkTimer, nullptr) << "the target flashes";

    // Off the pictures the grid decides: the stone's footprint cell.
    world->cells.At(30, 20).type = STONE;
    LeftClick(30 * 20 + 5, 20 * 20 + 5);
    ASSERT_EQ(FrontState(worker), QUARRY_STONE);
    EXPECT_EQ(worker->commands.front()->target, hgeVector(30, 20));

    hgeVector cell(1, 1);
    int type = SKINS;
    CObject* target = nullptr;
    // A type other than NONE coming in means a target has been found already; it is kept together
    // with its cell, whatever lies under the mouse.
    EXPECT_TRUE(world->PickClickTarget(cell, type, target));
    EXPECT_EQ(type, SKINS) << "an incoming target stays";
    EXPECT_EQ(cell, hgeVector(1, 1));
    type = NONE;
    world->SetViewPosition(hgeVector(0, 0));
    // y 799 is row 39 of a grid with 30 rows. The cell is still written, so a caller must go by
    // the returned value before using it as an index.
    engine->mouseX = 10;
    engine->mouseY = 799;
    EXPECT_FALSE(world->PickClickTarget(cell, type, target)) << "below the grid";
    EXPECT_EQ(cell, hgeVector(0, 39));
    EXPECT_EQ(type, NONE);
}

TEST_F(ClickInputTest, OnlyAShownToolIsTakenAndOnlyWhenNoObjectInFrontCoversIt) {
    GiveAllTools();
    CHumanEntity* worker = Still(Human(2, 2));
    worker->SetSelected(true);
    CToolsEntity* axe = world->FindOrAddTool(TOOLS_AX);
    // A hidden tool lies at the top-left corner until it is shown.
    LeftClick(3, 3);
    EXPECT_EQ(FrontState(worker), WALK_STATE);

    axe->ShowAt(hgeVector(10, 10));
    LeftClick(205, 205);
    ASSERT_EQ(FrontState(worker), CURTSEY_TOOLS);
    EXPECT_EQ(worker->commands.front()->target, hgeVector(10, 10));
    EXPECT_EQ(IdeaOf(worker), "IdeasTake");

    axe->SetAlpha(0.5f);
    LeftClick(205, 205);
    EXPECT_EQ(FrontState(worker), WALK_STATE) << "a tool fading in is not taken";
    axe->SetAlpha(1.0f);

    Object(STONE, 9, 9);
    LeftClick(205, 205);
    EXPECT_EQ(FrontState(worker), QUARRY_STONE) << "the rock in front keeps the click";
    // The rock at (9, 9) has a picture that also covers (205, 205). Raising the axe's order above
    // it turns the same click back into taking the tool.
    axe->SetOrder(5.0f);
    LeftClick(205, 205);
    EXPECT_EQ(FrontState(worker), CURTSEY_TOOLS) << "a tool in front of the rock is taken";
}

TEST_F(ClickInputTest, AClickOnDeepWaterMakesARippleAndSendsTheMemberToDrink) {
    CHumanEntity* drinker = Still(Human(2, 2));
    drinker->SetSelected(true);
    world->cells.At(10, 10).type = DEEP_WATER;
    LeftClick(205, 205);
    int ripples = 0;
    for (CEntity* child : world->children)
        if (dynamic_cast<CClickWaterEntity*>(child)) ++ripples;
    EXPECT_EQ(ripples, 1);
    ASSERT_EQ(FrontState(drinker), DRINK_FROM_RIVER);
    EXPECT_EQ(drinker->commands.front()->target, hgeVector(10, 10));
}

TEST_F(ClickInputTest, AMemberOnItsWayToMakeAChildIgnoresClicksWhileTheIslandHasNoChild) {
    CHumanEntity* lover = Still(Human(2, 2));
    auto love = std::make_unique<SCommand>(0, INTERCOURSE_STATE, hgeVector(8, 8));
    ASSERT_TRUE(lover->GiveCommand(love));
    lover->SetSelected(true);
    const auto* ideaBefore = lover->idea;
    LeftClick(300, 200);
    EXPECT_EQ(FrontState(lover), INTERCOURSE_STATE);
    EXPECT_EQ(lover->idea, ideaBefore) << "the ignored click shows nothing";
    // A child of 5 lifts the rule: the same click now replaces the order.
    Human(30, 25, false, 5);
    LeftClick(300, 200);
    EXPECT_EQ(FrontState(lover), WALK_STATE);
}

// A need or an age refusing the order shows its bubble over the member; a
// place no order goes to shows nothing.
TEST_F(ClickInputTest, ARefusedOrderShowsTheBubbleOfItsReason) {
    GiveAllTools();
    Object(STONE, 9, 9);
    CHumanEntity* h = Still(Human(30, 25));
    struct Case {
        const char* what;
        std::function<void()> make;
        int cellType;  // of the open cell (20, 5) clicked; -1: the rock is clicked
        const char* idea;  // null: none
    };
    const Case cases[] = {
        {"hungry for bananas", [h] { h->SetHunger(1); h->wantEat = WANT_EAT_BANAN; }, -1, "IdeasWantEat"},
        {"thirsty", [h] { h->SetThirst(1); }, -1, "IdeasDrink"},
        {"tired", [h] { h->SetTiredness(1); }, -1, "IdeasSleep"},
        {"low in spirit", [h] { h->SetVivacity(1); }, -1, "SmileIntercourse"},
        {"ill", [h] { h->SetIll(true); }, -1, "IdeasIll"},
        {"a youth sent to quarry", [h] { h->SetAge(12); }, -1, "IdeasQuestion"},
        {"a child sent to quarry", [h] { h->SetAge(2.86f); }, -1, "IdeasQuestion"},
        {"a place no order goes to", [] {}, PTERODACTYL_NEST, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One member serves all rows, so his needs, illness, age, orders and bubble are put back
        // first, and make then sets the reason for this row. The idea pointer is cleared by hand,
        // so that a bubble left from the row before can't pass for a new one.
        h->StructNeeds::Reset();
        h->SetIll(false);
        h->SetAge(30);
        h->ClearCommands();
        if (h->idea) h->idea->Kill();
        h->idea = nullptr;
        c.make();
        if (c.cellType >= 0) world->cells.At(20, 5).type = c.cellType;
        h->SetSelected(true);
        if (c.cellType >= 0)
            LeftClick(405, 105);
        else
            LeftClick(205, 205);
        EXPECT_NE(FrontState(h), QUARRY_STONE);
        if (!c.idea) {
            EXPECT_EQ(h->idea, nullptr);
            continue;
        }
        ASSERT_NE(h->idea, nullptr);
        EXPECT_EQ(h->idea->key, c.idea);
    }
}

// The idea over the member and the alarm tell it, and the view goes to him.
TEST_F(ClickInputTest, AMissingToolIsNamedWithAnAlarmAndTheViewGoesToTheMember) {
    CHumanEntity* worker = Still(Human(30, 25));
    Object(PALM_1_EMPTY, 5, 5);
    worker->SetSelected(true);
    struct Case {
        const char* what;
        std::vector<int> tools;
        const char* idea;
    };
    // The axe is asked for before the basket: with neither, the axe is the one named.
    const Case cases[] = {
        {"no tool", {}, "IdeasNoToolsAx"},
        {"an axe but no basket", {TOOLS_AX}, "IdeasNoToolsBasket"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world->player->ResetProgress();
        for (int tool : c.tools) world->player->SetTool(tool, true);
        // The refusal of the round before set the view gliding, and a gliding view holds clicks
        // back. Cancelling it and returning to (0, 0) puts the palm under (105, 105) again.
        world->CancelScroll();
        world->SetViewPosition(hgeVector(0, 0));
        LeftClick(105, 105);
        EXPECT_TRUE(worker->commands.empty());
        EXPECT_EQ(IdeaOf(worker), c.idea);
        EXPECT_EQ(GroupTrackNameOf(worker), "Alarm");
        EXPECT_NE(world->GetScrollEffector(), nullptr);
    }
    GiveAllTools();
    world->CancelScroll();
    world->SetViewPosition(hgeVector(0, 0));
    LeftClick(105, 105);
    EXPECT_EQ(FrontState(worker), CHOP_STATE);
    EXPECT_EQ(GroupTrackNameOf(worker), worker->music.goNames[0]) << "the go line before the row";
}

TEST_F(ClickInputTest, RightClickIsOffForAHintedPlayerUntilTheShamanHutHelpIsDone) {
    SPlayerProfile& p = *world->player;
    struct Case {
        const char* what;
        bool useHint;
        bool pending;
        bool allowed;
    };
    // Only a player who uses hints and still has that one pending is held back; either one being
    // absent is enough to allow the click.
    const Case cases[] = {
        {"hints on, help pending", true, true, false},
        {"hints on, help done", true, false, true},
        {"hints off", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p.use_hint = c.useHint;
        world->pendingHints.clear();
        if (c.pending) world->pendingHints.push_back(HINT_FAST_SHAMAN_HUT_HELP);
        EXPECT_EQ(world->IsRightClickAllowed(), c.allowed);
    }
}

TEST_F(ClickInputTest, RightClickSelectsTheFrontObjectAndOnlyTheSwingWhileItsHintShows) {
    world->player->use_hint = false;
    CHumanEntity* member = Human(30, 25);
    member->SetSelected(true);
    CObject* back = Object(HUT_1, 5, 5);
    CObject* front = Object(HUT_2, 6, 6);
    RightClick(125, 125);
    EXPECT_TRUE(front->selected);
    EXPECT_FALSE(back->selected);
    EXPECT_FALSE(member->selected);
    // Equal orders: the later object stays selected.
    back->SetOrder(front->order);
    // back was made first, so the list is turned round: its win then comes from its place in the
    // list and not from its picture.
    world->objects = {front, back};
    RightClick(125, 125);
    EXPECT_TRUE(back->selected);
    EXPECT_FALSE(front->selected);

    OpenHint(HINT_FAST_DESELECT_HUMAN);
    RightClick(125, 125);
    EXPECT_TRUE(world->openHintPanels.empty()) << "the deselect hint closes";

    CObject* swing = Object(SWING, 20, 20);
    // While this hint shows, a right click on another object, here the hut, ends with that object
    // unselected, and the swing at (20, 20) is the one that stays selected.
    OpenHint(HINT_FAST_SELECT_SWING);
    RightClick(125, 125);
    EXPECT_FALSE(back->selected) << "selected and let go again";
    RightClick(405, 405);
    EXPECT_TRUE(swing->selected);
    member->SetSelected(true);
    // (300, 300) hits no object, so the member is dropped while the swing keeps its selection.
    RightClick(300, 300);
    EXPECT_TRUE(swing->selected) << "a right click on nothing leaves the objects";
    EXPECT_FALSE(member->selected);
}

// Palms with fruit and a crown: "Coco" a 40 x 40 square on its middle, 40 px
// above a palm's anchor; the crown a 40 x 40 square on its middle, 130 px
// above it (5 px right for the middle size). Palm (10, 13): trunk 200..239 x
// 260..299, coconuts 180..219 x 200..239, crown 185..224 x 110..149.
class PalmClickInputTest : public ClickInputTest {
protected:
    std::string ResourceScript() const override {
        std::string script = ClickInputTest::ResourceScript() +
                             "Sprite \"Coco\" { texture = \"block\" rect = 0, 0, 40, 40 hotspot = 20, 20 }\n";
        for (const char* crown : {"TwigAnim_1", "TwigAnim_2", "TwigAnim_3"})
            script += std::string("Animation \"") + crown +
                      "\" { texture = \"block\" rect = 0, 0, 40, 40 frames = 1 fps = 1 hotspot = 20, 20 "
                      "mode = FORWARD,LOOP }\n";
        return script;
    }

    // Where a member at the cell stands.
    static void Place(CHumanEntity* h, int i, int j) {
        // Both are set, the cell for the grid and the position for the picture. Cell (10, 15)
        // gives (210, 260), and (20, 20) gives (410, 360).
        h->MoveToCell(hgeVector(float(i), float(j)));
        h->SetPosition(20.0f * float(i) + 10.0f, 20.0f * float(j - 2));
    }
};

TEST_F(PalmClickInputTest, OnlyThePalmsOwnPictureTakesTheClickAndShowsItsOutline) {
    GiveAllTools();
    CHumanEntity* worker = Still(Human(30, 25));
    auto* palm = dynamic_cast<CPalmEntity*>(Object(PALM_2_COCO, 10, 13));
    ASSERT_NE(palm, nullptr);
    ASSERT_NE(palm->leaves, nullptr);
    struct Case {
        const char* what;
        float x, y;
        bool palmTaken;
    };
    const Case cases[] = {
        {"the trunk", 220, 280, true},
        {"the coconuts", 190, 210, false},
        {"the crown", 205, 120, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        worker->ClearCommands();
        worker->SetSelected(true);
        // The mouse is moved there without a key first, so that IsMouseOver and the outline can be
        // checked before a click changes anything.
        Step(c.x, c.y);
        EXPECT_EQ(palm->IsMouseOver(), c.palmTaken);
        hge_test::ClearDraws();
        palm->Render();
        bool outlined = false;
        for (const auto& d : hge_test::Draws()) outlined = outlined || d.kind == hge_test::DrawRecord::Line;
        EXPECT_EQ(outlined, c.palmTaken);
        LeftClick(c.x, c.y);
        // (-1, -1) stands for no order. A click on the crown or the coconuts may still send the
        // worker to the ground behind, so the target cell is compared: the coconuts' point lies in
        // cell (9, 10), not in (10, 13).
        const hgeVector target = worker->commands.empty() ? hgeVector(-1, -1) : worker->commands.front()->target;
        EXPECT_EQ(target == hgeVector(10, 13), c.palmTaken);
        if (c.palmTaken) {
            EXPECT_EQ(FrontState(worker), GATHER_FRUITS_COCO);
        }
    }
}

// The walker's body a moment ago overlapped the trunk at (200..219,
// 260..269): once he has gone, the palm there takes the click.
TEST_F(PalmClickInputTest, ThePalmWhereAWalkerWasAMomentAgoTakesTheClick) {
    GiveAllTools();
    CHumanEntity* chosen = Still(Human(30, 25));
    Object(PALM_2_COCO, 10, 13);
    CHumanEntity* walker = Human(10, 15);
    // The frames before the move let the walker be seen at (210, 260), where his body spans x 200
    // to 220 and y 230 to 270. The frame after it must replace that place, or the click at (210,
    // 265) would select him.
    Step(300, 300);
    Step(300, 300);
    Place(walker, 20, 20);
    Step(300, 300);
    chosen->SetSelected(true);
    LeftClick(210, 265);
    EXPECT_FALSE(walker->selected);
    EXPECT_TRUE(chosen->selected);
    EXPECT_EQ(FrontState(chosen), GATHER_FRUITS_COCO);

    // Off the palm, where the walker was a moment ago, the click is no longer his.
    chosen->SetSelected(false);
    Place(walker, 10, 15);
    Step(300, 300);
    Step(300, 300);
    Place(walker, 20, 20);
    Step(300, 300);
    // y 240 is inside the walker's old body but above the trunk, which starts at 260, and below
    // the coconuts, which end at 239. With no picture there, only a stale body could take this
    // click.
    LeftClick(210, 240);
    EXPECT_FALSE(walker->selected);
}

// The work poses in their drawn frames: off-centre hot spots, as the figure
// reaches out to the left and the right-hand facing mirrors it.
struct SWorkFrame {
    const char* activity;
    int width, height, hotX, hotY;
};
// The pose table below picks these rows by index, so their order must stay.
const SWorkFrame kWorkFrames[] = {
    {"Chop", 66, 105, 40, 51},
    {"QuarryStone", 69, 109, 40, 55},
    {"GatherFruit", 53, 101, 32, 51},
    {"Fish", 74, 103, 60, 50},
};

class WorkPoseClickInputTest : public ClickInputTest {
protected:
    // Rewrites the base script in place: for each animation line whose name contains one of the
    // activities, the plain 20 by 40 frame is exchanged for that activity's drawn frame. Lines
    // without the plain frame stay as they are.
    std::string ResourceScript() const override {
        std::string script = ClickInputTest::ResourceScript();
        const std::string plainFrame = "rect = 0, 0, 20, 40 frames = 8 fps = 10 hotspot = 10, 30";
        std::string::size_type at = 0;
        while ((at = script.find("Animation \"", at)) != std::string::npos) {
            const std::string::size_type lineEnd = script.find('\n', at);
            const std::string name = script.substr(at + 11, script.find('"', at + 11) - at - 11);
            const std::string::size_type frame = script.find(plainFrame, at);
            for (const SWorkFrame& f : kWorkFrames) {
                // The search for the plain frame isn't bounded by the line, so a hit past lineEnd
                // belongs to a later animation; npos, the largest value, is skipped the same way.
                if (frame > lineEnd || name.find(f.activity) == std::string::npos) continue;
                script.replace(frame, plainFrame.size(),
                               "rect = 0, 0, " + std::to_string(f.width) + ", " + std::to_string(f.height) +
                                   " frames = 1 fps = 10 hotspot = " + std::to_string(f.hotX) + ", " +
                                   std::to_string(f.hotY));
                // frame and lineEnd no longer fit after the replacement has changed the text's
                // length, so the inner loop stops here and the line end is searched for again
                // below.
                break;
            }
            at = script.find('\n', at);
        }
        return script;
    }
};

// A member at work stands at (210, 200). A click on its drawn body, even
// on the hand reaching toward the work, selects it; a click past the back
// of its drawn frame is a walk order for the selected member.
TEST_F(WorkPoseClickInputTest, AClickOnAWorkingMembersDrawnBodySelectsItInEitherFacing) {
    struct Pose {
        const char* what;
        int state;
        const SWorkFrame& frame;
    };
    const Pose poses[] = {
        {"cutting wood", CHOP_STATE, kWorkFrames[0]},
        {"quarrying stone", QUARRY_STONE, kWorkFrames[1]},
        {"gathering at a palm", GATHER_FRUITS_COCO, kWorkFrames[2]},
        {"picking at a bush", PLANT_COLLECT_STATE, kWorkFrames[2]},
        {"fishing", FISH_STATE, kWorkFrames[3]},
    };
    // He stands at (610, 60), well away from the clicks around (210, 200), so he can only be
    // ordered, not hit.
    CHumanEntity* chosen = Still(Human(30, 5));
    CHumanEntity* worker = Still(Human(10, 12));
    for (const Pose& p : poses) {
        for (const int facing : {0, 1}) {
            // Facing 0 reaches left; facing 1 is drawn mirrored, reaching right.
            const float ahead = facing == 0 ? -1.0f : 1.0f;
            // With the chop frame, 66 wide and its hot spot at 40, reach is 36 and back is 30. The
            // hand is clicked 4 px inside the front edge, back - 8 = 22 lies 4 px inside the rear
            // edge at 26, and 30 lies 4 px past it.
            const float reach = float(p.frame.hotX) - 4.0f;
            const float back = float(p.frame.width - p.frame.hotX) + 4.0f;
            const struct {
                const char* where;
                float dx, dy;
                bool selects;
            } clicks[] = {
                {"the hand at the work", ahead * reach, -10.0f, true},
                {"the feet", 0.0f, 40.0f, true},
                {"the back of the body", -ahead * (back - 8.0f), -10.0f, true},
                {"past the back of the drawn frame", -ahead * back, -10.0f, false},
            };
            worker->SetAnimation(p.state, 4);
            worker->SetDirection(facing);
            for (const auto& c : clicks) {
                SCOPED_TRACE(std::string(p.what) + (facing == 0 ? ", facing left: " : ", facing right: ") + c.where);
                chosen->ClearCommands();
                worker->SetSelected(false);
                chosen->SetSelected(true);
                LeftClick(210.0f + c.dx, 200.0f + c.dy);
                EXPECT_EQ(worker->selected, c.selects);
                // -1 proves that the click was used up by the selection; past the frame it falls
                // through to the ground and chosen walks.
                EXPECT_EQ(FrontState(chosen), c.selects ? -1 : WALK_STATE);
            }
        }
    }
}

}  // namespace
