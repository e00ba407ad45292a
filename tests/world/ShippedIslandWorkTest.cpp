// Work on the starting island the build bakes: a member sent to the nearest
// bare palm, fruit palm, rock and deep water gets there and starts working.
#include "WorldTestSupport.h"

#include "app/HumanState.h"
#include "app/ObjectType.h"
#include "tribe/CHumanEntity.h"
#include "world/SCommand.h"

namespace world_test {
namespace {

// Orders the tribe's first member to one kind of work after another and runs the game until the
// work begins. Each case loads its own world, searches the grid for the nearest matching cell,
// gives the command and then steps the manager. The command must be accepted, marked as started
// and still queued at the end, with the member on the command's cell.
class ShippedIslandWorkTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        LoadShippedDescriptions();
        ASSERT_FALSE(GetGameData()->objectDescriptions.empty());
    }
};

TEST_F(ShippedIslandWorkTest, AMemberSentToTheNearestOfEachKindStartsWorkingThere) {
    const struct {
        const char* what;
        std::vector<int> types;
        int state;
    } cases[] = {
        {"chopping a bare palm", {PALM_1_EMPTY, PALM_2_EMPTY, PALM_3_EMPTY}, CHOP_STATE},
        {"gathering bananas", {PALM_1_BANAN, PALM_2_BANAN, PALM_3_BANAN}, GATHER_FRUITS_BANANAS},
        {"gathering coconuts", {PALM_1_COCO, PALM_2_COCO, PALM_3_COCO}, GATHER_FRUITS_COCO},
        {"quarrying", {STONE}, QUARRY_STONE},
        {"fishing", {DEEP_WATER}, FISH_STATE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CTerrainEntity* w = MakeWorld();
        ASSERT_TRUE(w->Load(kIsland));
        ASSERT_FALSE(w->humans.empty());
        CHumanEntity* h = w->humans.front();
        // The nearest cell of the kinds: an object's anchor, or deep water.
        hgeVector target(-1, -1);
        // Larger than any distance on the grid. The strict comparison below keeps the first of
        // several equally near cells, in column order.
        int best = 1000000;
        for (int i = 0; i < w->GetColumns(); ++i)
            for (int j = 0; j < w->GetRows(); ++j) {
                const int type = w->GetCellType(i, j);
                if (std::find(c.types.begin(), c.types.end(), type) == c.types.end()) continue;
                // For anything but water the cell type is not enough: an object must be found at
                // that cell.
                if (type != DEEP_WATER && !w->GetObjectAt(i, j)) continue;
                const hgeVector cell(static_cast<float>(i), static_cast<float>(j));
                if (h->DistanceTo(cell) < best) {
                    best = h->DistanceTo(cell);
                    target = cell;
                }
            }
        ASSERT_GE(target.x, 0.0f);
        Manager()->Update(0.0f);
        auto order = std::make_unique<SCommand>(1, c.state, target);
        ASSERT_TRUE(h->GiveCommand(order));
        // At most 4000 steps of 1.55 / 60, about 103 seconds of game time, so a member that never
        // arrives ends in a failure instead of an endless loop.
        for (int n = 0; n < 4000 && h->activity != c.state; ++n) Manager()->Update(1.55f / 60);
        EXPECT_EQ(h->activity, c.state);
        ASSERT_FALSE(h->commands.empty());
        EXPECT_TRUE(h->commands.front()->started);
        EXPECT_EQ(h->cell, h->commands.front()->cell);
        // Ends this world, with an update to follow, before the next case loads its own.
        w->Kill();
        Manager()->Update(0.0f);
    }
}

}  // namespace
}  // namespace world_test
