// Every shipped bricks level is won by a memory player: it sees which
// bricks are free and remembers the faces it has turned; it picks a known
// free pair, else an unknown free brick and then its known partner or
// another unknown one, and waits for each comparison.
#include "BricksMemoryPlayer.h"

#include "frontend/ScreenStage.h"

#include "app/ObjectType.h"
#include "platform/os/StdRandom.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace bricks_test {
namespace {

using namespace screen_stage;

constexpr float kStep = 0.05f;

// Spends two frames: the button goes down with the cursor on the brick's place, then comes up in a
// frame of its own, so that the next click is a new press.
void Click(Stage& s, const CBrickEntity* brick) {
    hge_test::PushKey(HGEK_LBUTTON, true);
    s.Frame(kStep, brick->GetAbsoluteX(), brick->GetAbsoluteY());
    hge_test::PushKey(HGEK_LBUTTON, false);
    s.Frame(kStep);
}

TEST(ShippedBricksLevels, EachIsWonByAMemoryPlayer) {
    Stage stage(false);
    ASSERT_TRUE(stage.ok);
    const unsigned levels = GetGameData()->GetLevelCount(MAGIC_PLACE_BRICK);
    EXPECT_EQ(levels, 6u);
    for (unsigned level = 0; level < levels; ++level) {
        int worstPicks = 0;
        for (unsigned seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE("level " + std::to_string(level + 1) + " seed " + std::to_string(seed));
            stage.Clear();
            stage.Profiles({"KAI"});
            // Seeded after the profile is made and just before the level opens, so that each seed
            // is a run that can be repeated.
            StdSrand(seed);
            CBricksField* field = BricksFieldOf(OpenBricksLevel(static_cast<int>(level)));
            ASSERT_NE(field, nullptr);
            stage.Settle();
            // Taken before play, because the list must be empty by the end; it also bounds the
            // player to four picks per brick.
            const size_t total = field->bricks.size();
            int resourcePairs = 0, bonusBricks = 0;
            for (CBrickEntity* b : field->bricks) {
                if (!b->content.empty()) ++bonusBricks;
                // Bonus bricks are counted one by one, resource bricks by pairs, so a brick with
                // content is kept out of the resource count even if its texture is a resource.
                const SBrickUnit* unit = field->FindUnit(b->key);
                const std::string texture = unit ? unit->texture : "";
                if (b->content.empty() && (texture == "ItemWood" || texture == "ItemStone" || texture == "ItemSkin"))
                    ++resourcePairs;
            }
            resourcePairs /= 2;
            const int picks = PlayFromMemory(
                *field, [&](CBrickEntity* b) { Click(stage, b); },
                [&](float seconds) {
                    for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) stage.Frame(kStep);
                },
                static_cast<int>(4 * total));
            for (int i = 0; i < 10; ++i) stage.Frame(kStep);
            std::string left;
            for (CBrickEntity* b : field->bricks)
                left += std::string(1, b->key) + (b->IsFree() ? "f" : "c") + (b->selected ? "s" : "") + " ";
            // On failure the message lists each brick left by key, with f for free or c for not
            // free, and s if selected.
            EXPECT_TRUE(field->bricks.empty()) << left << "picks " << picks << " active " << field->active;
            auto* window = dynamic_cast<CWinMiniGameScreen*>(stage.Manager()->screens.back());
            ASSERT_NE(window, nullptr);
            const SCargo& won = field->winnings;
            // A resource pair pays two and a bonus brick one: 3 pairs and 2 bonus bricks must give
            // 8.
            EXPECT_EQ(won.Wood + won.Stones + won.Skines + static_cast<int>(won.Banans + won.Coco + won.Fish),
                      2 * resourcePairs + bonusBricks);
            worstPicks = std::max(worstPicks, picks);
        }
        std::printf("bricks level %u: at most %d picks over 20 seeds\n", level + 1, worstPicks);
    }
}

}  // namespace
}  // namespace bricks_test
