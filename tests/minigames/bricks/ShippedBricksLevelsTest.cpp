// Every shipped bricks level is won by a memory player: it sees which
// bricks are free and remembers the faces it has turned; it picks a known
// free pair, else an unknown free brick and then its known partner or
// another unknown one, and waits for each comparison.
#include "frontend/ScreenStage.h"

#include "app/ObjectType.h"
#include "platform/os/StdRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace bricks_test {
namespace {

using namespace screen_stage;

constexpr float kStep = 0.05f;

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
            StdSrand(seed);
            CBricksField* field = BricksFieldOf(OpenBricksLevel(static_cast<int>(level)));
            ASSERT_NE(field, nullptr);
            stage.Settle();
            const size_t total = field->bricks.size();
            int resourcePairs = 0, bonusBricks = 0;
            for (CBrickEntity* b : field->bricks) {
                if (!b->content.empty()) ++bonusBricks;
                const SBrickUnit* unit = field->FindUnit(b->key);
                const std::string texture = unit ? unit->texture : "";
                if (b->content.empty() && (texture == "ItemWood" || texture == "ItemStone" || texture == "ItemSkin"))
                    ++resourcePairs;
            }
            resourcePairs /= 2;
            std::map<CBrickEntity*, char> known;
            int picks = 0;
            auto freeBricks = [&] {
                std::vector<CBrickEntity*> out;
                for (CBrickEntity* b : field->bricks)
                    if (!b->vanishing && b->IsFree()) out.push_back(b);
                return out;
            };
            auto pick = [&](CBrickEntity* b) {
                Click(stage, b);
                ++picks;
                known[b] = b->key;
            };
            while (field->active && picks < static_cast<int>(4 * total)) {
                std::vector<CBrickEntity*> open = freeBricks();
                CBrickEntity* a = nullptr;
                CBrickEntity* b = nullptr;
                for (CBrickEntity* x : open)
                    for (CBrickEntity* y : open)
                        if (!a && x != y && known.count(x) && known.count(y) && x->key == y->key) a = x, b = y;
                if (!a) {
                    for (CBrickEntity* x : open)
                        if (!known.count(x)) {
                            a = x;
                            break;
                        }
                    if (!a && !open.empty()) a = open.front();
                    if (!a) {
                        stage.Frame(kStep);
                        continue;
                    }
                    pick(a);
                    for (int i = 0; i < 16; ++i) stage.Frame(kStep);  // a bonus shows itself at 0.7 s
                    if (a->vanishing || !a->selected) continue;
                    for (CBrickEntity* y : freeBricks())
                        if (y != a && known.count(y) && y->key == a->key) b = y;
                    if (!b)
                        for (CBrickEntity* y : freeBricks())
                            if (y != a && !known.count(y)) {
                                b = y;
                                break;
                            }
                    if (!b)
                        for (CBrickEntity* y : freeBricks())
                            if (y != a) b = y;
                    if (!b) continue;
                    pick(b);
                } else {
                    pick(a);
                    pick(b);
                }
                for (int i = 0; i < 30; ++i) stage.Frame(kStep);
                // Forget bricks that left the field (deleted ones are not touched).
                for (auto it = known.begin(); it != known.end();) {
                    const bool there =
                        std::find(field->bricks.begin(), field->bricks.end(), it->first) != field->bricks.end();
                    it = !there || it->first->vanishing ? known.erase(it) : std::next(it);
                }
            }
            for (int i = 0; i < 10; ++i) stage.Frame(kStep);
            std::string left;
            for (CBrickEntity* b : field->bricks)
                left += std::string(1, b->key) + (b->IsFree() ? "f" : "c") + (b->selected ? "s" : "") + " ";
            EXPECT_TRUE(field->bricks.empty()) << left << "picks " << picks << " active " << field->active;
            auto* window = dynamic_cast<CWinMiniGameScreen*>(stage.Manager()->screens.back());
            ASSERT_NE(window, nullptr);
            const SCargo& won = field->winnings;
            EXPECT_EQ(won.Wood + won.Stones + won.Skines + static_cast<int>(won.Banans + won.Coco + won.Fish),
                      2 * resourcePairs + bonusBricks);
            worstPicks = std::max(worstPicks, picks);
        }
        std::printf("bricks level %u: at most %d picks over 20 seeds\n", level + 1, worstPicks);
    }
}

}  // namespace
}  // namespace bricks_test
