// The click gate's last step: in a game, clicks need the island screen.
#include "WorldTestSupport.h"

#include "app/SAppearance.h"
#include "world/CPlayScreen.h"
#include "world/CTerrainScreen.h"

using namespace world_test;

namespace {

// The same loose world is accepted without a play root and refused once a root exists that has no
// game screen. After CreateGameScreen the screen's own world accepts. The mouse is placed above
// the HUD, so that its place can't cause the refusal.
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
    EXPECT_TRUE(root->gameScreen->world->CanAcceptClicks());
}

}  // namespace
