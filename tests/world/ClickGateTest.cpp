// The click gate's last steps: in a game, clicks need the island screen and
// stay off its task button.
#include "WorldTestSupport.h"

#include "app/SAppearance.h"
#include "hud/tasks/CTaskButtonEntity.h"
#include "world/CPlayScreen.h"
#include "world/CTerrainScreen.h"

using namespace world_test;

namespace {

TEST_F(WorldTest, InAGameClicksReachTheIslandOnlyWithItsScreen) {
    ASSERT_TRUE(GetGameData()->CreateProfile("ANA", SAppearance()));
    ASSERT_TRUE(GetGameData()->SelectProfile("ANA"));
    CTerrainEntity* loose = MakeWorld();
    engine->mouseX = 300;
    engine->mouseY = 200;
    EXPECT_TRUE(loose->CanAcceptClicks()) << "no play root";

    auto* root = new CPlayScreen;
    Manager()->Add(root);
    EXPECT_FALSE(loose->CanAcceptClicks()) << "a play root without its island screen";
    root->CreateGameScreen();
    ASSERT_NE(root->gameScreen, nullptr);
    CTerrainEntity* world = root->gameScreen->world;
    EXPECT_TRUE(world->CanAcceptClicks());
    // The task button's own box holds the clicks back.
    CEntity* task = root->gameScreen->taskButton;
    ASSERT_NE(task, nullptr);
    task->Show();
    engine->mouseX = task->GetAbsoluteX();
    engine->mouseY = task->GetAbsoluteY();
    ASSERT_LT(engine->mouseY, CTerrainEntity::kHudTop);
    ASSERT_TRUE(root->gameScreen->IsMouseOverTaskButton());
    EXPECT_FALSE(world->CanAcceptClicks()) << "over the task button";
}

}  // namespace
