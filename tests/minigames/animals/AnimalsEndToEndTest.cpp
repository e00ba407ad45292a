// The stable's game as a player meets it, headless: a member sent to the
// stable site starts building, the island is saved and closes and animals
// opens with its intro; the tracks are swapped into order with the mouse,
// the win pays 50 experience and the island comes back with the site's
// first progress, the builder building on and the game never opening again.
#include "minigames/kit/TotemGameSession.h"

#include "app/SBuildState.h"
#include "app/SLevelProgress.h"
#include "app/ToolType.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/CTwigEntity.h"
#include "minigames/animals/AnimalsPlaces.h"
#include "minigames/animals/CAnimalsScreen.h"
#include "minigames/animals/CBttnFoot.h"
#include "minigames/kit/CSkipButtonEntity.h"

namespace {

using namespace totem_games;
using OrbinFramework::kAnimalPlaceCount;
using OrbinFramework::kAnimalPlaceX;
using OrbinFramework::kAnimalPlaceY;

using AnimalsEndToEndTest = TotemGameSession;

CBttnFoot* AtPlace(const CAnimalsScreen& screen, int place) {
    for (CBttnFoot* b : screen.buttons)
        if (b->place == place) return b;
    return nullptr;
}

TEST_F(AnimalsEndToEndTest, TheFirstWorkOnTheStableSiteOpensAnimalsAndTheWinPaysExperience) {
    ASSERT_NO_FATAL_FAILURE(ContinueReadyToBuild(STABLE_BASIS_1, MAGIC_PLACE_ANIMALS, true));
    CAnimalsScreen* screen = nullptr;
    hgeVector siteCell;
    ASSERT_NO_FATAL_FAILURE(FirstWorkOpens(STABLE_BASIS_1, MAGIC_PLACE_ANIMALS, screen, siteCell));
    EXPECT_EQ(screen->parent, nullptr);
    ASSERT_EQ(screen->buttons.size(), size_t(kAnimalPlaceCount));
    for (CBttnFoot* b : screen->buttons) EXPECT_FALSE(b->IsInPlace()) << b->name;
    EXPECT_EQ(screen->twigs.size(), 11u);
    const int experience = Player()->experience;

    // The intro once; the profile remembers it.
    ASSERT_NO_FATAL_FAILURE(AnswerTheIntro());
    EXPECT_FALSE(Player()->GetLevelProgress(MAGIC_PLACE_ANIMALS)->hint);
    ASSERT_NE(screen->skipButton, nullptr);

    // Neighbours swapped into order by the mouse, as a bubble sort.
    int swaps = 0;
    for (bool sorted = false; !sorted;) {
        sorted = true;
        for (int p = 0; p + 1 < kAnimalPlaceCount; ++p) {
            CBttnFoot* a = AtPlace(*screen, p);
            CBttnFoot* b = AtPlace(*screen, p + 1);
            ASSERT_TRUE(a && b);
            if (a->home < b->home) continue;
            sorted = false;
            ClickAt(kAnimalPlaceX[p], kAnimalPlaceY);
            EXPECT_TRUE(a->selected) << "a clicked track turns grey";
            ClickAt(kAnimalPlaceX[p + 1], kAnimalPlaceY);
            EXPECT_FALSE(a->selected);
            EXPECT_EQ(a->place, p + 1);
            EXPECT_TRUE(a->IsMoving());
            ASSERT_TRUE(RunUntil([&] { return !a->IsMoving() && !b->IsMoving(); }, 1.0f));
            EXPECT_FLOAT_EQ(a->GetAbsoluteX(), kAnimalPlaceX[p + 1]);
            ++swaps;
            ASSERT_LT(swaps, 40);
        }
    }
    for (CBttnFoot* b : screen->buttons) {
        EXPECT_TRUE(b->IsInPlace()) << b->name;
        ASSERT_NE(b->light, nullptr);
        EXPECT_TRUE(b->light->visible) << "a track at home glows";
    }

    // Three seconds after the last stop the win window shows.
    RunGameTime(2.8f);
    EXPECT_EQ(Find<CWinMiniGameScreen>("WinScreen"), nullptr);
    ASSERT_TRUE(RunUntil([&] { return Find<CWinMiniGameScreen>("WinScreen") != nullptr; }, 1.0f));
    // The island from the launch save: the site holds its first progress.
    float firstProgress = 0.0f;
    ASSERT_NO_FATAL_FAILURE(TakeTheWinBackToTheSite(experience, siteCell, firstProgress));
    ASSERT_TRUE(RunUntil(
        [&] {
            CObject* now = World()->GetObjectAt(static_cast<int>(siteCell.x), static_cast<int>(siteCell.y));
            return !now || now->buildState == nullptr || now->buildState->Building > firstProgress;
        },
        60.0f))
        << "the builder's order came back with the save";
    EXPECT_EQ(Find<CAnimalsScreen>(), nullptr) << "no second launch";
    EXPECT_FALSE(LogHasMissingLine());
}

}  // namespace
