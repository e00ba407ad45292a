// The starting island's gophers: three on listed places with mixed facings,
// a dozen places over the land, some in the starting view, and no place
// that could cut a member's way to its work when gophers sit on all of them.
#include "WorldTestSupport.h"

#include "objects/CGopherEntity.h"
#include "objects/GopherPositions.h"
#include "tribe/CHumanEntity.h"
#include "world/CNet.h"

#include <algorithm>

namespace world_test {
namespace {

class ShippedIslandGophersTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        LoadShippedDescriptions();
        world = MakeWorld();
        ASSERT_TRUE(world->Load(kIsland));
    }

    // For every gather cell: a free passable neighbour the first member reaches.
    std::vector<bool> WorkReach() {
        std::vector<bool> reach;
        const hgeVector from = world->humans.front()->GetCell();
        for (CObject* o : world->objects)
            for (const hgeVector& g : o->gatherCells) {
                bool found = false;
                for (int dj = -1; dj <= 1 && !found; ++dj)
                    for (int di = -1; di <= 1 && !found; ++di) {
                        const int i = int(g.x) + di, j = int(g.y) + dj;
                        found = world->IsCellInGrid(i, j) && world->IsCellPassable(i, j) &&
                                world->net->IsReachable(from, hgeVector(float(i), float(j)));
                    }
                reach.push_back(found);
            }
        return reach;
    }

    CTerrainEntity* world = nullptr;
};

TEST_F(ShippedIslandGophersTest, ThreeGophersSitOnListedPlacesSomeInTheStartingView) {
    const std::vector<hgeVector>& places = GopherPositions();
    EXPECT_GE(places.size(), 10u);
    ASSERT_EQ(world->gophers.size(), 3u);
    bool left = false, right = false;
    for (CGopherEntity* g : world->gophers) {
        EXPECT_NE(std::find(places.begin(), places.end(), g->GetCell()), places.end());
        left = left || g->GetScaleX() == -1.0f;
        right = right || g->GetScaleX() == 1.0f;
    }
    EXPECT_TRUE(left && right);
    int inView = 0, gophersInView = 0;
    for (const hgeVector& p : places) inView += world->IsPointOnScreen(p * 20.0f);
    for (CGopherEntity* g : world->gophers) gophersInView += world->IsPointOnScreen(g->GetCell() * 20.0f);
    EXPECT_GE(inView, 1);
    EXPECT_LE(inView, 3);
    EXPECT_GE(gophersInView, 1);
}

TEST_F(ShippedIslandGophersTest, GophersOnEveryPlaceAtOnceCutNoWayToWork) {
    ASSERT_FALSE(world->humans.empty());
    const std::vector<bool> before = WorkReach();
    for (const hgeVector& p : GopherPositions()) {
        world->cells.At(int(p.x), int(p.y)).type = IMPASSABILITY;
        world->cells.At(int(p.x) - 1, int(p.y)).type = IMPASSABILITY;
    }
    const std::vector<bool> after = WorkReach();
    ASSERT_EQ(before.size(), after.size());
    EXPECT_GT(std::count(before.begin(), before.end(), true), 10);
    for (size_t n = 0; n < before.size(); ++n) EXPECT_EQ(before[n], after[n]) << "gather cell " << n;
}

}  // namespace
}  // namespace world_test
