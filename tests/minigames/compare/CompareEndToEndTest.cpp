// The water tower's game as a player meets it, headless: a member sent to
// the water-tower site starts building, the island is saved and closes and
// compare opens; the six differences are ringed with the mouse, the win pays
// 50 experience and the island comes back with the site's first progress,
// never opening the game again.
#include "minigames/kit/TotemGameSession.h"

#include "app/SBuildState.h"
#include "app/SLevelProgress.h"
#include "app/ToolType.h"
#include "minigames/compare/CCompareScreen.h"
#include "minigames/compare/CompareSpots.h"

namespace {

using namespace totem_games;

using CompareEndToEndTest = TotemGameSession;

TEST_F(CompareEndToEndTest, TheFirstWorkOnTheWaterTowerSiteOpensCompareAndTheWinPaysExperience) {
    ASSERT_NO_FATAL_FAILURE(ContinueReadyToBuild(WATER_TOWER_BASIS_1, MAGIC_PLACE_COMPARE, false));
    CPlayScreen* root = GetGameData()->playScreen;
    CCompareScreen* screen = nullptr;
    hgeVector siteCell;
    ASSERT_NO_FATAL_FAILURE(FirstWorkOpens(WATER_TOWER_BASIS_1, MAGIC_PLACE_COMPARE, screen, siteCell));
    EXPECT_EQ(screen->parent, root);
    const int experience = Player()->experience;
    ASSERT_TRUE(RunUntil([&] { return screen->GetAbsoluteAlpha() >= 1.0f; }, 5.0f));

    // The six differences by the mouse, one on each side in turn.
    for (int n = 0; n < OrbinFramework::kCompareSpotCount; ++n) {
        const auto& s = OrbinFramework::kCompareSpots[n];
        if (n % 2)
            ClickAt(s.rightX, s.rightY);
        else
            ClickAt(s.leftX, s.leftY);
        EXPECT_EQ(screen->FoundCount(), n + 1);
    }
    ASSERT_TRUE(RunUntil([&] { return Find<CWinMiniGameScreen>("WinScreen") != nullptr; }, 3.0f));
    // The island from the launch save: the site holds its first progress.
    float progress = 0.0f;
    ASSERT_NO_FATAL_FAILURE(TakeTheWinBackToTheSite(experience, siteCell, progress));
    Frames(600);
    EXPECT_EQ(Find<CCompareScreen>(), nullptr) << "no second launch";
    EXPECT_FALSE(LogHasMissingLine());
}

}  // namespace
