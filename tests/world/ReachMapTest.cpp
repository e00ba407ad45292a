// The one-flood reachability map against the net's own search, over cells of
// the shipped island and targets the stones' relocation meets: the tribe on
// open ground, a walled-in shaman, a target in the sea, a grid corner.
#include "WorldTestSupport.h"

#include "app/ObjectType.h"
#include "tribe/CHumanEntity.h"
#include "world/CNet.h"
#include "world/CReachMap.h"

namespace world_test {
namespace {

// The island is loaded anew for each test, so a test may change cells freely. The assertions in
// SetUp keep a test from running without members, which the tests read through front().
class ReachMapTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        LoadShippedDescriptions();
        world = MakeWorld();
        ASSERT_TRUE(world->Load(kBuild + "/data/Map/island_1.xml"));
        ASSERT_FALSE(world->humans.empty());
    }

    // Every third cell both ways, with the cells around the target itself.
    void ExpectSameAnswers(const hgeVector& target) {
        // The flood runs once from the target and then answers for each start cell, while the net
        // is asked to search for each one. Comparing every third cell both ways keeps the searches
        // to about a ninth of the grid; the block of up to 25 cells around the target is compared
        // in full.
        CReachMap map;
        map.Build(*world, target);
        int reached = 0;
        for (int i = 0; i < world->GetColumns(); ++i)
            for (int j = 0; j < world->GetRows(); ++j) {
                const bool near = std::abs(i - int(target.x)) <= 2 && std::abs(j - int(target.y)) <= 2;
                if (!near && (i % 3 != 0 || j % 3 != 0)) continue;
                const hgeVector from(static_cast<float>(i), static_cast<float>(j));
                const bool expected = world->net->IsReachable(from, target);
                ASSERT_EQ(expected, map.Reaches(from)) << "from " << i << "," << j;
                reached += expected;
            }
        // Counts compared cells only, and is set after a full pass: a failed assertion returns
        // early and leaves the former count.
        lastReached = reached;
    }

    CTerrainEntity* world = nullptr;
    int lastReached = 0;
};

TEST_F(ReachMapTest, AnswersAsTheNetsSearchOnTheShippedIsland) {
    const hgeVector tribe = world->humans.front()->cell;
    hgeVector sea(0, 0);
    // Here (0, 0) stands for nothing found yet, so the loop stops at the first sea cell of the top
    // row past column 0.
    for (int i = 0; i < world->GetColumns() && sea == hgeVector(0, 0); ++i)
        if (world->GetCellType(i, 0) == DEEP_WATER) sea = hgeVector(float(i), 0);
    const struct {
        const char* what;
        hgeVector target;
        bool someReach;
    } cases[] = {
        {"the tribe on open ground", tribe, true},
        {"a cell of the sea at the top edge", sea, true},
        {"the grid's far corner", hgeVector(float(world->GetColumns() - 1), float(world->GetRows() - 1)), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectSameAnswers(c.target);
        EXPECT_EQ(c.someReach, lastReached > 0);
    }
}

TEST_F(ReachMapTest, AWalledInShamanIsReachedOnlyFromInsideTheWall) {
    const hgeVector tribe = world->humans.front()->cell;
    const int si = int(tribe.x), sj = int(tribe.y);
    // Closes the ring of 16 cells two steps from the member, leaving a 3 x 3 yard inside. The ring
    // lies in the block that ExpectSameAnswers compares in full.
    for (int d = -2; d <= 2; ++d)
        for (const auto& c : {std::make_pair(si + d, sj - 2), std::make_pair(si + d, sj + 2),
                              std::make_pair(si - 2, sj + d), std::make_pair(si + 2, sj + d)})
            world->cells.At(c.first, c.second).type = IMPASSABILITY;
    ExpectSameAnswers(tribe);
    // A gap in the wall opens the island again.
    world->cells.At(si + 2, sj).type = NONE;
    ExpectSameAnswers(tribe);
    EXPECT_GT(lastReached, 100);
}

TEST_F(ReachMapTest, OffTheGridNothingIsReached) {
    CReachMap map;
    EXPECT_FALSE(map.Build(*world, hgeVector(-1, 5)));
    EXPECT_FALSE(map.Reaches(world->humans.front()->cell));
    ASSERT_TRUE(map.Build(*world, world->humans.front()->cell));
    EXPECT_FALSE(map.Reaches(hgeVector(float(world->GetColumns()), 3)));
    // 1e12 does not fit in an int, so this row cannot simply be cast to a cell index; the answer
    // must still be no.
    EXPECT_FALSE(map.Reaches(hgeVector(3, 1e12f)));
    EXPECT_FALSE(world->net->IsReachable(hgeVector(float(world->GetColumns()), 3), world->humans.front()->cell));
}

}  // namespace
}  // namespace world_test
