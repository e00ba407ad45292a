// The build cursor: where a building may stand, what a press does, and how
// it ends.
#include "objects/BuildTestSupport.h"

#include "app/HumanState.h"
#include "app/SPlayerProfile.h"
#include "framework/engine/CStringManager.h"
#include "framework/gui/CBestTextEntity.h"
#include "framework/gui/CMyButtonEntity.h"
#include "hud/CStatusHumanEntity.h"
#include "hud/panel/CPanelScreen.h"
#include "hud/tasks/CNewTaskScreen.h"
#include "app/ToolType.h"
#include "tribe/CHumanEntity.h"
#include "tribe/CPuzzlePartEntity.h"
#include "world/CMouseBuildHut.h"
#include "world/CMouseBuildObject.h"
#include "world/CMouseBuildSwing.h"
#include "world/CToolsEntity.h"
#include "world/SCommand.h"

namespace objects_test {
namespace {

// Starts each test with nobody selected, so that a press can send only the members the test
// selects itself.
class BuildCursorTest : public BuildTest {
protected:
    void SetUp() override {
        BuildTest::SetUp();
        for (CHumanEntity* h : world->humans) h->SetSelected(false);
    }
    // The cursor is entered as the world's buildCursor because the tests read that field back as
    // null once a press has ended it. The pointer returned is good only until the cursor is killed
    // and a frame has run.
    template <typename T = CMouseBuildObject>
    T* Cursor(int descriptionId) {
        auto* cursor = new T(descriptionId);
        cursor->AttachTo(world);
        cursor->SetLayer(15.0f);
        Manager()->Add(cursor);
        world->buildCursor = cursor;
        // It joins the update after the pass that adds it.
        Frame(0, 0, {}, 0.0f);
        return cursor;
    }
    CHumanEntity* Member(const hgeVector& cell) {
        return world->AddHuman(cell, world->NextHumanId(), 30, false, SAppearance(), "M", 2);
    }
    void Press(const hgeVector& screen, int button = HGEK_LBUTTON) {
        Frame(screen.x, screen.y, {{button, true}});
        Frame(screen.x, screen.y, {{button, false}});
    }
};

// The mouse cell is (10, 10). The rows show that the cells one further right or down belong to the
// footprint, that (12, 10) lies in the border which must be open too, and that (13, 10) no longer
// counts. A tool or stone stands in the way only when it is fully shown or placed.
TEST_F(BuildCursorTest, PlacementFollowsTheFootprintAndTheOpenGroundAround) {
    const hgeVector at(10, 10);
    const struct {
        const char* what;
        void (*prepare)(CTerrainEntity*, const hgeVector&);
        bool allowed;
    } cases[] = {
        {"open ground", [](CTerrainEntity*, const hgeVector&) {}, true},
        {"a tool on a footprint cell",
         [](CTerrainEntity* w, const hgeVector& c) { w->FindOrAddTool(TOOLS_AX)->ShowAt(c + hgeVector(1, 1)); },
         false},
        {"a tool fading", [](CTerrainEntity* w, const hgeVector& c) {
             CToolsEntity* t = w->FindOrAddTool(TOOLS_AX);
             t->ShowAt(c);
             t->SetAlpha(0.5f);
         }, true},
        {"a lying stone", [](CTerrainEntity* w, const hgeVector& c) {
             w->AddPreciousStone("", c, false, false, 0)->Place(c + hgeVector(1, 0));
         }, false},
        {"a hidden stone", [](CTerrainEntity* w, const hgeVector& c) {
             w->AddPreciousStone("", c, false, false, 0)->SetCell(c);
         }, true},
        {"a member's cell", [](CTerrainEntity* w, const hgeVector& c) { w->cells.At(int(c.x), int(c.y)).type = HUMAN; },
         false},
        {"passable ground in the border",
         [](CTerrainEntity* w, const hgeVector& c) { w->cells.At(int(c.x) + 2, int(c.y)).type = PASSABILITY; },
         false},
        {"water beyond the border",
         [](CTerrainEntity* w, const hgeVector& c) { w->cells.At(int(c.x) + 3, int(c.y)).type = IMPASSABILITY; },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The grid has to start anew in each round: the last row expects true although the two
        // rows before it marked (10, 10) and (12, 10), and nothing else here puts those cells
        // back.
        world->SetSize(3072, 2048);
        c.prepare(world, at);
        CMouseBuildObject* cursor = Cursor(9);
        Frame(ScreenOf(at).x, ScreenOf(at).y, {}, 0.0f);
        hgeVector cell;
        EXPECT_EQ(cursor->CanPlaceAtMouse(cell), c.allowed);
        // The cell is written even when the answer is false, here (10, 10) for every row. The
        // swing's cursor below differs and leaves it alone on a refusal.
        EXPECT_EQ(cell, at);
        cursor->Kill();
        // The tools are taken out of the list as well as killed, so that FindOrAddTool starts
        // afresh for the next row. The stones were added with 0 as their last argument and are
        // removed by that number.
        for (CToolsEntity* t : world->tools) t->Kill();
        world->tools.clear();
        world->RemovePreciousStonesOfTotem(0);
        Frame(0, 0, {}, 0.0f);
    }
}

TEST_F(BuildCursorTest, NeverPlacesOverTheBarOrOffTheGrid) {
    CMouseBuildObject* cursor = Cursor(9);
    hgeVector cell;
    Frame(200, 470, {}, 0.0f);
    EXPECT_FALSE(cursor->CanPlaceAtMouse(cell));
    Frame(200, 466, {}, 0.0f);
    EXPECT_TRUE(cursor->CanPlaceAtMouse(cell));
    world->SetSize(200, 200);
    EXPECT_FALSE(cursor->CanPlaceAtMouse(cell));
}

// The stage is mostly the building's number plus one, as 9 gives 10 and 49 gives 50, but 11 goes
// back to 10. A cursor on the stack will do, since this lookup needs no frame.
TEST_F(BuildCursorTest, FirstStageOfEveryBuilding) {
    const struct {
        int building, stage;
    } cases[] = {{9, 10}, {12, 13}, {15, 16}, {21, 22}, {24, 25}, {28, 29}, {49, 50}, {11, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.building);
        CMouseBuildObject cursor(c.building);
        EXPECT_EQ(cursor.GetFirstStageId(), c.stage);
    }
    // Without a description of the stage: 0, and a press creates nothing.
    auto& all = GetGameData()->objectDescriptions;
    // The list holds bare pointers, so the description is freed before its entry is erased. Entry
    // 1 has to be that of stage 10 for the 0 expected below.
    delete all[1];
    all.erase(all.begin() + 1);
    CMouseBuildObject* cursor = Cursor(9);
    EXPECT_EQ(cursor->GetFirstStageId(), 0);
    const size_t objects = world->objects.size();
    Press(ScreenOf(hgeVector(10, 10)));
    EXPECT_EQ(world->objects.size(), objects);
    EXPECT_EQ(world->buildCursor, nullptr);
}

TEST_F(BuildCursorTest, APressPlacesTheFirstStageAndSendsTheSelectedMembers) {
    const hgeVector at(12, 12);
    for (bool hammer : {true, false}) {
        SCOPED_TRACE(hammer ? "with the hammer" : "without the hammer");
        world->SetSize(3072, 2048);
        Player()->SetTool(TOOLS_MOLOT, hammer);
        CHumanEntity* a = Member(hgeVector(3, 3));
        CHumanEntity* b = Member(hgeVector(5, 3));
        CHumanEntity* idle = Member(hgeVector(7, 3));
        a->SetSelected(true);
        b->SetSelected(true);
        Cursor(9);
        Press(ScreenOf(at));
        CObject* stage = world->GetObjectAt(int(at.x), int(at.y));
        ASSERT_NE(stage, nullptr);
        EXPECT_EQ(stage->GetType(), HUT_1_BASIS_1);
        EXPECT_EQ(world->buildCursor, nullptr);
        for (CHumanEntity* h : {a, b}) {
            // The stage stands in both rounds, but only with the hammer do the selected members
            // get an order. The ASSERT also guards the front() calls below, which need a list that
            // isn't empty.
            ASSERT_EQ(h->commands.empty(), !hammer);
            if (hammer) {
                EXPECT_EQ(h->commands.front()->state, BUILD_STATE);
                EXPECT_EQ(h->commands.front()->target, at);
            }
        }
        EXPECT_TRUE(idle->commands.empty());
        for (CHumanEntity* h : {a, b, idle}) world->RemoveHuman(h->id);
    }
}

TEST_F(BuildCursorTest, APressWhereItMayNotStandOrOnTheHudOnlyEndsTheCursor) {
    Player()->SetTool(TOOLS_MOLOT, true);
    CHumanEntity* a = Member(hgeVector(3, 3));
    a->SetSelected(true);
    const hgeVector aCell = a->GetCell();
    const struct {
        const char* what;
        hgeVector screen;
        int button;
    } cases[] = {
        {"a refused cell", {0, 0}, HGEK_LBUTTON},
        {"the bar", {300, 500}, HGEK_LBUTTON},
        {"a right press", {250, 250}, HGEK_RBUTTON},
    };
    world->cells.At(20, 20).type = PASSABILITY;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An x of 0 marks the row whose point is worked out from cell (20, 20), made passable
        // ground above and so refused; the other rows carry real screen points.
        const hgeVector screen = c.screen.x == 0 ? ScreenOf(hgeVector(20, 20)) : c.screen;
        const size_t objects = world->objects.size();
        Cursor(9);
        Press(screen, c.button);
        // Half a second gives a wrongly given order time to start, and perhaps to leave the list,
        // so the member's cell is compared as well as its commands.
        Run(0.5f);
        EXPECT_EQ(world->buildCursor, nullptr);
        EXPECT_EQ(world->objects.size(), objects);
        // The press was the cursor's: its release sends nobody walking.
        if (c.button == HGEK_LBUTTON) {
            EXPECT_TRUE(a->commands.empty());
            EXPECT_EQ(a->GetCell(), aCell);
        }
    }
    // Any HUD press drops the cursor too.
    Cursor(9);
    screen->OnButtonPressed("Map");
    Run(0.2f);
    EXPECT_EQ(world->buildCursor, nullptr);
}

TEST_F(BuildCursorTest, DrawsWhiteWhereItMayStandAndRedWithTheSignElsewhere) {
    CMouseBuildObject* cursor = Cursor(9);
    auto colours = [] {
        std::vector<DWORD> out;
        for (const auto& d : hge_test::Draws())
            if (d.kind == hge_test::DrawRecord::Quad) out.push_back(d.quad.v[0].col);
        return out;
    };
    Frame(ScreenOf(hgeVector(10, 10)).x, ScreenOf(hgeVector(10, 10)).y, {}, 0.0f);
    hge_test::ClearDraws();
    cursor->Render();
    EXPECT_EQ(colours(), std::vector<DWORD>({0xFFFFFFFF}));
    Frame(300, 500, {}, 0.0f);
    hge_test::ClearDraws();
    cursor->Render();
    // Colours are alpha, red, green, blue: 0x9BFF0000 is red at alpha 155 of 255, for the
    // building, and the opaque white quad drawn after it is the sign.
    EXPECT_EQ(colours(), std::vector<DWORD>({0x9BFF0000, 0xFFFFFFFF}));
    // Without a kindergarten a swing is red everywhere.
    CMouseBuildSwing* swing = Cursor<CMouseBuildSwing>(49);
    Frame(ScreenOf(hgeVector(10, 10)).x, ScreenOf(hgeVector(10, 10)).y, {}, 0.0f);
    hgeVector cell(-1, -1);
    EXPECT_FALSE(swing->CanPlaceAtMouse(cell));
    EXPECT_EQ(cell, hgeVector(-1, -1));
}

TEST_F(BuildCursorTest, ASwingStandsWhollyOnPassablePlayCellsOfTheKindergarten) {
    // Play cells x 20..23, y 16..20 but for the anchor (20, 20); the swing
    // covers the mouse cell and the three right of and below it.
    Describe(32, KINDER_GARTEN, {"KKKKX", "KKKKK", "KKKKK", "KKKKK"});
    // Each string above is a column read downward: the first is x 20 from y 16, so its fifth
    // letter, the X, falls on the anchor (20, 20).
    ASSERT_NE(world->CreateObject(32, hgeVector(20, 20), false), nullptr);
    ASSERT_NE(world->kinderGarten, nullptr);
    const struct {
        const char* what;
        hgeVector mouse;
        hgeVector blocked;
        bool allowed;
    } cases[] = {
        {"inside the play area", {21, 17}, {-1, -1}, true},
        {"its top left corner", {20, 16}, {-1, -1}, true},
        {"one column beyond its edge", {23, 17}, {-1, -1}, false},
        {"over the anchor, no play cell", {20, 19}, {-1, -1}, false},
        {"a play cell not passable", {21, 17}, {22, 18}, false},
    };
    // The swing takes two by two cells. From (23, 17) it would need column 24, outside the play
    // area; from (20, 19) it would need the anchor (20, 20); from (21, 17) its last cell is (22,
    // 18), the one blocked in the final row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.blocked.x >= 0) world->cells.At(int(c.blocked.x), int(c.blocked.y)).type = IMPASSABILITY;
        auto* swing = Cursor<CMouseBuildSwing>(49);
        Frame(ScreenOf(c.mouse).x, ScreenOf(c.mouse).y, {}, 0.0f);
        hgeVector cell(-1, -1);
        EXPECT_EQ(swing->CanPlaceAtMouse(cell), c.allowed);
        EXPECT_EQ(cell, c.allowed ? c.mouse : hgeVector(-1, -1)) << "written only when it may stand";
        swing->Kill();
        if (c.blocked.x >= 0) world->cells.At(int(c.blocked.x), int(c.blocked.y)).type = NONE;
        Frame(0, 0, {}, 0.0f);
    }
    // A press there places the swing's first stage.
    Cursor<CMouseBuildSwing>(49);
    Press(ScreenOf(hgeVector(21, 17)));
    CObject* stage = world->GetObjectAt(21, 17);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->GetType(), SWING_BASIS_1);
}

TEST_F(BuildCursorTest, AWorldGoneFirstIsNotTouchedByItsCursor) {
    Cursor(9);
    // Killing the root takes the world away while its cursor is still alive. Getting through the
    // frames that follow without a crash is the whole check, which is why only SUCCEED comes after
    // them.
    root->Kill();
    Run(0.2f);
    SUCCEED();
}

}  // namespace
}  // namespace objects_test
