// A dinosaur left to itself: what it chooses without orders, where it goes
// exploring, and how a meal on the ground ends.
#include "objects/StableDinoFixture.h"

#include "app/HumanState.h"
#include "app/ObjectType.h"
#include "framework/hge/hgeResourceManager.h"
#include "objects/CDinoEntity.h"
#include "objects/CStableEntity.h"
#include "tribe/body/CBodyDinoEntity.h"
#include "world/SCommand.h"

#include <cmath>
#include <map>

using namespace hud_test;

namespace {

class DinoChoicesTest : public objects_test::StableDinoFixture {
protected:
    CStableEntity* MakeStable() {
        auto* stable = dynamic_cast<CStableEntity*>(world->CreateObject(STABLE, hgeVector(40, 20), false));
        EXPECT_NE(stable, nullptr);
        return stable;
    }
};

// What a dinosaur without orders does next, counted over many choices: a
// meal on the ground about 19 times in 100, exploring about 62 (the far box,
// and the near one for 1 to 4), and for 21 to 39 a bare palm, here none.
TEST_F(DinoChoicesTest, ChoosingGrazesOrExploresInTheirSharesAndFindsNoPalmWhereThereIsNone) {
    CDinoEntity* dino = world->AddDinosaur(hgeVector(60, 50), 1);
    std::map<int, int> chosen;  // front order state, NONE_STATE for none
    for (int n = 0; n < 500; ++n) {
        dino->ClearCommands();
        dino->path.count = 0;
        Run(0.05f, 0.05f);
        chosen[dino->commands.empty() ? int(NONE_STATE) : dino->commands.front()->state]++;
    }
    EXPECT_EQ(chosen.size(), 3u) << "walks, meals on the ground and nothing";
    EXPECT_NEAR(chosen[FEED_GROUND], 95, 35);
    EXPECT_NEAR(chosen[WALK_STATE], 310, 50);
    EXPECT_NEAR(chosen[NONE_STATE], 95, 35);
    EXPECT_EQ(chosen[FEED_TREE], 0);
}

TEST_F(DinoChoicesTest, ExploringWalksToAReachableCellOfItsBoxButNeverIntoThePen) {
    CStableEntity* stable = MakeStable();
    const hgeVector start(28, 40);  // below the gate
    CDinoEntity* dino = world->AddDinosaur(start, 1);
    for (int n = 0; n < 100; ++n) {
        SCOPED_TRACE(n);
        dino->CreateCommandExploreIsland(40, 40);
        ASSERT_EQ(dino->commands.size(), 1u);
        const SCommand& walk = *dino->commands.front();
        EXPECT_EQ(walk.state, WALK_STATE);
        EXPECT_LE(std::fabs(walk.target.x - start.x), 20.0f);
        EXPECT_LE(std::fabs(walk.target.y - start.y), 20.0f);
        EXPECT_FALSE(stable->IsInside(walk.target));
    }
}

TEST_F(DinoChoicesTest, AMealOnTheGroundEndsInExploringOrAnotherHelpingAboutEvenly) {
    CDinoEntity* dino = world->AddDinosaur(hgeVector(60, 50), 1);
    // A new entity is updated from the frame after its addition.
    Run(0.05f, 0.05f);
    int explored = 0, again = 0;
    for (int meal = 0; meal < 60; ++meal) {
        dino->ClearCommands();
        dino->path.count = 0;
        ASSERT_TRUE(dino->AddCommand(SCommand(1, FEED_GROUND, dino->GetCell())));
        Run(0.05f, 0.05f);
        ASSERT_EQ(dino->activity, FEED_GROUND);
        // 11 frames at 10 a second, and one frame more to see the end.
        for (int n = 0; n < 40 && dino->body->IsPlaying(FEED_GROUND, dino->facing); ++n) Run(0.05f, 0.05f);
        Run(0.05f, 0.05f);
        ASSERT_FALSE(dino->commands.empty());
        if (dino->commands.front()->state == WALK_STATE) {
            ++explored;
        } else {
            EXPECT_EQ(dino->commands.front()->state, FEED_GROUND);
            EXPECT_TRUE(dino->body->IsPlaying(FEED_GROUND, dino->facing)) << "eats again from the start";
            ++again;
        }
    }
    EXPECT_GT(explored, 15);
    EXPECT_GT(again, 15);
}

}  // namespace
