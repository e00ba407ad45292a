/*
 * Exercises a world's object bookkeeping through the calls a game makes: objects are created from
 * descriptions, written into the cell grid, counted towards storage, and removed again. Describe
 * registers a layout under an id and has to come before CreateObject, which returns null for an id
 * it cannot find. MakeWorld then supplies the grid the test works on. Much of the checking
 * compares three records that must agree, namely the world's object list, the type and owner in
 * each cell, and the manager's entity lists. Later tests cover placement and demolition rules,
 * cell queries, fishing spots and hint panels. Tables of cases usually build a new world per row,
 * so one row's edits do not reach the next.
 */
#include "WorldTestSupport.h"

#include "app/SBuildState.h"
#include "app/SPlayerProfile.h"
#include "hud/story/CHintGlobalScreen.h"

#include <algorithm>
#include <functional>
#include <tinyxml.h>

using namespace world_test;

namespace {

// Expected state of one grid cell. When owned is false the cell's owner must be null, which
// separates a cell the footprint left alone from one it claimed.
struct CellWant {
    int i, j;
    int type;
    bool owned;
};

}  // namespace

TEST_F(WorldTest, CreateObjectPlacesOrderPositionAndFootprint) {
    // Entry a runs along x, character b along y; the anchor is the first 'X'.
    Describe(9, HUT_1, {"-G", "XT", "X0"});
    // This layout has its 'X' at entry (0, 0), but the type is anchored at entry (21, 0), so the
    // written cell lands 21 columns left of the requested anchor.
    Describe(32, KINDER_GARTEN, {"X"});
    Describe(56, STONE, {"GX"});
    CTerrainEntity* world = MakeWorld(30, 30);
    struct Case {
        const char* what;
        int id;
        hgeVector anchor;
        // The expected values fit y / 10 + x / 100000: anchor (10, 20) gives 2 + 0.0001 = 2.0001,
        // and (25, 5) gives 0.5 + 0.00025. The row decides the order and the column breaks ties
        // within it.
        float order;
        // Cells are 20 units wide and high, so anchor (10, 20) becomes position (200, 400).
        hgeVector position;
        std::vector<CellWant> cells;
        std::vector<hgeVector> gather;
    };
    // In the hut layout the first 'X' is entry (1, 0), so entry (a, b) lands on (10 + a - 1, 20 +
    // b). The 'G' at (0, 1) therefore reaches (9, 21), and the 'T' at (1, 1) reaches (10, 21). In
    // the stone layout the 'X' is entry (0, 1), which puts its 'G' at (0, -1), off the grid, so no
    // gather cell is recorded.
    const Case cases[] = {
        {"hut: G, T, X written, '0' and '-' left",
         9,
         hgeVector(10, 20),
         2.0001f,
         hgeVector(200, 400),
         {{9, 21, TAKE_GATHER, true},
          {10, 20, HUT_1, true},
          {10, 21, IMPASSABILITY, true},
          {11, 20, HUT_1, true},
          {11, 21, NONE, false},
          {9, 20, NONE, false}},
         {hgeVector(9, 21)}},
        {"the yard types use entry (21, 0) as their anchor",
         32,
         hgeVector(25, 5),
         0.50025f,
         hgeVector(500, 100),
         {{4, 5, KINDER_GARTEN, true}, {25, 5, NONE, false}},
         {}},
        {"cells off the grid are skipped", 56, hgeVector(0, 0), 0.0f, hgeVector(0, 0),
         {{0, 0, STONE, true}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CObject* object = world->CreateObject(c.id, c.anchor, false);
        ASSERT_NE(object, nullptr);
        EXPECT_FLOAT_EQ(object->order, c.order);
        EXPECT_EQ(hgeVector(object->x, object->y), c.position);
        EXPECT_EQ(object->GetCell(), c.anchor);
        EXPECT_EQ(object->parent, world);
        EXPECT_FLOAT_EQ(object->layer, 10.0f);
        // The lookup has to work from the object's anchor and not just the cell's owner: the yard
        // object is found at (25, 5) although that cell stays NONE with no owner.
        EXPECT_EQ(world->GetObjectAt(int(c.anchor.x), int(c.anchor.y)), object);
        EXPECT_EQ(world->objects.back(), object);
        EXPECT_EQ(object->world, world);
        for (const CellWant& w : c.cells) {
            SCOPED_TRACE(std::to_string(w.i) + "," + std::to_string(w.j));
            EXPECT_EQ(world->cells.At(w.i, w.j).type, w.type);
            EXPECT_EQ(world->cells.At(w.i, w.j).owner, w.owned ? object : nullptr);
        }
        EXPECT_EQ(object->gatherCells, c.gather);
    }
}

// Valid columns and rows run from 0 to 9 here, so x = 10 is the first one refused. A refused
// creation must also leave the object list untouched.
TEST_F(WorldTest, CreateObjectRefusesUnknownIdsAndAnchorsOffTheGrid) {
    Describe(9, HUT_1, {"X"});
    CTerrainEntity* world = MakeWorld(10, 10);
    EXPECT_EQ(world->CreateObject(77, hgeVector(1, 1), false), nullptr);
    EXPECT_EQ(world->CreateObject(9, hgeVector(10, 1), false), nullptr);
    EXPECT_EQ(world->CreateObject(9, hgeVector(-1, 1), false), nullptr);
    EXPECT_TRUE(world->objects.empty());
}

// Adding depends on the type, but subtracting does not. A hut with 40 Wood in its description adds
// 0 when created and takes 40 off when removed, leaving -40, while a depot goes from 40 back to 0.
TEST_F(WorldTest, StoresAddTheirContentsAndAnyRemovalSubtracts) {
    struct Case {
        const char* what;
        int type;
        int added;
    };
    const Case cases[] = {
        {"shaman hut", HUT_SHAMAN, 40},
        {"shaman site", HUT_SHAMAN_BASIS_2, 40},
        {"eat depot stage", HUT_DEPOT_EAT_BASIS_1, 40},
        {"wood depot", HUT_DEPOT_WOOD, 40},
        {"wood depot's last stage", HUT_DEPOT_WOOD_BASIS_2, 40},
        {"a hut adds nothing", HUT_1, 0},
        {"a well adds nothing", WELL, 0},
    };
    int id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The id is raised before use, so each row registers its own description, from 101
        // upwards, and does not reuse an earlier one.
        SObjectDescription* d = Describe(++id, c.type, {"X"});
        d->contents.Wood = 40;
        d->contents.Banans = 20;
        CTerrainEntity* world = MakeWorld(10, 10);
        world->CreateObject(id, hgeVector(2, 2), false);
        EXPECT_EQ(world->storageCapacity.Wood, c.added);
        // Fractions within a cell are dropped, so (2.7, 2.2) still names the object anchored at
        // (2, 2).
        EXPECT_TRUE(world->RemoveObjectAt(hgeVector(2.7f, 2.2f)));
        EXPECT_EQ(world->storageCapacity.Wood, c.added - 40);
        // Banans must read zero after the removal in each row, the huts included, so it does not
        // follow the -40 that Wood shows there.
        EXPECT_FLOAT_EQ(world->storageCapacity.Banans, 0.0f);
    }
}

TEST_F(WorldTest, RemoveObjectClearsEveryOwnedCellAndTheGivenCell) {
    // Anchored at (4, 4), this layout covers (4, 4), (4, 5), (5, 4) and (5, 5), so clearing the
    // anchor cell alone would leave three cells behind.
    Describe(9, HUT_1, {"XG", "TX"});
    CTerrainEntity* world = MakeWorld(10, 10);
    CObject* hut = world->CreateObject(9, hgeVector(4, 4), true);
    // A blocked cell without an object is terrain: the removal reports false and must not wipe the
    // type.
    world->cells.At(0, 0).type = IMPASSABILITY;
    EXPECT_FALSE(world->RemoveObjectAt(hgeVector(0, 0)));
    EXPECT_EQ(world->cells.At(0, 0).type, IMPASSABILITY);
    ASSERT_TRUE(world->RemoveObjectAt(hgeVector(4, 4)));
    // The pointer is read after the removal, so removing must mark the object dead and leave its
    // memory in place for now.
    EXPECT_TRUE(hut->dead);
    EXPECT_EQ(world->GetObjectAt(4, 4), nullptr);
    EXPECT_TRUE(world->objects.empty());
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j) {
            // This cell was blocked by hand above and keeps its type, so it is left out of the
            // sweep.
            if (i == 0 && j == 0) continue;
            ASSERT_EQ(world->cells.At(i, j).type, NONE) << i << "," << j;
            ASSERT_EQ(world->cells.At(i, j).owner, nullptr);
        }
    EXPECT_FALSE(world->RemoveObjectAt(hgeVector(4, 4)));
}

// Objects may share an anchor cell (the editor stacks them, a save holds up
// to eight a cell) while the grid names one: a reset and a removal by cell
// take every one of them, and none lives on outside the world's list.
TEST_F(WorldTest, StackedObjectsAllGoWithAResetOrARemovalByCell) {
    Describe(9, HUT_1, {"X"});
    Describe(10, HUT_DEPOT_WOOD, {"X"})->contents.Wood = 40;
    // Objects of the two kinds the manager still runs, on the cell or anywhere.
    auto live = [this](int i, int j) {
        int count = 0;
        for (auto* list : {&Manager()->entities, &Manager()->pending})
            for (CEntity* e : *list)
                if (auto* o = dynamic_cast<CObject*>(e);
                    o && !o->dead && (o->descriptionId == 9 || o->descriptionId == 10) &&
                    (i < 0 || o->GetCell() == hgeVector(float(i), float(j))))
                    ++count;
        return count;
    };
    struct Case {
        const char* what;
        std::function<void(CTerrainEntity&)> act;
        int leftOnCell;
        int leftInAll;
        float wood;
    };
    // Each row starts with ids 9, 10, 9, 9 on (4, 4) and one more 9 on (6, 6), five objects in
    // creation order. So objects[1] is the store and objects[3] is a hut. Removing by cell spares
    // the one on (6, 6), and removing one object by pointer leaves 3 on the cell and 4 in all. The
    // hut's description sets no Wood, so its removal keeps the 40.
    const Case cases[] = {
        {"a reset", [](CTerrainEntity& w) { w.Reset(); }, 0, 0, 0.0f},
        {"a removal by cell", [](CTerrainEntity& w) { EXPECT_TRUE(w.RemoveObjectAt(hgeVector(4, 4))); }, 0, 1, 0.0f},
        {"the store alone", [](CTerrainEntity& w) { EXPECT_TRUE(w.RemoveObject(w.objects[1])); }, 3, 4, 0.0f},
        {"a hut alone", [](CTerrainEntity& w) { EXPECT_TRUE(w.RemoveObject(w.objects[3])); }, 3, 4, 40.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTerrainEntity* world = MakeWorld(10, 10);
        for (int id : {9, 10, 9, 9}) ASSERT_NE(world->CreateObject(id, hgeVector(4, 4), false), nullptr);
        world->CreateObject(9, hgeVector(6, 6), false);
        ASSERT_EQ(live(4, 4), 4);
        c.act(*world);
        EXPECT_EQ(live(4, 4), c.leftOnCell);
        EXPECT_EQ(live(-1, -1), c.leftInAll);
        EXPECT_EQ(int(world->objects.size()), c.leftInAll);
        EXPECT_FLOAT_EQ(world->storageCapacity.Wood, c.wood);
        // The cell names one of those still there, or none.
        CObject* named = world->GetObjectAt(4, 4);
        EXPECT_EQ(named != nullptr, c.leftOnCell > 0);
        if (named) {
            EXPECT_FALSE(named->dead);
            EXPECT_NE(std::find(world->objects.begin(), world->objects.end(), named), world->objects.end());
        }
        // The counts come from the manager, so survivors would carry over: the three objects left
        // on (4, 4) by the store row would spoil the next row's count of 4. Killing the world and
        // running a frame gets rid of them.
        world->Kill();
        Frame(0, 0);
    }
}

// The build state describes the stage being built, not the one standing. For a HUT_1_BASIS_1 site,
// the next type is HUT_1_BASIS_2, so the id, wood and build limits come from description 11. No
// state is made when the third argument is false or when the type has no next stage.
TEST_F(WorldTest, StartConstructionBeginsTheNextStage) {
    SObjectDescription* site = Describe(10, HUT_1_BASIS_1, {"X"});
    SObjectDescription* second = Describe(11, HUT_1_BASIS_2, {"X"});
    second->buildCost.Wood = 7;
    second->max_build = 2.0f;
    Describe(9, HUT_1, {"X"});
    CTerrainEntity* world = MakeWorld(10, 10);
    CObject* started = world->CreateObject(site->id, hgeVector(1, 1), true);
    ASSERT_NE(started->buildState, nullptr);
    EXPECT_EQ(started->buildState->id, 11);
    EXPECT_FLOAT_EQ(started->buildState->MaxWood, 7.0f);
    EXPECT_FLOAT_EQ(started->buildState->MaxBuilding, 2.0f);
    EXPECT_EQ(world->CreateObject(site->id, hgeVector(3, 3), false)->buildState, nullptr);
    EXPECT_EQ(world->CreateObject(9, hgeVector(5, 5), true)->buildState, nullptr);
}

// The chain runs from BASIS_1 to BASIS_2 to the finished type, then ends in NONE. Types outside
// the chain also give NONE, which callers must treat as nothing left to build.
TEST_F(WorldTest, NextBuildStageFollowsTheStageTable) {
    struct Case {
        int type;
        int next;
    };
    const Case cases[] = {
        {HUT_1, NONE},
        {HUT_1_BASIS_1, HUT_1_BASIS_2},
        {HUT_1_BASIS_2, HUT_1},
        {HUT_SHAMAN_BASIS_2, HUT_SHAMAN},
        {KINDER_GARTEN_BASIS_1, KINDER_GARTEN_BASIS_2},
        {CAMP_BASIS_2, CAMP},
        {WATER_TOWER_BASIS_1, WATER_TOWER_BASIS_2},
        {SWING_BASIS_2, SWING},
        {STABLE_NEST, NONE},
        {NONE, NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(CTerrainEntity::GetNextBuildStage(c.type), c.next);
    }
}

TEST_F(WorldTest, PlacementNeedsFreeFootprintAndOpenGroundAround) {
    // 2 x 2 footprint whose last cell is '0'; anchor at its 'X'.
    Describe(9, HUT_1, {"XX", "X0"});
    struct Case {
        const char* what;
        void (*prepare)(CTerrainEntity&);
        hgeVector anchor;
        bool placeable;
    };
    // With the anchor at (5, 5) the layout spans (5, 5) to (6, 6), and the border widens this to
    // (4, 4) to (7, 7). That is why (7, 7) blocks and (8, 8) does not. Anchor (0, 3) fails because
    // its border needs column -1, and (9, 3) because the layout itself needs column 10.
    const Case cases[] = {
        {"open ground", [](CTerrainEntity&) {}, hgeVector(5, 5), true},
        {"footprint on water", [](CTerrainEntity& w) { w.cells.At(6, 5).type = DEEP_WATER; }, hgeVector(5, 5),
         false},
        {"PASSABILITY under the footprint is free but not open",
         [](CTerrainEntity& w) { w.cells.At(5, 5).type = PASSABILITY; }, hgeVector(5, 5), false},
        {"PASSABILITY on the border", [](CTerrainEntity& w) { w.cells.At(7, 7).type = PASSABILITY; },
         hgeVector(5, 5), false},
        {"a cell beyond the border does not matter",
         [](CTerrainEntity& w) { w.cells.At(8, 8).type = IMPASSABILITY; }, hgeVector(5, 5), true},
        {"border off the grid", [](CTerrainEntity&) {}, hgeVector(0, 3), false},
        {"footprint off the grid", [](CTerrainEntity&) {}, hgeVector(9, 3), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTerrainEntity* world = MakeWorld(10, 10);
        c.prepare(*world);
        EXPECT_EQ(world->CanPlaceObject(9, c.anchor), c.placeable);
    }
    EXPECT_FALSE(MakeWorld(10, 10)->CanPlaceObject(99, hgeVector(5, 5)));
}

TEST_F(WorldTest, DemolitionRuleByType) {
    Describe(9, HUT_1, {"X"});
    Describe(18, HUT_SHAMAN, {"X"});
    Describe(11, HUT_1_BASIS_2, {"X"});
    Describe(21, HUT_DEPOT_EAT, {"X"});
    Describe(24, HUT_DEPOT_WOOD, {"X"});
    Describe(26, HUT_DEPOT_WOOD_BASIS_2, {"X"});
    Describe(49, SWING, {"X"});
    Describe(28, WELL, {"X"});
    // Each object stands on row 1, and its column is the i used in the table below.
    CTerrainEntity* world = MakeWorld(20, 10);
    world->CreateObject(9, hgeVector(1, 1), false);
    world->CreateObject(18, hgeVector(2, 1), false);
    world->CreateObject(11, hgeVector(3, 1), false);
    world->CreateObject(21, hgeVector(4, 1), false);
    world->CreateObject(24, hgeVector(5, 1), false);
    world->CreateObject(26, hgeVector(6, 1), false);
    world->CreateObject(49, hgeVector(7, 1), false);
    world->CreateObject(28, hgeVector(8, 1), false);
    struct Case {
        const char* what;
        int i;
        bool destroyable;
    };
    // Depots are judged by how many of their kind remain, with construction stages counted in. The
    // finished wood depot and its stage each allow the other to go, while the single eat depot has
    // to stay.
    const Case cases[] = {
        {"hut", 1, true},          {"shaman hut never", 2, false}, {"hut stage", 3, true},
        {"only eat depot", 4, false}, {"one of two wood depots", 5, true}, {"the other", 6, true},
        {"swing", 7, true},        {"well", 8, false},             {"nothing there", 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(world->CanDestroyObjectAt(hgeVector(float(c.i), 1)), c.destroyable);
    }
    // Unlike the demolition rule, this count matches the exact type, so the wood depot's stage is
    // not included.
    EXPECT_EQ(world->CountObjectsOfType(HUT_DEPOT_WOOD), 1);
    EXPECT_EQ(world->FindObjectOfType(WELL), world->GetObjectAt(8, 1));
    EXPECT_EQ(world->FindObjectOfType(STABLE), nullptr);
    EXPECT_TRUE(world->GetObjectAt(1, 1)->CanBeDestroyed());
    EXPECT_FALSE(world->GetObjectAt(2, 1)->CanBeDestroyed());
}

TEST_F(WorldTest, CellQueriesAndEdits) {
    Describe(9, HUT_1, {"X"});
    CTerrainEntity* world = MakeWorld(10, 10);
    world->cells.At(3, 3).type = PASSABILITY;
    world->cells.At(4, 3).type = DEEP_WATER;
    EXPECT_TRUE(world->IsCellPassable(3, 3));
    EXPECT_TRUE(world->IsCellPassable(0, 0));
    EXPECT_FALSE(world->IsCellPassable(4, 3));
    // Off the grid, IsCellPassable answers false while IsCellTypePassable throws, so callers of
    // the latter must check the range first.
    EXPECT_FALSE(world->IsCellPassable(-1, 0));
    EXPECT_TRUE(world->IsCellTypePassable(3, 3));
    EXPECT_THROW(world->IsCellTypePassable(10, 0), Orbin_Exception::Out_of_range);
    // Area queries cover the 3 x 3 block around the cell. Around (5, 4) that includes the water at
    // (4, 3), and around (0, 5) it reaches column -1, which counts as not passable.
    EXPECT_TRUE(world->IsAreaPassable(1, 1));
    EXPECT_FALSE(world->IsAreaPassable(5, 4));
    EXPECT_FALSE(world->IsAreaPassable(0, 5));
    EXPECT_TRUE(world->IsCellFree(3, 3));
    EXPECT_FALSE(world->IsAreaFree(3, 2));
    EXPECT_TRUE(world->IsAreaFree(7, 7));

    world->CreateObject(9, hgeVector(6, 6), false);
    // Setting a single cell removes the object standing there, whereas SetCellTypeAround below
    // changes the types and keeps the object and its ownership.
    EXPECT_TRUE(world->SetCellType(hgeVector(6, 6), DEEP_WATER));
    EXPECT_EQ(world->GetObjectAt(6, 6), nullptr);
    EXPECT_EQ(world->GetCellType(6, 6), DEEP_WATER);
    EXPECT_FALSE(world->SetCellType(hgeVector(10, 6), DEEP_WATER));

    world->CreateObject(9, hgeVector(1, 1), false);
    // Around the corner (0, 0) part of the block lies off the grid and must be skipped. Cell (1,
    // 1) is within reach, (2, 2) is not.
    world->SetCellTypeAround(0, 0, DINO);
    EXPECT_EQ(world->GetCellType(0, 0), DINO);
    EXPECT_EQ(world->GetCellType(1, 1), DINO);
    EXPECT_NE(world->GetObjectAt(1, 1), nullptr);
    EXPECT_EQ(world->cells.At(1, 1).owner, world->GetObjectAt(1, 1));
    EXPECT_EQ(world->GetCellType(2, 2), NONE);
}

TEST_F(WorldTest, FishingSpotsAreHorizontalNeighboursOfDeepWaterColumnByColumn) {
    CTerrainEntity* world = MakeWorld(5, 3);
    for (auto ij : {std::make_pair(1, 0), std::make_pair(3, 0), std::make_pair(0, 2), std::make_pair(2, 2)})
        world->cells.At(ij.first, ij.second).type = DEEP_WATER;
    world->cells.At(1, 2).type = IMPASSABILITY;
    world->RebuildFishingSpots();
    // Column 0 gives nothing, as its water at (0, 2) has the grid edge on one side and the blocked
    // (1, 2) on the other. Water at (1, 0) gives (0, 0) and (2, 0), (2, 2) gives (3, 2), and (3,
    // 0) gives (2, 0) and (4, 0). The repeated (2, 0) is kept.
    const std::vector<hgeVector> expected = {hgeVector(0, 0), hgeVector(2, 0), hgeVector(3, 2),
                                             hgeVector(2, 0), hgeVector(4, 0)};
    EXPECT_EQ(world->fishingSpots, expected);
}

TEST_F(WorldTest, PointOnScreenCountsTheViewOffset) {
    CTerrainEntity* world = MakeWorld();
    // The offset is added to the point: (100, 50) becomes (0, 0) and (899, 649) becomes (799,
    // 599), both visible. (900, 100) becomes x = 800 and (99, 100) becomes x = -1, just outside.
    world->SetViewPosition(hgeVector(-100, -50));
    EXPECT_TRUE(world->IsPointOnScreen(hgeVector(100, 50)));
    EXPECT_TRUE(world->IsPointOnScreen(hgeVector(899, 649)));
    EXPECT_FALSE(world->IsPointOnScreen(hgeVector(900, 100)));
    EXPECT_FALSE(world->IsPointOnScreen(hgeVector(99, 100)));
}

TEST_F(WorldTest, MapLineNamesItsType) {
    CTerrainEntity* world = MakeWorld();
    TiXmlElement map("Map");
    // The numbers are passed as Y1, Y2, then X, and the type is written by name rather than by
    // value.
    world->WriteMapLine(&map, 0, 101, 3, DEEP_WATER);
    EXPECT_EQ(apptest::Print(map), "<Map><line Y1=\"0\" Y2=\"101\" X=\"3\" types=\"DEEP_WATER\" /></Map>");
}

TEST_F(WorldTest, PendingHintListOperations) {
    CTerrainEntity* world = MakeWorld();
    world->EnableAllFastHints();
    EXPECT_TRUE(world->pendingHints.empty()) << "no game running";
    world->pendingHints = {7, 36, 7};
    EXPECT_TRUE(world->IsHintPending(36));
    // One call removes the first match only, so the second 7 stays in the list, and an id that is
    // absent changes nothing.
    world->RemovePendingHint(7);
    EXPECT_EQ(world->pendingHints, (std::vector<int>{36, 7}));
    world->RemovePendingHint(99);
    EXPECT_EQ(world->pendingHints.size(), 2u);
}

// The button is held back only while both conditions hold: the tool hint is pending and the player
// uses hints. Lifting either one is enough, and a new profile starts with hints on.
TEST_F(WorldTest, TaskButtonWaitsForTheToolHintOnlyWhenHintsAreUsed) {
    ASSERT_TRUE(GetGameData()->CreateProfile("Ann", SAppearance()));
    ASSERT_TRUE(GetGameData()->SelectProfile("Ann"));
    CTerrainEntity* world = MakeWorld();
    world->pendingHints = {HINT_FAST_BTTN_TOOL};
    EXPECT_FALSE(world->IsTaskButtonAllowed());
    GetGameData()->GetCurrentPlayer()->use_hint = false;
    EXPECT_TRUE(world->IsTaskButtonAllowed());
    GetGameData()->GetCurrentPlayer()->use_hint = true;
    world->pendingHints.clear();
    EXPECT_TRUE(world->IsTaskButtonAllowed());
}

TEST_F(WorldTest, HintPanelsGateDragScrollAndCloseByFadeOrAtOnce) {
    CTerrainEntity* world = MakeWorld();
    // The counter is shared by all panels, so the test compares against its starting value instead
    // of assuming zero.
    const int openBefore = CHintGlobalScreen::OpenCount;
    EXPECT_TRUE(world->IsDragScrollAllowed());

    auto* elsewhere = new CHintGlobalScreen;
    Manager()->Add(elsewhere);
    EXPECT_EQ(CHintGlobalScreen::OpenCount, openBefore + 1);
    EXPECT_FALSE(world->IsDragScrollAllowed()) << "a panel open anywhere";

    auto* pointing = new CHintGlobalScreen;
    pointing->hintId = 39;
    pointing->SetAlpha(1.0f);  // shown; panels start transparent
    Manager()->Add(pointing);
    auto* faded = new CHintGlobalScreen;
    faded->hintId = 7;
    faded->SetAlpha(0.0f);
    Manager()->Add(faded);
    // The list is filled by hand, and elsewhere is left out on purpose: it blocks scrolling
    // through the shared count, while the active hint 39 lifts that block even though other panels
    // are open.
    world->openHintPanels = {pointing, faded};
    EXPECT_EQ(world->GetActiveHint(), pointing);
    EXPECT_TRUE(world->IsDragScrollAllowed()) << "the active hint points at the island";

    // An id with no listed panel gives false. A match leaves the list at once, even when the panel
    // itself still has to fade out.
    EXPECT_FALSE(world->CloseFastHint(40));
    EXPECT_TRUE(world->CloseFastHint(7));
    EXPECT_TRUE(faded->dead) << "not faded in: closed at once";
    EXPECT_TRUE(world->CloseFastHint(39));
    EXPECT_FALSE(pointing->dead);
    EXPECT_TRUE(pointing->closeWhenFaded) << "visible: fades out";
    EXPECT_TRUE(world->openHintPanels.empty());
    EXPECT_EQ(world->GetActiveHint(), nullptr);

    // Sixty frames of 0.05 give the fading panel three seconds to finish. The count returns to its
    // start only once the closed panels are gone, so it is checked after further frames.
    for (int i = 0; i < 60; ++i) Frame(0, 0, {}, 0.05f);
    elsewhere->CloseImmediately();
    Frame(0, 0);
    Frame(0, 0);
    EXPECT_EQ(CHintGlobalScreen::OpenCount, openBefore);
}
