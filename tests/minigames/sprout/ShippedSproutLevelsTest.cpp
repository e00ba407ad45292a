// Every shipped sprout level opens with at least one piece to turn and is
// won by a player who sees the grid, finds a way and clicks its pieces in
// order through the engine's mouse, at most one click per 0.8 s of game time
// and never on a turning piece.
#include "frontend/ScreenStage.h"
#include "minigames/sprout/SproutSolver.h"

#include "app/ObjectType.h"
#include "platform/os/StdRandom.h"

#include <gtest/gtest.h>

namespace sprout_test {
namespace {

using namespace screen_stage;

constexpr float kStep = 0.05f;
constexpr float kClickGap = 0.8f;

// Holds the button down for one frame at the given point. The release gets no frame of its own and
// is met by the caller's next one, so a click costs one kStep, just like a plain Frame.
void Click(Stage& s, float x, float y) {
    hge_test::PushKey(HGEK_LBUTTON, true);
    s.Frame(kStep, x, y);
    hge_test::PushKey(HGEK_LBUTTON, false);
}

TEST(ShippedSproutLevels, EachIsWonByAPlayerClickingTheWayInOrder) {
    Stage stage(false);
    ASSERT_TRUE(stage.ok);
    stage.Profiles({"KAI"});
    const unsigned levels = GetGameData()->GetLevelCount(MAGIC_PLACE_SPROUT);
    EXPECT_EQ(levels, 10u);
    for (unsigned level = 0; level < levels; ++level) {
        int worstClicks = 0;
        for (unsigned seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE("level " + std::to_string(level + 1) + " seed " + std::to_string(seed));
            stage.Clear();
            stage.Profiles({"KAI"});
            // The scramble is drawn while the level opens, so the seed has to be set first; seeds
            // 1 to 20 then give repeatable scrambles.
            StdSrand(seed);
            OpenSproutLevel(static_cast<int>(level));
            stage.Settle();
            auto* screen = dynamic_cast<CMiniGame_1_Screen*>(stage.Manager()->screens.back());
            ASSERT_NE(screen, nullptr);
            EXPECT_FALSE(LeadsToTheFlower(*screen)) << "opens solved: any click wins";
            const std::vector<SStep> path = FindSproutPath(*screen);
            ASSERT_FALSE(path.empty()) << "no way from the seed to the flower";
            int clicks = 0;
            float sinceClick = kClickGap;
            // Each branch below runs one frame, so t follows game time, and a game that neither
            // wins nor loses ends after 400 s.
            for (float t = 0; t < 400.0f && !screen->won && !screen->over; t += kStep) {
                sinceClick += kStep;
                if (sinceClick < kClickGap) {
                    stage.Frame(kStep);
                    continue;
                }
                const CPieceEntity* target = nullptr;
                for (const SStep& s : path) {
                    const CPieceEntity* p = screen->grid[s.x][s.y];
                    // Picks the first piece along the way that is still turned wrong. A piece with
                    // growth is passed over because it refuses to turn.
                    if (p->growth == 0.0f && !Shows(*p, s)) {
                        target = p;
                        break;
                    }
                }
                if (target && target->turnEffector) target = nullptr;
                if (target) {
                    Click(stage, target->GetAbsoluteX(), target->GetAbsoluteY());
                    ++clicks;
                    sinceClick = 0;
                } else if (!screen->started) {
                    // No piece needs a turn and the sprout still waits, so a click on empty space
                    // sets it growing.
                    Click(stage, 5, 590);
                    ++clicks;
                    sinceClick = 0;
                } else {
                    stage.Frame(kStep);
                }
            }
            EXPECT_TRUE(screen->won);
            worstClicks = std::max(worstClicks, clicks);
        }
        std::printf("sprout level %u: at most %d clicks over 20 scrambles\n", level + 1, worstClicks);
    }
}

}  // namespace
}  // namespace sprout_test
