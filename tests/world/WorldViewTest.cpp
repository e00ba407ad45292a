/*
 * Checks the terrain world's view, cell grid, drawing and debug keys through its own calls and the
 * state they leave behind. Each test gets a fresh engine from the fixture and makes its own world,
 * which the entity manager owns, so no test deletes one. Input and time reach the world through
 * Frame, while drawing is read back from a log of recorded calls. Several tests change one world
 * step by step, so their rows and statements depend on the order they stand in.
 */
#include "WorldTestSupport.h"

#include "app/SPlayerProfile.h"
#include "framework/entity/CAnimationEffector.h"
#include "objects/GopherPositions.h"
#include "tribe/CHumanEntity.h"
#include "world/CNet.h"

#include <string>

using namespace world_test;

namespace {

// The view is the world's own position: the screen place of the world's top left corner, so it
// goes negative as the view moves right or down.
hgeVector View(const CTerrainEntity& w) { return hgeVector(w.x, w.y); }

}  // namespace

// The clamp runs from 0 down to -2272 in x and -1528 in y. With an 800 x 600 screen that is 800 -
// 3072 and 600 - 2128, so y may go 80 px past the two 1024 px tile rows. These limits hold
// although MakeWorld's grid covers just 800 x 600 px.
TEST_F(WorldTest, ViewStaysWithinTheClampAndCentresOnPoints) {
    CTerrainEntity* world = MakeWorld();
    struct Case {
        const char* what;
        void (*move)(CTerrainEntity&);
        hgeVector view;
    };
    // Centring gives the screen middle minus the point, then clamps: (3072, 2128) gives (-2672,
    // -1828), which becomes (-2272, -1528). In the scroll row, y goes from -100 to 400 and is cut
    // to 0, while x simply becomes -50.
    const Case cases[] = {
        {"x clamped left, y down to 0", [](CTerrainEntity& w) { w.SetViewPosition(hgeVector(-3000, 40)); },
         hgeVector(-2272, 0)},
        {"y clamped at the bottom", [](CTerrainEntity& w) { w.SetViewPosition(hgeVector(-100, -2000)); },
         hgeVector(-100, -1528)},
        {"centre of the screen is the origin", [](CTerrainEntity& w) { w.CenterViewOn(hgeVector(400, 300)); },
         hgeVector(0, 0)},
        {"far corner", [](CTerrainEntity& w) { w.CenterViewOn(hgeVector(3072, 2128)); }, hgeVector(-2272, -1528)},
        {"scroll adds and clamps",
         [](CTerrainEntity& w) {
             w.SetViewPosition(hgeVector(-100, -100));
             w.ScrollBy(hgeVector(50, 500));
         },
         hgeVector(-50, 0)},
    };
    // All rows share one world, so each row sets an absolute view first and does not build on what
    // the row above left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.move(*world);
        EXPECT_EQ(View(*world), c.view);
    }
}

// Centring on (800, 600) moves the view from (0, 0) to (-400, -300), a path of 500 px, and 500 /
// 400 gives the 1.25 s expected here.
TEST_F(WorldTest, SmoothScrollLastsDistanceOver400AndRefusesUnforcedRequests) {
    CTerrainEntity* world = MakeWorld();
    ASSERT_TRUE(world->ScrollViewTo(hgeVector(800, 600), false));
    CAnimationEffector* first = world->GetScrollEffector();
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->duration, 1.25f);
    EXPECT_EQ(first->name, "");

    // A refused request must leave the running scroll untouched, so the effector has to be the
    // same object and not merely an equal one.
    EXPECT_FALSE(world->ScrollViewTo(hgeVector(0, 0), false));
    EXPECT_EQ(world->GetScrollEffector(), first);

    // Forcing replaces the effector and marks the old one dead. No frame runs before first is read
    // again, so the pointer is used before the manager gets another update.
    ASSERT_TRUE(world->ScrollViewTo(hgeVector(800, 600), true));
    CAnimationEffector* forced = world->GetScrollEffector();
    EXPECT_NE(forced, first);
    EXPECT_TRUE(first->dead);
    EXPECT_EQ(forced->name, "forcibly");

    // The bound of 100 frames at 0.05 s allows 5 s for a 1.25 s scroll, so a scroll that never
    // ends fails the checks below instead of hanging the test.
    for (int i = 0; i < 100 && world->GetScrollEffector(); ++i) Frame(0, 0, {}, 0.05f);
    EXPECT_EQ(world->GetScrollEffector(), nullptr);
    EXPECT_TRUE(forced->dead);
    EXPECT_EQ(View(*world), hgeVector(-400, -300));

    // The view now stands at (-400, -300), so this request has a real distance to cover and there
    // is a scroll for CancelScroll to remove.
    world->ScrollViewTo(hgeVector(400, 300), false);
    world->CancelScroll();
    EXPECT_EQ(world->GetScrollEffector(), nullptr);
}

TEST_F(WorldTest, SetSizeDividesByTheCellSizeAndClearsTheGrid) {
    // Made by hand because MakeWorld would already set a size, and the state before the first
    // SetSize is checked too: no columns, no valid cell, but a net that already points back to its
    // world.
    auto* world = new CTerrainEntity;
    Manager()->Add(world);
    EXPECT_EQ(world->GetColumns(), 0);
    EXPECT_FALSE(world->IsCellInGrid(0, 0));
    ASSERT_NE(world->net, nullptr);
    EXPECT_EQ(world->net->parent, world);
    // Both sizes leave a remainder of 19 px, the largest possible with 20 px cells: 3079 / 20
    // gives 153 and 2059 / 20 gives 102. Rounding up or to nearest would show as one cell too
    // many.
    world->SetSize(3079, 2059);
    EXPECT_EQ(world->GetColumns(), 153);
    EXPECT_EQ(world->GetRows(), 102);
    EXPECT_EQ(world->net->width, 153) << "the net follows the grid";
    EXPECT_EQ(world->net->height, 102);
    world->cells.At(5, 5).type = DEEP_WATER;
    // This size gives 153 x 102 cells again, so the test proves that the cells are cleared even
    // when the grid dimensions stay the same.
    world->SetSize(3072, 2048);
    for (const STerrainCell& cell : world->cells.cells) ASSERT_EQ(cell.type, NONE);
    for (CObject* object : world->objectGrid.cells) ASSERT_EQ(object, nullptr);
    // Indices start at 0, which makes (152, 101) the last cell of the 153 x 102 grid.
    EXPECT_TRUE(world->IsCellInGrid(152, 101));
    EXPECT_FALSE(world->IsCellInGrid(153, 0));
    EXPECT_FALSE(world->IsCellInGrid(-1, 0));
}

// The cell is (mouse - view) / 20 with the fraction dropped. In the first row, (15 + 20) / 20 =
// 1.75 and 39 / 20 = 1.95 both give 1.
TEST_F(WorldTest, MouseCellTruncatesTowardZeroWithoutBoundsTest) {
    CTerrainEntity* world = MakeWorld();
    struct Case {
        const char* what;
        hgeVector mouse;
        hgeVector view;
        int i, j;
    };
    // The second row gives 3071 / 20 and 2127 / 20, hence (153, 106), far outside this 40 x 30
    // grid, so callers must test the bounds themselves. In the last row -0.5 becomes 0 and -1.5
    // becomes -1, so a mouse slightly left of the world still reports column 0.
    const Case cases[] = {
        {"view offset counts", hgeVector(15, 39), hgeVector(-20, 0), 1, 1},
        {"far off the grid", hgeVector(799, 599), hgeVector(-2272, -1528), 153, 106},
        {"left of the world truncates toward zero", hgeVector(-10, -30), hgeVector(0, 0), 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world->SetPosition(c.view.x, c.view.y);
        engine->mouseX = c.mouse.x;
        engine->mouseY = c.mouse.y;
        EXPECT_EQ(world->GetMouseCell(), hgeVector(float(c.i), float(c.j)));
        // The three ways to ask for the cell must agree, whether the answer is returned, written
        // to a vector or written to two ints.
        hgeVector queried;
        world->QueryMouseCell(queried);
        EXPECT_EQ(queried, hgeVector(float(c.i), float(c.j)));
        int i = 0, j = 0;
        world->GetMouseCellInt(i, j);
        EXPECT_EQ(i, c.i);
        EXPECT_EQ(j, c.j);
    }
}

// Everything Reset should clear is filled first, since a new world would pass most of these checks
// without any reset. The description has to be registered before CreateObject, which refers to it
// by its id, 24.
TEST_F(WorldTest, ResetEmptiesTheWorldAndKeepsItsFrame) {
    Describe(24, HUT_DEPOT_WOOD, {"XX", "XG"})->contents.Wood = 30;
    CTerrainEntity* world = MakeWorld(20, 10);
    CObject* depot = world->CreateObject(24, hgeVector(3, 3), false);
    ASSERT_NE(depot, nullptr);
    world->cells.At(0, 0).type = DEEP_WATER;
    world->pendingHints = {7, 8};
    world->fishingSpots.push_back(hgeVector(1, 0));
    world->hutBuilt = true;
    world->newGame = true;
    world->loadFailed = true;
    // Gopher positions are reached through free functions and not through the world, yet Reset has
    // to empty them as well.
    AddGopherPosition(hgeVector(2, 2));

    world->Reset();
    // Reset marks the object dead and drops it from the world's lists, but the object can still be
    // read here, before another frame runs.
    EXPECT_TRUE(depot->dead);
    for (const STerrainCell& cell : world->cells.cells) {
        ASSERT_EQ(cell.type, NONE);
        ASSERT_EQ(cell.owner, nullptr);
    }
    for (CObject* object : world->objectGrid.cells) ASSERT_EQ(object, nullptr);
    EXPECT_TRUE(world->objects.empty());
    EXPECT_TRUE(world->pendingHints.empty());
    EXPECT_TRUE(world->fishingSpots.empty());
    EXPECT_TRUE(GopherPositions().empty());
    // Capacity returns to its base values and not to zero throughout: Wood falls to 0 while Grass
    // stays at 5.
    EXPECT_EQ(world->storageCapacity.Wood, 0);
    EXPECT_EQ(world->storageCapacity.Grass, 5);
    EXPECT_FALSE(world->hutBuilt);
    // Grid size, tiles and the newGame and loadFailed flags outlive a reset, so code that resets a
    // world must change those separately if it needs to.
    EXPECT_EQ(world->GetColumns(), 20);
    EXPECT_EQ(world->GetRows(), 10);
    EXPECT_EQ(world->tiles.size(), 6u);
    EXPECT_TRUE(world->newGame);
    EXPECT_TRUE(world->loadFailed);
}

TEST_F(WorldTest, PauseAndResumeSetTheFlagAndLeaveNoSoundGroups) {
    CTerrainEntity* world = MakeWorld();
    world->Pause();
    EXPECT_TRUE(world->paused);
    EXPECT_TRUE(world->soundGroups.empty());
    world->Resume();
    EXPECT_FALSE(world->paused);
    EXPECT_TRUE(world->soundGroups.empty());
}

// Tile positions are the truncated view plus multiples of 1024: -600.7 becomes -600, where
// rounding down would give -601, and the next column starts at 424. At the far corner, -2272 +
// 2048 and -1528 + 1024 give (-224, -504), the third column of the second row.
TEST_F(WorldTest, RenderDrawsOnlyTilesOnScreenWithTheFilterOffAroundEach) {
    CTerrainEntity* world = MakeWorld();
    struct Case {
        const char* what;
        hgeVector view;
        std::vector<hgeVector> corners;
    };
    const Case cases[] = {
        {"top left shows one tile", hgeVector(0, 0), {hgeVector(0, 0)}},
        {"a corner of four tiles, positions truncated",
         hgeVector(-600.7f, -600.2f),
         {hgeVector(-600, -600), hgeVector(424, -600), hgeVector(-600, 424), hgeVector(424, 424)}},
        {"bottom right shows the last tile", hgeVector(-2272, -1528), {hgeVector(-224, -504)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world->x = c.view.x;
        world->y = c.view.y;
        // The draw log grows until it is cleared, so without this a row would also see the tiles
        // of the rows before it.
        hge_test::ClearDraws();
        world->Render();
        std::vector<hgeVector> corners;
        std::string filters;
        for (const auto& d : hge_test::Draws()) {
            if (d.kind == hge_test::DrawRecord::Filter) filters += d.filter ? "on " : "off ";
            if (d.kind == hge_test::DrawRecord::Quad) {
                corners.push_back(hgeVector(d.quad.v[0].x, d.quad.v[0].y));
                filters += "tile ";
            }
        }
        // The vectors are compared in order, which also fixes the drawing order: left to right,
        // then the next row.
        EXPECT_EQ(corners, c.corners);
        std::string expected;
        // Four tiles must give four separate off, tile, on groups; switching the filter once
        // around the whole batch would fail.
        for (size_t i = 0; i < c.corners.size(); ++i) expected += "off tile on ";
        EXPECT_EQ(filters, expected);
    }
}

TEST_F(WorldTest, RenderSkipsATileWithoutSprite) {
    CTerrainEntity* world = MakeWorld();
    // At view (0, 0) the first tile is the only one on screen, so an empty log shows that a tile
    // without a sprite causes no filter switch either.
    world->tiles[0]->sprite = nullptr;
    hge_test::ClearDraws();
    world->Render();
    EXPECT_TRUE(hge_test::Draws().empty());
}

TEST_F(WorldTest, DebugKeysActOncePerPressOnlyWhileDebugInfoIsSet) {
    // The profile is selected before the world is made, because the world is expected to hold the
    // current player from then on.
    ASSERT_TRUE(GetGameData()->CreateProfile("Ann", SAppearance()));
    ASSERT_TRUE(GetGameData()->SelectProfile("Ann"));
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    CTerrainEntity* world = MakeWorld();
    ASSERT_EQ(world->player, player);
    Frame(0, 0);

    SetDebugInfo(0);
    for (int key : {HGEK_F1, HGEK_F2, HGEK_F4, HGEK_F11}) Frame(0, 0, {{key, true}});
    EXPECT_EQ(player->Cargo.Wood, 0);
    EXPECT_FALSE(player->HasTool(0));

    // One press followed by two frames without a key event must add 50 Wood once; acting on every
    // frame could reach 150.
    SetDebugInfo(1);
    Frame(0, 0, {{HGEK_F1, true}});
    Frame(0, 0);
    Frame(0, 0);
    EXPECT_EQ(player->Cargo.Wood, 50);

    struct Case {
        const char* what;
        int key;
        bool (*check)(const SPlayerProfile&);
    };
    const Case cases[] = {
        {"F2 stones", HGEK_F2, [](const SPlayerProfile& p) { return p.Cargo.Stones == 50; }},
        {"F3 food", HGEK_F3,
         [](const SPlayerProfile& p) {
             return p.Cargo.Banans == 10 && p.Cargo.Coco == 10 && p.Cargo.Fish == 10 && p.Cargo.Bake == 10 &&
                    p.Cargo.Grass == 10 && p.Cargo.Eggs == 10;
         }},
        {"F4 skins", HGEK_F4, [](const SPlayerProfile& p) { return p.Cargo.Skines == 50; }},
        {"F11 tools, permissions and mini-games", HGEK_F11,
         [](const SPlayerProfile& p) {
             // The table's check takes a const profile, but GetLevelProgress is called on a
             // non-const one. The cast is valid because the profile passed in is not itself a
             // const object.
             SPlayerProfile& q = const_cast<SPlayerProfile&>(p);
             return p.HasTool(0) && p.HasTool(6) && p.IsBuildAllowed(SHIPYARD_BASIS_1) &&
                    q.GetLevelProgress(MAGIC_PLACE_BRICK)->open && q.GetLevelProgress(MAGIC_PLACE_REPLACE)->open;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Press and release take a frame each, so no key is still down when the next row starts.
        Frame(0, 0, {{c.key, true}});
        Frame(0, 0, {{c.key, false}});
        EXPECT_TRUE(c.check(*player));
    }
}

// Two members are used so that handling just the first one would fail. Both pointers are read
// after Reset, which marks members dead and empties the list.
TEST_F(WorldTest, MembersDieWithResetAndFollowPauseAndResume) {
    CTerrainEntity* world = MakeWorld();
    SAppearance man;
    man.sex = 1;
    CHumanEntity* first = world->AddHuman(hgeVector(3, 3), 1, 20.0f, false, man, "A", 1);
    CHumanEntity* second = world->AddHuman(hgeVector(5, 3), 2, 20.0f, false, man, "B", 2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    world->Pause();
    EXPECT_TRUE(first->paused);
    EXPECT_TRUE(second->paused);
    world->Resume();
    EXPECT_FALSE(first->paused);
    EXPECT_FALSE(second->paused);
    world->Reset();
    EXPECT_TRUE(world->humans.empty());
    EXPECT_TRUE(first->dead);
    EXPECT_TRUE(second->dead);
}

TEST_F(WorldTest, DebugKeysChangeOnlySelectedMembers) {
    SetDebugInfo(1);
    CTerrainEntity* world = MakeWorld();
    SAppearance woman;
    CHumanEntity* chosen = world->AddHuman(hgeVector(3, 3), 1, 20.0f, false, woman, "A", 1);
    CHumanEntity* other = world->AddHuman(hgeVector(5, 3), 2, 20.0f, false, woman, "B", 2);
    // Selection is set directly on the member, and the second one stays unselected as the control
    // for the checks at the end.
    chosen->selected = true;
    Frame(0, 0);
    struct Case {
        const char* what;
        int key;
        float hunger, tiredness, vivacity, thirst, age;
    };
    // Each row runs after the ones above it.
    const Case cases[] = {
        {"F5 lowers all four needs", HGEK_F5, 6, 6, 6, 6, 20},
        {"F6 adds five years", HGEK_F6, 6, 6, 6, 6, 25},
        {"F7 hunger", HGEK_F7, 5, 6, 6, 6, 25},
        {"F8 tiredness", HGEK_F8, 5, 5, 6, 6, 25},
        {"F9 vivacity", HGEK_F9, 5, 5, 5, 6, 25},
        {"F10 thirst", HGEK_F10, 5, 5, 5, 5, 25},
    };
    // Needs start at 7, so F5 brings all four to 6 and each of F7 to F10 then takes one of them to
    // 5. Age goes from 20 to 25 with F6 and stays there.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frame(0, 0, {{c.key, true}});
        Frame(0, 0, {{c.key, false}});
        // The needs step runs between the frames: needs fall and age grows a little.
        EXPECT_NEAR(chosen->hunger, c.hunger, 1e-3f);
        EXPECT_NEAR(chosen->tiredness, c.tiredness, 1e-3f);
        EXPECT_NEAR(chosen->vivacity, c.vivacity, 1e-3f);
        EXPECT_NEAR(chosen->thirst, c.thirst, 1e-3f);
        EXPECT_NEAR(chosen->GetAge(), c.age, 1e-3f);
    }
    EXPECT_FLOAT_EQ(other->hunger, 7.0f);
    EXPECT_NEAR(other->GetAge(), 20.0f, 1e-3f);
    // Hunger is about 5 here, so five presses use it up and the remaining three would take it to
    // about -3 without the clamp.
    for (int i = 0; i < 8; ++i) {
        Frame(0, 0, {{HGEK_F7, true}});
        Frame(0, 0, {{HGEK_F7, false}});
    }
    EXPECT_FLOAT_EQ(chosen->hunger, 0.0f) << "the setter clamps at 0";
}
