// Corn, meal, bread and gems through the tribe: the harvest before a field's
// corn leaves, the mill's and the oven's shuttles and what their deliveries
// add, and a precious stone picked up and brought to the shaman's hut.
#include "WorkTestSupport.h"

#include "app/ToolType.h"
#include "objects/CGardenEntity.h"
#include "objects/CMillEntity.h"
#include "objects/COvenEntity.h"
#include "tribe/CPuzzlePartEntity.h"
#include "world/CToolsEntity.h"

using namespace tribe_test;

namespace {

// Follows single tribe members as they carry corn, meal, bread and precious stones, and checks the
// building stocks, the food store and the member's front order. One test calls Deliver to force
// the moment of delivery without running a frame; the others give real orders and run frames.
// Where they wait for an activity, an order or a stock, the loop is bounded, so a stalled order
// ends in a failed expectation and not in an endless run. SetUp has to describe the buildings
// before a test places them by id.
class CornTest : public WorkTest {
protected:
    static constexpr int kField = 930;
    static constexpr int kMill = 931;
    static constexpr int kOven = 932;
    static constexpr int kShamanHut = 933;

    // The layouts put the gather cell right below the anchor, so a field placed at (4, 4) is
    // worked from (4, 5).
    void SetUp() override {
        WorkTest::SetUp();
        Describe(kField, GARTEN, {"XG"});
        Describe(kMill, MILL, {"XG"});
        Describe(kOven, OVEN, {"XG"});
        Describe(kShamanHut, HUT_SHAMAN, {"XG"});
        StartGame();
    }

    template <typename T>
    T* Build(int id, float i, float j) {
        // The cast gives null when the id was described as another type. The expectation is
        // non-fatal because ASSERT needs a void function, so callers have to assert the pointer
        // before using it.
        auto* o = dynamic_cast<T*>(Place(id, i, j));
        EXPECT_NE(o, nullptr);
        return o;
    }

    // One delivery by the gather state at the cell, as the executor makes it.
    void Deliver(CHumanEntity* h, int gather, float carried, const hgeVector& at) {
        // Old orders go first, so that the delivery is the front order. A failing ASSERT below
        // leaves just this helper, not the calling test.
        h->ClearCommands();
        auto deliver = Order(0, TAKE_GATHER_STATE, at);
        ASSERT_TRUE(h->GiveCommand(deliver));
        h->StructGather::Set(gather, carried);
        h->DeliverGather();
    }

    // With no orders the result is (-1, -1), which no test expects as a target, so a comparison
    // fails without reading an empty list.
    static hgeVector Front(const CHumanEntity* h) {
        return h->commands.empty() ? hgeVector(-1, -1) : h->commands.front()->target;
    }
};

TEST_F(CornTest, DeliveriesFillTheMillAndOvenAndSendTheCarrierBack) {
    auto* mill = Build<CMillEntity>(kMill, 3, 3);
    auto* oven = Build<COvenEntity>(kOven, 9, 3);
    CHumanEntity* h = Human(6, 8);
    ASSERT_TRUE(mill && oven);

    // Exactly one corn, whatever the basket held; the order ends.
    Deliver(h, PLANT_COLLECT_STATE, 2.7f, hgeVector(3, 4));
    EXPECT_EQ(mill->corn, 1);
    EXPECT_FLOAT_EQ(h->amount, 0.0f);
    EXPECT_FALSE(h->HasCommand(TAKE_GATHER_STATE)) << "the delivery order ends";

    // Meal into the oven, then back to the first mill by its position / 20.
    Deliver(h, CARRY_MEAL_STATE, 1.0f, hgeVector(9, 4));
    EXPECT_EQ(oven->meal, 1);
    EXPECT_EQ(FrontState(h), CARRY_MEAL_STATE);
    EXPECT_EQ(Front(h), hgeVector(3, 3));

    // Bread: 15 into the food store, back to the oven.
    player->Cargo.Bake = 0;
    // With 100 as the limit, 0 + 15 leaves room and the carrier is sent back to the oven; the
    // later load starts from 95, where 110 is cut to 100.
    world->storageCapacity.Bake = 100;
    Deliver(h, CARRY_BAKE_STATE, 1.0f, hgeVector(9, 4));
    EXPECT_FLOAT_EQ(player->Cargo.Bake, 15.0f);
    EXPECT_EQ(FrontState(h), CARRY_BAKE_STATE);
    EXPECT_EQ(Front(h), hgeVector(9, 3));

    // A full store ends the shuttle: the walk-off drops the new order.
    player->Cargo.Bake = 95;
    Deliver(h, CARRY_BAKE_STATE, 1.0f, hgeVector(9, 4));
    EXPECT_FLOAT_EQ(player->Cargo.Bake, 100.0f);
    EXPECT_EQ(FrontState(h), WALK_STATE);
    EXPECT_EQ(IdeaOf(h), "IdeasOverloadDepotEat");
}

TEST_F(CornTest, AHarvesterStandsRightOfTheFieldAndHarvestsItBeforeCarryingCornToTheMill) {
    auto* field = Build<CGardenEntity>(kField, 4, 4);
    auto* mill = Build<CMillEntity>(kMill, 12, 4);
    ASSERT_TRUE(field && mill);
    field->SetStage(CGardenEntity::kRipe);
    CHumanEntity* h = Human(8, 10);
    auto order = Order(1, PLANT_COLLECT_STATE, hgeVector(4, 5));
    ASSERT_TRUE(h->GiveCommand(order));
    for (int n = 0; n < 3000 && h->activity != PLANT_COLLECT_STATE; ++n) Frames(1, kStep);
    EXPECT_EQ(h->cell, hgeVector(5, 5)) << "the gather cell + (1, 0)";
    // Facing 0 is left: seen from (5, 5), the field's gather cell (4, 5) lies on that side.
    EXPECT_EQ(h->facing, 0);
    // The delivery order appears when the harvest is over, so stopping at its first frame shows
    // the field already reset before the corn has reached the mill.
    for (int n = 0; n < 20000 && !h->HasCommand(TAKE_GATHER_STATE); ++n) Frames(1, kStep);
    EXPECT_EQ(field->stage, 0) << "harvested on leaving";
    EXPECT_NE(field->growthTimer, nullptr);
    for (int n = 0; n < 20000 && mill->corn == 0; ++n) Frames(1, kStep);
    EXPECT_EQ(mill->corn, 1);
}

TEST_F(CornTest, WithoutARipeFieldTheHarvesterLooksForAnotherOrWalksOff) {
    auto* unripe = Build<CGardenEntity>(kField, 4, 4);
    auto* ripe = Build<CGardenEntity>(kField, 14, 4);
    ASSERT_TRUE(unripe && ripe);
    ripe->SetStage(CGardenEntity::kRipe);
    CHumanEntity* h = Human(8, 10);
    auto order = Order(1, PLANT_COLLECT_STATE, hgeVector(4, 5));
    ASSERT_TRUE(h->GiveCommand(order));
    Frames(1, kStep);
    EXPECT_EQ(Front(h), hgeVector(14, 4)) << "retargeted to the ripe field";
    // Harvesting the second field by hand takes away the last ripe one, so the retargeted order
    // has nowhere left to go and gives way to a walk.
    ripe->Harvest();
    Frames(2, kStep);
    EXPECT_EQ(FrontState(h), WALK_STATE);
}

TEST_F(CornTest, MealAndBreadOrdersTakeOneFromTheirBuildingOrRefuse) {
    auto* mill = Build<CMillEntity>(kMill, 3, 3);
    auto* oven = Build<COvenEntity>(kOven, 9, 3);
    Place(kFoodDepot, 15, 3);
    ASSERT_TRUE(mill && oven);
    CHumanEntity* h = Human(6, 8);
    const struct {
        const char* what;
        int state;
        hgeVector building;
        int meal, bread;
        bool carries;
        hgeVector to;
    } cases[] = {
        {"an empty mill refuses", CARRY_MEAL_STATE, hgeVector(3, 3), 0, 0, false, hgeVector()},
        {"meal goes to the oven", CARRY_MEAL_STATE, hgeVector(3, 3), 2, 0, true, hgeVector(9, 3)},
        {"an oven with meal only refuses", CARRY_BAKE_STATE, hgeVector(9, 3), 1, 0, false, hgeVector()},
        {"bread goes to the food store", CARRY_BAKE_STATE, hgeVector(9, 3), 0, 1, true, hgeVector(15, 3)},
        {"no building there", CARRY_MEAL_STATE, hgeVector(17, 10), 1, 1, false, hgeVector()},
    };
    // The same member and buildings serve all rows, so orders, load and stocks are set anew each
    // time; a load left from the row before could otherwise pass for a fresh one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        h->ClearCommands();
        h->StructGather::Set(NONE_STATE, 0.0f);
        mill->SetMeal(c.meal);
        // The meal number goes to both buildings: in the mill it is what a meal order takes, in
        // the oven it must not count as bread, which the row with meal 1 and bread 0 checks.
        oven->SetMeal(c.meal);
        oven->SetBread(c.bread);
        auto order = Order(1, c.state, c.building);
        ASSERT_TRUE(h->GiveCommand(order));
        for (int n = 0; n < 3000 && FrontState(h) == c.state; ++n) Frames(1, kStep);
        if (!c.carries) {
            EXPECT_EQ(IdeaOf(h), "IdeasQuestion");
            EXPECT_NE(FrontState(h), TAKE_GATHER_STATE);
            continue;
        }
        EXPECT_EQ(FrontState(h), TAKE_GATHER_STATE);
        EXPECT_EQ(Front(h), c.to);
        EXPECT_EQ(h->StructGather::state, c.state);
        EXPECT_FLOAT_EQ(h->amount, 1.0f);
        // One item has left the building: meal 2 leaves 1, bread 1 leaves 0. The wait stopped when
        // the front order changed, with the delivery still ahead.
        EXPECT_EQ(c.state == CARRY_MEAL_STATE ? mill->meal : oven->bread,
                  (c.state == CARRY_MEAL_STATE ? c.meal : c.bread) - 1);
    }
    Frames(1, 0.0f);
}

TEST_F(CornTest, AStoneOnTheCellIsTakenBeforeAToolAndTheFirstTakenOneIsFoundAtTheShamansHut) {
    Place(kShamanHut, 14, 3);
    CPuzzlePartEntity* first = world->AddPreciousStone("Totem_0_PreciousStone_1", hgeVector(3, 3), false, false, 1);
    CPuzzlePartEntity* second = world->AddPreciousStone("Totem_0_PreciousStone_2", hgeVector(8, 7), false, false, 1);
    ASSERT_TRUE(first && second);
    second->Place(hgeVector(8, 7));
    CToolsEntity* tool = world->FindOrAddTool(TOOLS_AX);
    // Stone and axe now share the cell (8, 7), so one bow has to choose between them.
    tool->ShowAt(hgeVector(8, 7));
    // The other stone counts as taken already: the delivery marks the first
    // taken stone of the list, whichever the member carried.
    first->StartCarry();

    CHumanEntity* h = Human(4, 7);
    auto order = Order(1, CURTSEY_PRECIOUS_STONE, hgeVector(8, 7));
    ASSERT_TRUE(h->GiveCommand(order));
    for (int n = 0; n < 3000 && h->activity != CURTSEY_UP; ++n) Frames(1, kStep);
    EXPECT_EQ(h->StructGather::state, CURTSEY_PRECIOUS_STONE);
    EXPECT_FLOAT_EQ(h->amount, 1.0f);
    EXPECT_TRUE(second->taken);
    EXPECT_EQ(world->FindPreciousStoneAt(hgeVector(8, 7)), nullptr);
    EXPECT_NE(world->FindTool(TOOLS_AX), nullptr) << "the tool still lies there";
    EXPECT_FALSE(player->HasTool(TOOLS_AX));

    for (int n = 0; n < 20000 && !first->found; ++n) Frames(1, kStep);
    EXPECT_TRUE(first->found);
    EXPECT_FALSE(second->found);
    EXPECT_FLOAT_EQ(h->amount, 1.0f) << "kept";
    EXPECT_EQ(FrontState(h), WALK_STATE);
}

}  // namespace
