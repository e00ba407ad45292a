// Work and delivery: what a member gathers while it works, when it leaves,
// what the delivery adds to the stock against the island's capacity, and
// how the skills grow.
#include "WorkTestSupport.h"

#include "objects/CPalmEntity.h"

using namespace tribe_test;

namespace {

// The stock kind each gather state delivers into (a tool: the wood, untouched).
const int kKinds[] = {CHOP_STATE,    GATHER_FRUITS_BANANAS, GATHER_FRUITS_COCO, QUARRY_STONE,
                      FISH_STATE,    CURTSEY_GRASS,         CURTSEY_SKINS,      CURTSEY_EGGS};

// Wood is the default, so CHOP_STATE and CURTSEY_TOOLS both read it. Whole-number stocks are
// widened to float to let one comparison serve all kinds.
float Kind(const SCargo& c, int gather) {
    switch (gather) {
        case GATHER_FRUITS_BANANAS: return c.Banans;
        case GATHER_FRUITS_COCO: return c.Coco;
        case QUARRY_STONE: return static_cast<float>(c.Stones);
        case FISH_STATE: return c.Fish;
        case CURTSEY_GRASS: return static_cast<float>(c.Grass);
        case CURTSEY_SKINS: return static_cast<float>(c.Skines);
        case CURTSEY_EGGS: return c.Eggs;
        default: return static_cast<float>(c.Wood);
    }
}

// Must map states to fields exactly as Kind does, or a test would set one stock and check another.
// Wood, stones, grass and skins lose any fraction here.
void SetKind(SCargo& c, int gather, float v) {
    switch (gather) {
        case GATHER_FRUITS_BANANAS: c.Banans = v; break;
        case GATHER_FRUITS_COCO: c.Coco = v; break;
        case QUARRY_STONE: c.Stones = static_cast<int>(v); break;
        case FISH_STATE: c.Fish = v; break;
        case CURTSEY_GRASS: c.Grass = static_cast<int>(v); break;
        case CURTSEY_SKINS: c.Skines = static_cast<int>(v); break;
        case CURTSEY_EGGS: c.Eggs = v; break;
        default: c.Wood = static_cast<int>(v); break;
    }
}

// Calls DeliverGather directly on a member whose load, skills and stock are set by hand, so each
// row tests the delivery sum and what follows it without any walking or gathering.
TEST_F(WorkTest, DeliveryAddsByKindAndLevelAndHoldsOnlyThatKindToItsCapacity) {
    struct Case {
        const char* what;
        int gather;
        float level;
        float carried;
        // Stock before, capacity, stock after of the delivered kind.
        float before, capacity, after;
        float amountAfter;
        // CHOP_STATE here means the delivery ended and the older work order came to the front
        // again; WALK_STATE means the member wanders instead.
        int frontAfter;
        const char* idea;
    };
    // The wood, fruit, stone and fish rows fit whole units carried times (level + 1), plus 1, then
    // held to the capacity. At level 2, 1.9 counts as 1 and brings 1 * 3 + 1 = 4, while 2.0 brings
    // 2 * 3 + 1 = 7. Grass and nest eggs come in as carried, with no bonus. Reaching the capacity
    // exactly already counts as full, as 48 + 2 of 50 shows.
    const Case cases[] = {
        {"level 2 with 1.0 carried", CHOP_STATE, 2, 1.0f, 0, 100, 4, 0, CHOP_STATE, "(none)"},
        {"level 2 with 1.9 carried", CHOP_STATE, 2, 1.9f, 0, 100, 4, 0, CHOP_STATE, "(none)"},
        {"level 2 with 2.0 carried", CHOP_STATE, 2, 2.0f, 0, 100, 7, 0, CHOP_STATE, "(none)"},
        {"48 of 50 wood and 3 more", CHOP_STATE, 1, 1.0f, 48, 50, 50, 0, WALK_STATE, "IdeasOverloadDepotWood"},
        {"landing exactly on 50", CHOP_STATE, 0, 1.0f, 48, 50, 50, 0, WALK_STATE, "IdeasOverloadDepotWood"},
        {"bananas as a whole number in floats", GATHER_FRUITS_BANANAS, 0, 1.5f, 0.5f, 60, 2.5f, 0,
         CHOP_STATE, "(none)"},
        {"coconuts over the top", GATHER_FRUITS_COCO, 3, 1.0f, 58, 60, 60, 0, WALK_STATE,
         "IdeasOverloadDepotEat"},
        {"stones share the wood depot's idea", QUARRY_STONE, 0, 1.0f, 139, 140, 140, 0, WALK_STATE,
         "IdeasOverloadDepotWood"},
        {"fish", FISH_STATE, 1, 1.0f, 0, 60, 3, 0, CHOP_STATE, "(none)"},
        {"grass keeps the amount and wanders", CURTSEY_GRASS, 0, 1.0f, 0, 5, 1, 1.0f, WALK_STATE, "IdeasWalk"},
        {"grass to a full store: no idea of its own", CURTSEY_GRASS, 0, 1.0f, 5, 5, 5, 1.0f, WALK_STATE, "IdeasWalk"},
        {"skins to a full store", CURTSEY_SKINS, 0, 5.0f, 18, 20, 20, 5.0f, WALK_STATE, "IdeasOverloadDepotWood"},
        {"a nest egg brings 20", CURTSEY_EGGS, 0, 20.0f, 0, 40, 20, 0, WALK_STATE, "IdeasWalk"},
        {"eggs over the top", CURTSEY_EGGS, 0, 20.0f, 30, 40, 40, 0, WALK_STATE, "IdeasOverloadDepotEat"},
        {"nothing carried: the order just ends", CURTSEY_TOOLS, 0, 0.0f, 7, 100, 7, 0, CHOP_STATE, "(none)"},
    };
    StartGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CHumanEntity* h = Human(5, 5);
        // Given before the delivery, so that there is work left to return to once the delivery is
        // done.
        auto work = Order(1, CHOP_STATE);
        ASSERT_TRUE(h->GiveCommand(work));
        auto deliver = Order(0, TAKE_GATHER_STATE);
        ASSERT_TRUE(h->GiveCommand(deliver));
        h->StructGather::Set(c.gather, c.carried);
        // Sets four skills to the same level, so a row need not say which of them its kind of
        // goods depends on.
        for (auto set : {&StructProfession::SetLumberer, &StructProfession::SetGatherer,
                         &StructProfession::SetFisherman, &StructProfession::SetGetter})
            (h->*set)(c.level);
        // Every other kind stands above its capacity of 0 and must stay there.
        SCargo& stock = player->Cargo;
        for (int g : kKinds) SetKind(stock, g, 500);
        world->storageCapacity.Clear();
        // These two lines must follow the loop and the Clear, which would otherwise overwrite the
        // row's own stock and capacity.
        SetKind(stock, c.gather, c.before);
        SetKind(world->storageCapacity, c.gather, c.capacity);

        h->DeliverGather();

        EXPECT_FLOAT_EQ(Kind(stock, c.gather), c.after);
        for (int g : kKinds) {
            // Tools have no stock of their own: SetKind put the row's 7 into wood, so wood is not
            // at 500 in that row and is left out here.
            if (g != c.gather && !(c.gather == CURTSEY_TOOLS && g == CHOP_STATE)) {
                EXPECT_FLOAT_EQ(Kind(stock, g), 500) << "kind of gather state " << g;
            }
        }
        EXPECT_FLOAT_EQ(h->amount, c.amountAfter);
        EXPECT_EQ(FrontState(h), c.frontAfter);
        EXPECT_EQ(IdeaOf(h), c.idea);
        // Takes the member out and runs a frame of zero length, so the next row starts with a new
        // member and no game time passes.
        world->RemoveHuman(h->id);
        Frames(1, 0.0f);
    }
}

// Growth is seconds / 1000: the first call gives 1.0, and 5000 more would make 6.0 but stops at
// 3.0. The closing sum over all five skills also proves that no skill but the expected one grew.
TEST_F(WorkTest, SkillsGrowALevelInAThousandSecondsOfTheirActivityAndStopAtThree) {
    const struct {
        const char* what;
        int activity;
        float StructProfession::*skill;
    } cases[] = {
        {"chopping", CHOP_STATE, &StructProfession::lumberer},
        {"bananas", GATHER_FRUITS_BANANAS, &StructProfession::gatherer},
        {"coconuts", GATHER_FRUITS_COCO, &StructProfession::gatherer},
        {"corn", PLANT_COLLECT_STATE, &StructProfession::gatherer},
        {"quarrying", QUARRY_STONE, &StructProfession::getter},
        {"building", BUILD_STATE, &StructProfession::builder},
        {"fishing", FISH_STATE, &StructProfession::fisherman},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StructProfession p;
        p.AddSkill(c.activity, 1000.0f);
        EXPECT_FLOAT_EQ(p.*c.skill, 1.0f);
        p.AddSkill(c.activity, 5000.0f);
        EXPECT_FLOAT_EQ(p.*c.skill, 3.0f);
        p.AddSkill(WALK_STATE, 1000.0f);
        EXPECT_FLOAT_EQ(p.lumberer + p.builder + p.gatherer + p.fisherman + p.getter, 3.0f) << "walking teaches nothing";
    }
}

// A chopper at a bare palm with the wood depot on the island.
class ChopperTest : public WorkTest {
protected:
    // Leaves the member already chopping when a test begins. The base SetUp has to run first,
    // since it describes the palm and depot that Place puts down. The frame limit turns a member
    // that never arrives into a failure instead of an endless loop.
    void SetUp() override {
        WorkTest::SetUp();
        StartGame();
        palm = Place(kBarePalm, 10, 6);
        depot = Place(kWoodDepot, 3, 3);
        ASSERT_NE(depot, nullptr);
        world->storageCapacity.Wood = 100;
        h = Human(3, 7);
        auto order = Order(1, CHOP_STATE, hgeVector(10, 6));
        ASSERT_TRUE(h->GiveCommand(order));
        for (int n = 0; n < 2000 && h->activity != CHOP_STATE; ++n) Frames(1, kStep);
        ASSERT_EQ(h->activity, CHOP_STATE);
    }

    CObject* palm = nullptr;
    CObject* depot = nullptr;
    CHumanEntity* h = nullptr;
};

TEST_F(ChopperTest, LeavesOnlyOnTheFirstFrameOfASwingOnceOneUnitIsCarried) {
    // Puts the swing past its first frame with the load just short of one unit, so the load can
    // fill up in mid-swing and the member still has to wait for frame 0.
    h->body->GetAnimation(CHOP_STATE, h->facing)->animation->SetFrame(3);
    h->amount = 0.999f;
    Frames(1, kStep);
    EXPECT_EQ(FrontState(h), CHOP_STATE) << "mid-swing";
    for (int n = 0; n < 500 && FrontState(h) == CHOP_STATE; ++n) Frames(1, kStep);
    ASSERT_EQ(FrontState(h), TAKE_GATHER_STATE);
    EXPECT_EQ(h->activity, CHOP_STATE) << "the delivery starts on the next frame";
    EXPECT_EQ(BodyFrame(h), 0);
    EXPECT_EQ(h->commands.front()->target, hgeVector(3, 3));
    ASSERT_EQ(h->commands.size(), 2u);
    EXPECT_EQ(h->commands.back()->state, CHOP_STATE) << "the work order waits behind the delivery";
    EXPECT_GE(h->amount, 1.0f);
}

// One whole unit at a skill near 0 brings 1 * 1 + 1 = 2, hence 10 to 12. The first loop stops at
// the first change of the stock, so a second delivery cannot blur the figure.
TEST_F(ChopperTest, CarriesToTheDepotAddsTwoAndGoesBackToChop) {
    player->Cargo.Wood = 10;
    for (int n = 0; n < 4000 && player->Cargo.Wood == 10; ++n) Frames(1, kStep);
    EXPECT_EQ(player->Cargo.Wood, 12) << "a beginner's unit brings two";
    EXPECT_FLOAT_EQ(h->amount, 0.0f);
    for (int n = 0; n < 2000 && h->activity != CHOP_STATE; ++n) Frames(1, kStep);
    EXPECT_EQ(h->activity, CHOP_STATE);
    EXPECT_EQ(h->cell, hgeVector(6, 7));
}

// With no depot to go to, the chop order gives way to wandering, but both the amount and its
// gather state survive. The state matters, because SetState clears the amount when the kind
// changes.
TEST_F(ChopperTest, WithoutADepotWandersOffKeepingWhatItCarriesForTheNextDelivery) {
    world->RemoveObjectAt(hgeVector(3, 3));
    Frames(1, 0.0f);
    h->amount = 0.999f;
    for (int n = 0; n < 500 && FrontState(h) == CHOP_STATE; ++n) Frames(1, kStep);
    EXPECT_EQ(FrontState(h), WALK_STATE);
    const float kept = h->amount;
    EXPECT_GE(kept, 1.0f);
    EXPECT_EQ(h->StructGather::state, CHOP_STATE);
    // The next delivery of the same state brings it along.
    player->Cargo.Wood = 0;
    world->storageCapacity.Wood = 100;
    // Stands in for a second round of chopping: the kept unit plus one more makes two whole units,
    // and 2 * 1 + 1 = 3 wood.
    h->StructGather::Set(CHOP_STATE, kept + 1.0f);
    h->DeliverGather();
    EXPECT_EQ(player->Cargo.Wood, 3);
}

TEST_F(WorkTest, APalmPickedEmptyBeforeOneUnitStillSendsTheGathererWithOne) {
    StartGame();
    auto* palm = dynamic_cast<CPalmEntity*>(Place(kBananaPalm, 10, 6));
    ASSERT_NE(palm, nullptr);
    Place(kFoodDepot, 16, 3);
    world->storageCapacity.Banans = 60;
    CHumanEntity* h = Human(16, 7);
    auto order = Order(1, GATHER_FRUITS_BANANAS, hgeVector(10, 6));
    ASSERT_TRUE(h->GiveCommand(order));
    for (int n = 0; n < 2000 && h->activity != GATHER_FRUITS_BANANAS; ++n) Frames(1, kStep);
    ASSERT_EQ(h->activity, GATHER_FRUITS_BANANAS);
    // Set only once picking has begun, and far too little for a whole unit, so the palm runs dry
    // while the member holds less than 1.
    palm->SetFruitLoad(0.02f);
    for (int n = 0; n < 500 && FrontState(h) == GATHER_FRUITS_BANANAS; ++n) Frames(1, kStep);
    EXPECT_EQ(FrontState(h), TAKE_GATHER_STATE);
    EXPECT_LT(h->amount, 1.0f);
    EXPECT_FLOAT_EQ(palm->GetFruitLoad(), 0.0f);
    player->Cargo.Banans = 0;
    for (int n = 0; n < 3000 && player->Cargo.Banans == 0.0f; ++n) Frames(1, kStep);
    // The load holds no whole unit, so the product is 0 and only the added 1 reaches the stock.
    EXPECT_FLOAT_EQ(player->Cargo.Banans, 1.0f);
}

// SetState with the current state keeps the 0.7, so an order of the same kind can go on filling
// the load; another state resets it to 0, so wood is never delivered as stone.
TEST_F(WorkTest, AChangeOfGatherStateDropsWhatWasCarried) {
    StructGather g;
    g.Set(CHOP_STATE, 0.7f);
    g.SetState(CHOP_STATE);
    EXPECT_FLOAT_EQ(g.amount, 0.7f);
    g.SetState(QUARRY_STONE);
    EXPECT_FLOAT_EQ(g.amount, 0.0f);
}

}  // namespace
