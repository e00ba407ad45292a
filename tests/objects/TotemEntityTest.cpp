/*
 * Tests how totems are built, what finishing one changes for the player, and how a visit starts
 * its mini-game, along with the particle burst and the bridge's mouse picking. A totem grows
 * through two stages: BuildStep returns null while work goes on and the next object once a stage
 * is complete. The last stage also depends on the world's precious stones and changes the player's
 * totem count and level progress. The tests share the fixture's world and player, so they set
 * wood, stones and open flags themselves before they check them.
 */
#include "hud/IslandGameFixture.h"

#include "app/ObjectType.h"
#include "app/SBuildState.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CParticleEntity.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "objects/CBridgeEntity.h"
#include "objects/CShipyardEntity.h"
#include "objects/CTotemEntity.h"
#include "objects/CTotemParticleMiniGame.h"
#include "tribe/CPuzzlePartEntity.h"
#include "world/MiniGameLaunchers.h"

using namespace hud_test;

namespace {

class TotemTest : public IslandGameTest {
protected:
    void SetUp() override {
        IslandGameTest::SetUp();
        // The launchers are held outside the fixture and would carry over from one test to the
        // next. They are cleared again in TearDown because a test may register lambdas that refer
        // to its own local variables.
        ClearMiniGameLaunchers();
        // Each totem with its two stages, ids by type.
        const int stages[][3] = {{TOTEM_1_BASIS_1, TOTEM_1_BASIS_2, TOTEM_1},
                                 {TOTEM_2_BASIS_1, TOTEM_2_BASIS_2, TOTEM_2},
                                 {TOTEM_3_BASIS_1, TOTEM_3_BASIS_2, TOTEM_3}};
        for (const auto& totem : stages)
            for (int type : totem) {
                SObjectDescription* d = Describe(type, type, {"X"});
                // A stage is complete at 1.0 and costs 2 wood, so two steps of 0.5 finish it and
                // take a cargo of 10 down to 8.
                d->max_build = 1.0f;
                d->buildCost.Wood = 2;
            }
        Describe(BRIDGE, BRIDGE, {"XX", "XX"});
        Describe(SHIPYARD, SHIPYARD, {"X"});
        Describe(SHIPYARD_BASIS_1, SHIPYARD_BASIS_1, {"X"});
    }

    void TearDown() override {
        ClearMiniGameLaunchers();
        IslandGameTest::TearDown();
    }
};

}  // namespace

TEST_F(TotemTest, FactoryMakesTheClassesOfTotemsBridgeAndShipyard) {
    struct Case {
        int type;
        const char* cls;
    };
    const Case cases[] = {{TOTEM_1, "totem"},         {TOTEM_2_BASIS_1, "totem"}, {TOTEM_3_BASIS_2, "totem"},
                          {BRIDGE, "bridge"},         {SHIPYARD, "shipyard"},     {SHIPYARD_BASIS_1, "plain"}};
    int column = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CObject* object = world->CreateObject(c.type, hgeVector(float(column), 5), false);
        column += 4;
        ASSERT_NE(object, nullptr);
        // Each object is tested against all three classes, so a match with a wrong one fails too.
        // The shipyard's building stage must match none of them.
        EXPECT_EQ(dynamic_cast<CTotemEntity*>(object) != nullptr, std::string(c.cls) == "totem");
        EXPECT_EQ(dynamic_cast<CBridgeEntity*>(object) != nullptr, std::string(c.cls) == "bridge");
        EXPECT_EQ(dynamic_cast<CShipyardEntity*>(object) != nullptr, std::string(c.cls) == "shipyard");
    }
}

TEST_F(TotemTest, FinishingATotemRaisesTheCountAndOpensItsGame) {
    struct Case {
        int lastStage;
        int finished;
        int count;
        int game;
    };
    const Case cases[] = {{TOTEM_1_BASIS_2, TOTEM_1, 2, MAGIC_PLACE_REPLACE},
                          {TOTEM_2_BASIS_2, TOTEM_2, 3, MAGIC_PLACE_SPROUT},
                          {TOTEM_3_BASIS_2, TOTEM_3, 4, MAGIC_PLACE_BRICK}};
    // The starting island's stones would hold the last stages back.
    for (int totem = 1; totem <= 3; ++totem) world->RemovePreciousStonesOfTotem(totem);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finished);
        Player()->Cargo.Wood = 10;
        // Closed by hand first, so that finding it open later can only come from finishing the
        // totem.
        Player()->GetLevelProgress(c.game)->open = false;
        const hgeVector at(float(c.lastStage - 60), 10);
        CObject* site = world->CreateObject(c.lastStage, at, true);
        ASSERT_NE(site->buildState, nullptr);
        std::string message;
        // Half the work is done, so no new object comes back and the count must still be 1.
        EXPECT_EQ(site->BuildStep(0.5f, message), nullptr);
        EXPECT_EQ(Player()->totem, 1) << "not finished yet";
        // This step completes the stage: the finished totem is returned and stands in the site's
        // cell, so the site pointer must not be used any more.
        CObject* totem = site->BuildStep(0.5f, message);
        ASSERT_NE(totem, nullptr);
        EXPECT_EQ(totem->GetType(), c.finished);
        EXPECT_EQ(world->GetObjectAt(int(at.x), int(at.y)), totem);
        // The count follows from which totem was finished, not from adding one: with the count at
        // 1, finishing the second totem gives 3.
        EXPECT_EQ(Player()->totem, c.count);
        EXPECT_TRUE(Player()->GetLevelProgress(c.game)->open);
        EXPECT_FLOAT_EQ(Player()->Cargo.Wood, 8.0f);
        // Back to 1, because the next case again expects that count after its first half step.
        Player()->SetTotem(1);
    }
}

TEST_F(TotemTest, TheLastStageWaitsForItsStonesAndTheFinishedTotemTakesThemOff) {
    Player()->Cargo.Wood = 10;
    // Only this test's stones: the starting island's would hold the stage back.
    for (int totem = 1; totem <= 3; ++totem) world->RemovePreciousStonesOfTotem(totem);
    // The first totem has one stone found and one missing, and only the missing one holds it back.
    // The third stone belongs to totem 2 and is not found either, but must neither block this site
    // nor be removed with the others.
    world->AddPreciousStone("a", hgeVector(5, 5), true, false, 1);
    CPuzzlePartEntity* missing = world->AddPreciousStone("b", hgeVector(6, 5), false, false, 1);
    world->AddPreciousStone("c", hgeVector(7, 5), false, false, 2);
    CObject* site = world->CreateObject(TOTEM_1_BASIS_2, hgeVector(20, 10), true);
    std::string message;
    // A refused step returns null just like an unfinished one, so the message, the untouched wood
    // and the zero progress are what tell the two apart.
    EXPECT_EQ(site->BuildStep(1.0f, message), nullptr);
    EXPECT_EQ(message, "IdeasNoJewel");
    EXPECT_FLOAT_EQ(Player()->Cargo.Wood, 10.0f) << "nothing taken";
    EXPECT_FLOAT_EQ(site->buildState->Building, 0.0f) << "no progress";
    missing->found = true;
    message.clear();
    ASSERT_NE(site->BuildStep(1.0f, message), nullptr);
    EXPECT_TRUE(message.empty());
    // Both stones of totem 1 are gone, so the pointer to the formerly missing one must not be used
    // from here on.
    ASSERT_EQ(world->preciousStones.size(), 1u) << "the first totem's stones leave the map";
    EXPECT_EQ(world->preciousStones[0]->totem, 2);
    EXPECT_EQ(Player()->totem, 2);
}

TEST_F(TotemTest, FirstStageBuildsLikeAnyObject) {
    Player()->Cargo.Wood = 10;
    CObject* site = world->CreateObject(TOTEM_2_BASIS_1, hgeVector(5, 5), true);
    std::string message;
    CObject* next = site->BuildStep(1.0f, message);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetType(), TOTEM_2_BASIS_2);
    // Completing the first stage only leads to the second; the count stays at 1 until the totem
    // itself is finished.
    EXPECT_EQ(Player()->totem, 1);
    EXPECT_TRUE(message.empty());
}

TEST_F(TotemTest, ATotemMadeOrLoadedMarksItsGameOpenOnlyWithAPlayer) {
    Player()->GetLevelProgress(MAGIC_PLACE_SPROUT)->open = false;
    Player()->GetLevelProgress(MAGIC_PLACE_BRICK)->open = false;
    world->CreateObject(TOTEM_3_BASIS_2, hgeVector(3, 3), false);
    EXPECT_FALSE(Player()->GetLevelProgress(MAGIC_PLACE_BRICK)->open) << "a stage opens nothing";
    // No building takes place here: creating a finished totem is enough to open its game, which is
    // also what a loaded island relies on.
    world->CreateObject(TOTEM_2, hgeVector(6, 3), false);
    EXPECT_TRUE(Player()->GetLevelProgress(MAGIC_PLACE_SPROUT)->open);

    // The bake and the editor make totems without a player.
    SPlayerProfile* player = Player();
    player->active = false;
    // The constructor is what marks the game open, so it alone runs while the profile is inactive.
    // The pointer was fetched beforehand to switch the same profile on again.
    CTotemEntity loose(GetGameData()->GetObjectDescriptionById(TOTEM_3), 1.0f, hgeVector(0, 0));
    player->active = true;
    EXPECT_FALSE(Player()->GetLevelProgress(MAGIC_PLACE_BRICK)->open);
}

TEST_F(TotemTest, AVisitStartsTheTotemsGame) {
    std::vector<int> opened;
    // Gomoku belongs to no totem in this test. It is registered as well so that a wrong choice
    // would be recorded.
    for (int id : {int(MAGIC_PLACE_REPLACE), int(MAGIC_PLACE_GOMOKU), int(MAGIC_PLACE_SPROUT), int(MAGIC_PLACE_BRICK)}) {
        SMiniGameLauncher launcher;
        launcher.openFirstScreen = [&opened, id](CPlayScreen&) { opened.push_back(id); };
        SetMiniGameLauncher(id, launcher);
    }
    EXPECT_FALSE(root->IsMiniGameAvailable(12345));

    // Types without a game leave the island open.
    for (int type : {int(TOTEM_1_BASIS_2), int(SHIPYARD)}) {
        SCOPED_TRACE(type);
        CTotemEntity::StartMiniGame(type);
        // Gives a screen change that is put off to a later frame time to happen, so that an island
        // still open means something.
        Run(0.2f);
        EXPECT_EQ(root->gameScreen, screen) << "the island stays open";
    }
    EXPECT_TRUE(opened.empty());

    // Each finished totem opens its game; the first one closes the island.
    struct Case {
        int type;
        int game;
    };
    const Case cases[] = {{TOTEM_2, MAGIC_PLACE_SPROUT}, {TOTEM_3, MAGIC_PLACE_BRICK}, {TOTEM_1, MAGIC_PLACE_REPLACE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        opened.clear();
        CTotemEntity::StartMiniGame(c.type);
        EXPECT_EQ(opened, std::vector<int>{c.game});
        // Only the first case finds the island open; for the later ones the screen is already null
        // and has to stay so.
        EXPECT_EQ(root->gameScreen, nullptr) << "the game leaves the island";
    }
    EXPECT_EQ(Count<CWinMiniGameScreen>(), 0) << "no message comes with a game";
}

TEST_F(TotemTest, BurstZigZagsDownForSevenAndAHalfSeconds) {
    auto* burst = new CTotemParticleMiniGame;
    Manager()->Add(burst);
    EXPECT_FALSE(burst->visible);
    ASSERT_NE(burst->particle, nullptr);
    EXPECT_EQ(burst->particle->parent, burst);
    EXPECT_FLOAT_EQ(burst->particle->order, 1.0f);
    ASSERT_NE(burst->effector, nullptr);
    for (int track : {int(CAnimationEffector::TRACK_X), int(CAnimationEffector::TRACK_Y)}) {
        SCOPED_TRACE(track);
        ASSERT_EQ(burst->effector->tracks[track - 1].size(), 16u);
        // The 16 keys lie half a second apart, from 0 to 7.5 s. Across, they alternate between -50
        // and 50; down, they rise by 10 from (0 - 8) * 10 = -80 to (15 - 8) * 10 = 70. Track
        // numbers start at 1, hence the index track - 1.
        for (int i = 0; i < 16; ++i) {
            const SAnimKey& key = *burst->effector->tracks[track - 1][i];
            EXPECT_FLOAT_EQ(key.time, i / 2.0f);
            const float want = track == CAnimationEffector::TRACK_X ? (i % 2 ? 50.0f : -50.0f) : (i - 8) * 10.0f;
            EXPECT_FLOAT_EQ(key.value, want);
        }
    }
    // Frames of 1/8 s add up exactly; the frame that adds the burst does not
    // step it yet.
    Frame(400, 300, {}, 0.125f);
    while (burst->effector->time < 7.5f - 1e-4f) {
        EXPECT_FALSE(burst->IsFinished()) << burst->effector->time;
        Frame(400, 300, {}, 0.125f);
    }
    // At 7.5 s the last key is reached, and one more frame makes the burst report its end. The
    // particle then rests at that key's 70.
    Frame(400, 300, {}, 0.125f);
    EXPECT_TRUE(burst->IsFinished());
    EXPECT_FLOAT_EQ(burst->particle->y, 70.0f);
}

TEST_F(TotemTest, TheBridgePicksAndOutlinesOverItsWholeFootprint) {
    // With the view at the origin, mouse and world coordinates are the same. The bridge at cell
    // (10, 10) then covers 200 to 240 both ways, so (195, 260) misses it on both axes.
    world->SetViewPosition(hgeVector(0, 0));
    CObject* bridge = world->CreateObject(BRIDGE, hgeVector(10, 10), false);
    ASSERT_NE(bridge, nullptr);
    // The sheet's left half is transparent: (200, 200) is its hot spot at
    // texel (2, 3), transparent, inside the 2 x 2 footprint.
    struct Case {
        const char* what;
        float mx, my;
        bool over;
    };
    const Case cases[] = {{"transparent texel inside the footprint", 205, 205, true},
                          {"opaque texel", 225, 205, true},
                          {"outside both", 195, 260, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The world's frame finds what the mouse is over.
        Frame(c.mx, c.my);
        EXPECT_EQ(bridge->IsMouseOver(), c.over);
        // Drops whatever the frame itself drew, so that only the highlight's own drawing is
        // counted.
        hge_test::ClearDraws();
        bridge->RenderHighlight(bridge->sprite);
        EXPECT_EQ(!hge_test::Draws().empty(), c.over);
    }
    engine->mouseX = 205;
    engine->mouseY = 205;
    bridge->Pause();
    hge_test::ClearDraws();
    bridge->RenderHighlight(bridge->sprite);
    EXPECT_TRUE(hge_test::Draws().empty()) << "paused";
}
