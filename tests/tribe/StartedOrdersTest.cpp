// Started orders: the chains of body animations after the executor has
// brought the member to its place (building, picking up, eating grass, the
// child's thinking pause).
#include "WorkTestSupport.h"

#include "app/HintId.h"
#include "app/SBuildState.h"
#include "app/ToolType.h"
#include "hud/story/CHintGlobalScreen.h"
#include "objects/CGrassEntity.h"
#include "tribe/CProgressBuildEntity.h"
#include "world/CToolsEntity.h"

using namespace tribe_test;

namespace {

// Description ids for the fixture. The first three are consecutive stages of one hut, from site to
// finished building; the last two are the final stage of the shaman's hut and that hut.
constexpr int kSite = 930;
constexpr int kSecondStage = 931;
constexpr int kHut = 932;
constexpr int kShamanSite = 933;
constexpr int kShamanHut = 934;

// Sets up a site two stages short of a hut and one person nearby. Tests send that person with
// SendToBuild, run frames, and follow the work through the object that owns the site's cell.
class BuildChainTest : public WorkTest {
protected:
    void SetUp() override {
        WorkTest::SetUp();
        // Two work cells: a retry claims the one its old order does not.
        Describe(kSite, HUT_1_BASIS_1, {"TX", "GG"});
        Describe(kSecondStage, HUT_1_BASIS_2, {"TX", "GG"});
        Describe(kHut, HUT_1, {"TX", "GG"});
        // Each stage takes 2 wood and a short while of a beginner's work.
        for (int id : {kSecondStage, kHut}) {
            SObjectDescription* d = GetGameData()->GetObjectDescriptionById(id);
            // The cost belongs to the stage being built towards, so these two carry it and the
            // first site needs none.
            d->buildCost.Wood = 2;
            d->max_build = 0.02f;
        }
        StartGameWithScreen();
        ASSERT_NE(world->CreateObject(kSite, hgeVector(10, 6), true), nullptr);
        h = Human(4, 7);
    }

    // The assertion ends this helper alone, not the calling test, which is why the tests go on to
    // wait for visible results of the order.
    void SendToBuild() {
        auto order = Order(1, BUILD_STATE, hgeVector(10, 6));
        ASSERT_TRUE(h->GiveCommand(order));
    }

    // The owner is looked up anew on each call, because a finished stage is replaced by another
    // object. An empty cell gives -1.
    int Stage() const {
        CObject* o = world->cells.At(10, 6).owner;
        return o ? o->GetType() : -1;
    }

    CHumanEntity* h = nullptr;
};

// One order carries through both stages: 10 wood less 2 x 2 leaves 6. The loop is bounded, so a
// builder who gets stuck fails the check below instead of hanging the test.
TEST_F(BuildChainTest, ABuilderBuildsStageByStageIntoTheBuildingThenStraightensUp) {
    player->Cargo.Wood = 10;
    SendToBuild();
    for (int n = 0; n < 6000 && Stage() != HUT_1; ++n) Frames(1, kStep);
    EXPECT_EQ(Stage(), HUT_1);
    EXPECT_EQ(player->Cargo.Wood, 6) << "two stages of 2 wood each";
    EXPECT_EQ(world->cells.At(10, 6).owner->buildState, nullptr);
    EXPECT_GT(h->builder, 0.0f) << "a builder learns too";
    // RunUntilIdle gives a value of 0 or more when the member finished within the frames allowed.
    EXPECT_GE(RunUntilIdle(h, 500), 0) << "straightens up and finishes";
}

TEST_F(BuildChainTest, TheSiteShowsItsBarWhileSomeoneBuildsAndHidesItWhenTheWorkStops) {
    player->Cargo.Wood = 10;
    // The mouse rests away from the site.
    engine->mouseX = 0;
    engine->mouseY = 0;
    CObject* site = world->cells.At(10, 6).owner;
    ASSERT_NE(site->progressBar, nullptr);
    EXPECT_EQ(site->progressBar->alpha, 0.0f);
    SendToBuild();
    // The member walks to the site first; the bar is watched from the moment the work itself
    // begins.
    for (int n = 0; n < 2000 && h->activity != BUILD_STATE; ++n) Frames(1, kStep);
    ASSERT_EQ(h->activity, BUILD_STATE);
    for (int n = 0; n < 30; ++n) {
        Frames(1, kStep);
        // Checked before the bar is read: once the stage is replaced, this site is no longer the
        // one being built.
        ASSERT_EQ(world->cells.At(10, 6).owner, site) << "still the first stage";
        EXPECT_GT(site->progressBar->alpha, 0.9f) << "frame " << n;
    }
    h->ClearCommands();
    // The bar fades instead of vanishing, so it gets 60 frames to reach zero.
    Frames(60, kStep);
    EXPECT_EQ(site->progressBar->alpha, 0.0f);
}

// While a tutorial hint panel stands, every builder keeps working without
// progress; a hint only waiting to be shown holds nothing back.
TEST_F(BuildChainTest, AnOpenHintPanelHoldsEveryBuildBack) {
    Describe(kShamanSite, HUT_SHAMAN_BASIS_2, {"TX", "TG"});
    Describe(kShamanHut, HUT_SHAMAN, {"TX", "TG"});
    SObjectDescription* hut = GetGameData()->GetObjectDescriptionById(kShamanHut);
    // The shaman's site starts at its second stage, so just the finished hut needs a cost and a
    // working time.
    hut->buildCost.Wood = 2;
    hut->max_build = 0.02f;
    const struct {
        const char* what;
        int site;
        bool pending, open, waits;
    } cases[] = {
        {"no hint", kSite, false, false, false},
        {"the water tower's hint waiting", kSite, true, false, false},
        {"a hut under an open panel", kSite, true, true, true},
        {"the tutorial's hut under an open panel", kShamanSite, true, true, true},
    };
    // Set by the first case that builds to the end, so the case without a hint has to stay first:
    // it gives the time the others are measured against.
    int baseFrames = -1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world->RemoveObjectAt(hgeVector(10, 6));
        ASSERT_NE(world->CreateObject(c.site, hgeVector(10, 6), true), nullptr);
        // A new beginner for each case, since skill learnt in an earlier one could change the
        // number of frames.
        h = Human(4, 7);
        player->Cargo.Wood = 10;
        world->pendingHints.clear();
        if (c.pending) world->pendingHints.push_back(HINT_FAST_WATER_TOWER);
        CHintGlobalScreen* panel = nullptr;
        if (c.open) {
            panel = new CHintGlobalScreen;
            panel->hintId = HINT_FAST_WATER_TOWER;
            // The panel is handed to the entity manager and later closed through its own call; the
            // test does not delete it.
            engine->entityManager->Add(panel);
        }
        SendToBuild();
        for (int n = 0; n < 2000 && h->activity != BUILD_STATE; ++n) Frames(1, kStep);
        ASSERT_EQ(h->activity, BUILD_STATE);
        CObject* site = world->cells.At(10, 6).owner;
        ASSERT_NE(site->buildState, nullptr);
        if (c.waits) {
            // Progress and wood are compared over 200 frames in which the builder keeps the
            // building activity but nothing advances.
            const float before = site->buildState->Building;
            Frames(200, kStep);
            EXPECT_EQ(world->cells.At(10, 6).owner, site);
            EXPECT_FLOAT_EQ(site->buildState->Building, before);
            EXPECT_EQ(player->Cargo.Wood, 10) << "nothing owed changes";
            EXPECT_EQ(h->activity, BUILD_STATE);
            // Without this the waiting builder would start again as soon as the panel closes.
            h->ClearCommands();
        } else {
            // Counting starts when the work does, so the walk to the site does not enter the
            // comparison.
            int frames = 0;
            for (; frames < 6000 && Stage() != HUT_1; ++frames) Frames(1, kStep);
            EXPECT_EQ(Stage(), HUT_1);
            EXPECT_EQ(player->Cargo.Wood, 6) << "both stages took their wood";
            if (baseFrames < 0) baseFrames = frames;
            EXPECT_EQ(frames, baseFrames) << "in the same game time";
        }
        if (panel) {
            EXPECT_EQ(CHintGlobalScreen::OpenCount, 1) << "the panel stood all along";
            panel->CloseImmediately();
        }
        Frames(2, kStep);
    }
}

// On failure a copy of the order goes to the front with a 15 s countdown, and the failed one stays
// behind it. With three retries used up no copy is made, and the member straightens up and becomes
// idle.
TEST_F(BuildChainTest, AMissingMaterialStopsTheBuilderWhoTriesAgainFifteenSecondsLaterAtMostThreeTimes) {
    const struct {
        const char* what;
        int retries;
        bool again;
    } cases[] = {
        {"first failure", 0, true},
        {"third retry still waits", 2, true},
        {"retries used up", 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        player->Cargo.Wood = 0;
        SendToBuild();
        // The count is written straight into the order, which spares the test from playing through
        // the earlier waits.
        h->commands.front()->retries = c.retries;
        for (int n = 0; n < 2000 && h->idea == nullptr; ++n) Frames(1, kStep);
        EXPECT_EQ(IdeaOf(h), "IdeasNoWood");
        EXPECT_EQ(h->activity, CURTSEY_UP);
        if (c.again) {
            ASSERT_FALSE(h->commands.empty());
            EXPECT_EQ(h->commands.front()->state, BUILD_STATE);
            // The count has not gone up yet: while waiting, both orders still carry the number
            // they failed with.
            EXPECT_EQ(h->commands.front()->retries, c.retries);
            EXPECT_FLOAT_EQ(h->commands.front()->countdown, 15.0f);
            EXPECT_FALSE(h->commands.front()->started);
            // The failed order waits behind it, to be evaluated afresh.
            ASSERT_EQ(h->commands.size(), 2u);
            const SCommand& old = **std::next(h->commands.begin());
            EXPECT_EQ(old.state, BUILD_STATE);
            EXPECT_EQ(old.retries, c.retries);
            EXPECT_FALSE(old.started);
        } else {
            EXPECT_GE(RunUntilIdle(h, 500), 0);
        }
        h->ClearCommands();
        // The idea is removed and its pointer cleared by hand; otherwise the next case's loop
        // would stop at once on the old idea.
        h->idea->Kill();
        h->idea = nullptr;
        Frames(1, 0.0f);
    }
}

// A stalled builder goes back to work by itself once the material is in
// store.
TEST_F(BuildChainTest, AStalledBuilderResumesWhenTheMaterialComes) {
    player->Cargo.Wood = 0;
    SendToBuild();
    for (int n = 0; n < 2000 && h->idea == nullptr; ++n) Frames(1, kStep);
    ASSERT_EQ(IdeaOf(h), "IdeasNoWood");
    // At 1.55/60 s a frame, 20 frames are about half a second, far inside the 15 s wait.
    Frames(20, kStep);
    // Wood arrives within the wait: the next try builds on.
    player->Cargo.Wood = 10;
    const float before = world->cells.At(10, 6).owner->buildState->Building;
    bool backAtWork = false;
    // 2000 frames are about 51 s, enough to outlast the countdown and see progress after it.
    for (int n = 0; n < 2000 && !backAtWork; ++n) {
        Frames(1, kStep);
        // The owner and its build state are checked afresh each frame, since the stage may give
        // way to the next one.
        CObject* site = world->cells.At(10, 6).owner;
        backAtWork = site && site->buildState && site->buildState->Building > before;
    }
    EXPECT_TRUE(backAtWork) << "the builder resumed by itself";
}

// One person and a bare running game. Tests lay something on a cell, send the person there with
// PickUpAt, and look at the bow and what follows it.
class PickUpTest : public WorkTest {
protected:
    void SetUp() override {
        WorkTest::SetUp();
        StartGame();
        h = Human(4, 7);
    }

    CToolsEntity* LayTool(int type, const hgeVector& at) {
        CToolsEntity* tool = world->FindOrAddTool(type);
        tool->ShowAt(at);
        return tool;
    }

    void PickUpAt(int state, const hgeVector& at) {
        auto order = Order(1, state, at);
        ASSERT_TRUE(h->GiveCommand(order));
    }

    CHumanEntity* h = nullptr;
};

// A tool becomes the player's at the bow itself, so no TAKE_GATHER_STATE order follows, unlike
// with goods that have to be carried home.
TEST_F(PickUpTest, ATakenToolIsOwnedRemovedAndEndsTheOrderWithoutADelivery) {
    const struct {
        const char* what;
        int tool;
        std::vector<int> pending;
        std::vector<int> pendingAfter;
    } cases[] = {
        {"the axe", TOOLS_AX, {}, {}},
        {"the basket closes its hint", TOOLS_BASKET, {HINT_FAST_BASKET}, {HINT_FAST_BASKET}},
        {"the hammer drops its pending hint without a panel", TOOLS_MOLOT, {HINT_FAST_RIGHT_BUTTON, 5},
         {5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world->pendingHints = c.pending;
        LayTool(c.tool, hgeVector(8, 7));
        PickUpAt(CURTSEY_TOOLS, hgeVector(8, 7));
        // Stops as the member straightens up: the tool is already taken, but the order has not
        // ended yet.
        for (int n = 0; n < 3000 && h->activity != CURTSEY_UP; ++n) Frames(1, kStep);
        EXPECT_TRUE(player->HasTool(c.tool));
        EXPECT_EQ(world->FindTool(c.tool), nullptr);
        EXPECT_EQ(h->StructGather::state, CURTSEY_TOOLS);
        // The hammer takes its own entry out of the list and leaves the unrelated 5 in place.
        EXPECT_EQ(world->pendingHints, c.pendingAfter);
        EXPECT_GE(RunUntilIdle(h, 500), 0);
        EXPECT_FALSE(h->HasCommand(TAKE_GATHER_STATE));
    }
}

// The orders are dropped at the bow, yet the body still has to straighten up, so the activity is
// CURTSEY_UP with an empty queue.
TEST_F(PickUpTest, NothingOnTheCellAsksAQuestionAndDropsTheOrders) {
    PickUpAt(CURTSEY, hgeVector(8, 7));
    for (int n = 0; n < 3000 && !h->commands.empty(); ++n) Frames(1, kStep);
    EXPECT_TRUE(h->commands.empty());
    EXPECT_EQ(IdeaOf(h), "IdeasQuestion");
    EXPECT_EQ(h->activity, CURTSEY_UP);
}

// With one grass the member is cured and the stock falls to 0. With none the order still runs to
// its end, but the illness stays and the stock does not go below 0.
TEST_F(PickUpTest, HealthGrassCuresOnlyWithGrassInStock) {
    for (int grass : {1, 0}) {
        SCOPED_TRACE(grass);
        player->Cargo.Grass = grass;
        h->SetIll(true);
        auto order = Order(1, EAT_HEALTH_GRASS, hgeVector(8, 7));
        // An ill member obeys a grass order.
        ASSERT_TRUE(h->GiveCommand(order));
        // The order's cell is set to where the member already stands, so that no walk is needed
        // before eating.
        h->commands.front()->cell = h->cell;
        EXPECT_GE(RunUntilIdle(h, 3000), 0);
        EXPECT_EQ(h->IsIll(), grass == 0);
        EXPECT_EQ(player->Cargo.Grass, 0);
    }
}

// A fern and a tool on one cell: the fern is taken, grows again elsewhere
// (nowhere while there is no shaman) and the tool stays.
TEST_F(PickUpTest, AFernIsTakenBeforeAToolAndMovesAway) {
    CGrassEntity* fern = world->AddGrass();
    fern->SetCell(hgeVector(8, 7));
    LayTool(TOOLS_AX, hgeVector(8, 7));
    PickUpAt(CURTSEY_GRASS, hgeVector(8, 7));
    for (int n = 0; n < 3000 && h->activity != CURTSEY_UP; ++n) Frames(1, kStep);
    EXPECT_EQ(h->StructGather::state, CURTSEY_GRASS);
    EXPECT_FLOAT_EQ(h->StructGather::amount, 1.0f);
    EXPECT_EQ(world->FindGrassAt(hgeVector(8, 7)), nullptr);
    // With no shaman there is no place to grow again, so the fern waits at kNowhere instead of on
    // a cell.
    EXPECT_EQ(fern->GetCell(), CGrassEntity::kNowhere);
    EXPECT_NE(world->FindToolAt(hgeVector(8, 7)), nullptr);
    EXPECT_FALSE(player->HasTool(TOOLS_AX));
}

// The shaman fern eaten: cured, aged 16.2, and the fern moves on.
TEST_F(PickUpTest, TheLongevityGrassMakesAYouthAndMovesTheFern) {
    CHumanEntity* youth = Human(12, 10, true, 12);
    // Made ill first, so that the cure shows as well as the new age.
    youth->SetIll(true);
    CGrassEntity* fern = world->AddGrass();
    fern->SetCell(youth->cell);
    fern->MakeShamanFern();
    auto order = Order(1, EAT_LONGEVITY_GRASS, youth->cell);
    ASSERT_TRUE(youth->GiveCommand(order));
    youth->commands.front()->cell = youth->cell;
    EXPECT_GE(RunUntilIdle(youth, 3000), 0);
    // Ageing goes on over the frames after the bow.
    EXPECT_NEAR(youth->GetAge(), 16.2f, 0.01f);
    EXPECT_FALSE(youth->IsIll());
    EXPECT_EQ(world->FindGrassAt(hgeVector(12, 10)), nullptr);
    // The fern keeps its longevity after moving, so it is still the shaman fern wherever it grows
    // next.
    EXPECT_TRUE(fern->longevity);
}

TEST_F(PickUpTest, AChildThinksForThreeSecondsAndThenFinishes) {
    CHumanEntity* child = Human(10, 10, true, 5);
    auto order = Order(1, CHILD_THINK, child->cell);
    ASSERT_TRUE(child->GiveCommand(order));
    // The first frame starts the pause and already counts towards it.
    Frames(1, kStep);
    ASSERT_EQ(child->activity, CHILD_THINK);
    // 3 s at 1.55/60 s a frame is 116.1 frames, counted from the frame that
    // started the pause: it falls below 0 on the 117th.
    Frames(115, kStep);
    // After 1 + 115 = 116 frames about 0.003 s of the three seconds is left, so the order must
    // still be running.
    ASSERT_FALSE(child->commands.empty());
    EXPECT_TRUE(child->commands.front()->started);
    Frames(1, kStep);
    // Over; the idle child may already have rolled its next play, not yet begun.
    EXPECT_TRUE(child->commands.empty() || !child->commands.front()->started);
}

}  // namespace
