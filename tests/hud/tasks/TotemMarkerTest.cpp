/*
 * Puts a CHintScreenTotem on a running island and follows it from the glide of the view through
 * its particle burst to the mini game it opens. The real launchers are replaced by recorders that
 * append their id to opened, so a test reads there which game was asked for without a game screen
 * being built. A marker first looks for its target object, then waits for the world's scroll
 * effector to go before it plays the burst and goes on the stack. The tests also cover a marker
 * without a target, a target replaced by a new object, the island closing early, and a marker left
 * by a task's victory command.
 */
#include "hud/IslandGameFixture.h"

#include "app/ObjectType.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "hud/tasks/CHintScreenTotem.h"
#include "hud/tasks/CTask.h"
#include "objects/CTotemParticleMiniGame.h"
#include "world/MiniGameLaunchers.h"

#include <tinyxml.h>

using namespace hud_test;

namespace {

class TotemMarkerTest : public IslandGameTest {
protected:
    void SetUp() override {
        IslandGameTest::SetUp();
        world->SetViewPosition(hgeVector(0, 0));
        ClearMiniGameLaunchers();
        for (int type : {int(TOTEM_1), int(TOTEM_2), int(STABLE), int(WELL), int(WELL_BASIS_2), int(HUT_1)})
            Describe(type, type, {"X"});
        for (int id : {int(MAGIC_PLACE_REPLACE), int(MAGIC_PLACE_GOMOKU), int(MAGIC_PLACE_SPROUT),
                       int(MAGIC_PLACE_BRICK)}) {
            SMiniGameLauncher launcher;
            // The recorder captures this, so it must not outlive the fixture; TearDown clears the
            // launchers for that reason.
            launcher.openFirstScreen = [this, id](CPlayScreen&) { opened.push_back(id); };
            SetMiniGameLauncher(id, launcher);
        }
    }

    void TearDown() override {
        ClearMiniGameLaunchers();
        IslandGameTest::TearDown();
    }

    CHintScreenTotem* AddMarker(int type, float ox, float oy) {
        auto* marker = new CHintScreenTotem(type, ox, oy);
        Manager()->Add(marker);
        return marker;
    }

    // Steps until the glide has ended and the burst plays.
    void RunGlide() {
        // The marker joins the manager's updates a frame after it is added.
        Run(0.3f);
        // The cap of 200 steps of 0.1 s gives a glide 20 s, so one that never ends fails the
        // checks that follow instead of hanging the run. The 0.2 s after the loop gives the marker
        // time to see that the effector is gone and start its burst.
        for (int i = 0; i < 200 && world->GetScrollEffector(); ++i) Run(0.1f);
        Run(0.2f);
    }

    std::vector<int> opened;
};

}  // namespace

TEST_F(TotemMarkerTest, TheViewGlidesThereThenTheBurstPlaysAndItsGameOpens) {
    CObject* totem = world->CreateObject(TOTEM_1, hgeVector(60, 40), false);
    CHintScreenTotem* marker = AddMarker(TOTEM_1, 0, -50);
    EXPECT_FALSE(marker->visible);
    ASSERT_TRUE(marker->hasTarget);
    EXPECT_EQ(marker->FetchTarget(), totem);
    ASSERT_NE(world->GetScrollEffector(), nullptr) << "the view glides at once";
    Run(0.3f);
    EXPECT_EQ(marker->particle, nullptr) << "not before the view has arrived";
    RunGlide();

    // Centred 50 px above the totem.
    EXPECT_FLOAT_EQ(world->x, 400.0f - 1200.0f);
    // A cell is 20 px, so the totem at (60, 40) stands at (1200, 800). The offset lifts the aimed
    // point to y 750, and centring that at 300 puts the view at -450.
    EXPECT_FLOAT_EQ(world->y, 300.0f - (800.0f - 50.0f));
    ASSERT_NE(marker->particle, nullptr);
    EXPECT_FLOAT_EQ(marker->particle->GetAbsoluteX(), totem->GetAbsoluteX());
    EXPECT_FLOAT_EQ(marker->particle->GetAbsoluteY(), totem->GetAbsoluteY() - 50.0f);
    EXPECT_FLOAT_EQ(marker->particle->GetAbsoluteLayer(), totem->GetAbsoluteLayer());
    // Half an order step puts the burst between the totem and an object of the same layer whose
    // order is one higher.
    EXPECT_FLOAT_EQ(marker->particle->order, totem->order + 0.5f);
    EXPECT_TRUE(OnStack(marker));
    EXPECT_TRUE(screen->paused) << "the island waits under the burst";
    EXPECT_TRUE(world->IsPaused());

    Run(7.0f);
    EXPECT_TRUE(opened.empty()) << "still playing";
    Run(1.0f);
    EXPECT_EQ(opened, std::vector<int>{61});
    EXPECT_EQ(Count<CHintScreenTotem>(), 0);
    EXPECT_FALSE(OnStack(marker));
}

TEST_F(TotemMarkerTest, EachMarkedTypeOpensItsGameDirectly) {
    struct Case {
        int type;
        int game;  // 0: none, the island stays
    };
    // HUT_1 has no game, so its marker has to finish its burst and leave the island open.
    const Case cases[] = {{STABLE, MAGIC_PLACE_GOMOKU}, {TOTEM_2, MAGIC_PLACE_SPROUT}, {HUT_1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // A launched game closes the island, so each case builds a new one. The extra TearDown and
        // SetUp stay paired with the calls the test framework makes around the test body. SetUp
        // does not empty opened, hence the clear.
        TearDown();
        SetUp();
        opened.clear();
        world->CreateObject(c.type, hgeVector(25, 30), false);
        AddMarker(c.type, 0, 0);
        RunGlide();
        Run(8.0f);
        EXPECT_EQ(Count<CHintScreenTotem>(), 0);
        EXPECT_EQ(opened, c.game ? std::vector<int>{c.game} : std::vector<int>{});
        EXPECT_EQ(root->gameScreen != nullptr, c.game == 0);
        EXPECT_EQ(Count<CWinMiniGameScreen>(), 0) << "no message either way";
    }
}

TEST_F(TotemMarkerTest, WaitsOrDiesWhenThereIsNothingToPointAt) {
    CHintScreenTotem* none = AddMarker(TOTEM_1, 0, 0);
    EXPECT_FALSE(none->hasTarget);
    Run(3.0f);
    EXPECT_FALSE(none->dead) << "no totem yet: waits for the island to close";
    EXPECT_EQ(none->particle, nullptr);

    // The well's task points at the object anchored at (44, 27); a site that
    // finishes while the marker waits is a new object: no game, one log line.
    CObject* site = world->CreateObject(WELL_BASIS_2, hgeVector(44, 27), false);
    // A decoy of the marker's own type: a search by type alone would find this well and not the
    // site at (44, 27).
    world->CreateObject(WELL, hgeVector(10, 10), false);
    CHintScreenTotem* well = AddMarker(WELL, 0, 0);
    EXPECT_EQ(well->FetchTarget(), site);
    // The swap happens before the marker's first update. The cell is occupied again and by the
    // right type, yet the object is not the one the marker was made for, so the marker goes
    // without opening a game.
    world->RemoveObjectAt(hgeVector(44, 27));
    world->CreateObject(WELL, hgeVector(44, 27), false);
    Run(0.3f);
    EXPECT_EQ(Count<CHintScreenTotem>(), 1) << "only the waiting one";
    EXPECT_FALSE(OnStack(well));

    // The island closing kills the waiting one.
    root->CloseGameScreen();
    Run(0.5f);
    EXPECT_EQ(Count<CHintScreenTotem>(), 0);
    EXPECT_TRUE(opened.empty());
}

TEST_F(TotemMarkerTest, TheIslandClosingUnderThePlayingBurstTakesItOffTheStack) {
    world->CreateObject(TOTEM_1, hgeVector(30, 30), false);
    CHintScreenTotem* marker = AddMarker(TOTEM_1, 0, 0);
    RunGlide();
    ASSERT_TRUE(OnStack(marker));
    // The burst has started but not ended here, so the marker has to leave the stack without
    // opening its game.
    root->CloseGameScreen();
    Run(0.5f);
    EXPECT_EQ(Count<CHintScreenTotem>(), 0);
    EXPECT_FALSE(OnStack(marker));
    EXPECT_TRUE(opened.empty());
}

TEST_F(TotemMarkerTest, MiniGameCommandOfATaskFileLeavesAMarker) {
    world->CreateObject(TOTEM_1, hgeVector(30, 30), false);
    TiXmlDocument doc;
    // The cell attribute carries an object type name here, not coordinates, and offset_y becomes
    // the marker's offsetY.
    doc.Parse("<task type='build'><victory><cell command='MINI_GAME' cell='TOTEM_1' offset_y='-50'/></victory></task>");
    CTask task;
    task.Load(doc.RootElement());
    task.RunVictoryCommands();
    auto* marker = Find<CHintScreenTotem>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->targetType, TOTEM_1);
    EXPECT_FLOAT_EQ(marker->offsetY, -50.0f);
}
