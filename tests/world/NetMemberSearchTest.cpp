// The navigation grid's searches made for a tribe member: nearest cells,
// the ring around another member, fishing spots and the work cell beside an
// object.
#include "app/ObjectType.h"
#include "app/SAppearance.h"
#include "objects/CHutEntity.h"
#include "tribe/CHumanEntity.h"
#include "world/CNet.h"
#include "world/SCommand.h"
#include "world/WorldTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace world_test {
namespace {

class NetMemberTest : public WorldTest {
protected:
    CHumanEntity* AddMember(CTerrainEntity* w, const hgeVector& cell) {
        CHumanEntity* member = w->AddHuman(cell, w->NextHumanId(), 20.0f, false, SAppearance(), "Member", 1);
        EXPECT_NE(member, nullptr);
        return member;
    }

    // An order of another member that claims the cell as its work cell.
    static void Claim(CHumanEntity* member, const hgeVector& cell) {
        auto order = std::make_unique<SCommand>();
        order->approach = cell;
        member->commands.push_back(std::move(order));
    }

    static void Block(CTerrainEntity* w, std::initializer_list<std::pair<int, int>> cells) {
        for (const auto& c : cells) w->cells.At(c.first, c.second).type = IMPASSABILITY;
    }
};

TEST_F(NetMemberTest, NearestCellOfTypeBreaksTiesInColumnOrder) {
    struct Case {
        const char* what;
        std::vector<hgeVector> stones;
        bool found;
        hgeVector cell;
    } cases[] = {
        {"two columns: the left one", {{7, 5}, {3, 5}}, true, {3, 5}},
        {"one column: the upper one", {{5, 7}, {5, 3}}, true, {5, 3}},
        {"a nearer cell later in the scan", {{3, 5}, {6, 6}, {6, 5}}, true, {6, 5}},
        {"none of the type", {}, false, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTerrainEntity* w = MakeWorld(12, 12);
        CHumanEntity* member = AddMember(w, {5, 5});
        for (const hgeVector& s : c.stones) w->cells.At(int(s.x), int(s.y)).type = STONE;
        hgeVector cell(-1, -1);
        EXPECT_EQ(w->net->FindNearestCellOfType(member, STONE, cell), c.found);
        EXPECT_EQ(cell, c.cell);
        cell = hgeVector(-1, -1);
        EXPECT_EQ(w->net->FindNearestCellOfTypes(member, {PALM_1_EMPTY, STONE}, cell), c.found);
        EXPECT_EQ(cell, c.cell);
        w->Kill();
    }
}

TEST_F(NetMemberTest, CellNearAnotherMemberIsOnTheRingOnTheSeekersSide) {
    CTerrainEntity* w = MakeWorld(21, 21);
    CHumanEntity* other = AddMember(w, {10, 10});
    CHumanEntity* seeker = AddMember(w, {2, 10});
    struct Case {
        const char* what;
        hgeVector seekerCell;
        hgeVector cell;
    } cases[] = {
        {"left", {2, 10}, {7, 10}},
        {"right", {18, 10}, {13, 10}},
        {"above", {10, 2}, {10, 7}},
        {"below", {10, 18}, {10, 13}},
        {"corner", {1, 1}, {7, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seeker->cell = c.seekerCell;
        hgeVector cell;
        ASSERT_TRUE(w->net->FindCellNearHuman(seeker, other, cell));
        EXPECT_EQ(cell, c.cell);
    }
    // The nearest cell blocked: of the two next ones the scan meets the upper first.
    seeker->cell = hgeVector(2, 10);
    Block(w, {{7, 10}});
    hgeVector cell;
    ASSERT_TRUE(w->net->FindCellNearHuman(seeker, other, cell));
    EXPECT_EQ(cell, hgeVector(7, 9));
}

TEST_F(NetMemberTest, FishingSpotsListedTwiceGiveTheNearestFreeReachableOne) {
    CTerrainEntity* w = MakeWorld(9, 5);
    w->cells.At(2, 1).type = DEEP_WATER;
    w->cells.At(4, 1).type = DEEP_WATER;
    w->RebuildFishingSpots();
    // The cell between the two water cells is listed once for each.
    ASSERT_EQ(w->fishingSpots, (std::vector<hgeVector>{{1, 1}, {3, 1}, {3, 1}, {5, 1}}));
    CHumanEntity* member = AddMember(w, {3, 4});
    const hgeVector reference(3, 3);

    SCommand order;
    ASSERT_TRUE(w->net->FindFishingSpot(member, reference, order));
    EXPECT_EQ(order.cell, hgeVector(3, 1));
    // Water on both sides: the right one replaces the left.
    EXPECT_EQ(order.target, hgeVector(4, 1));

    // Both entries of the claimed spot are passed over; of the two spots at
    // the same distance the earlier in the list wins.
    CHumanEntity* fisher = AddMember(w, {8, 4});
    Claim(fisher, {3, 1});
    order = SCommand();
    ASSERT_TRUE(w->net->FindFishingSpot(member, reference, order));
    EXPECT_EQ(order.cell, hgeVector(1, 1));
    EXPECT_EQ(order.target, hgeVector(2, 1));

    // A spot the member cannot reach is passed over too.
    Block(w, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}});
    order = SCommand();
    ASSERT_TRUE(w->net->FindFishingSpot(member, reference, order));
    EXPECT_EQ(order.cell, hgeVector(5, 1));
    EXPECT_EQ(order.target, hgeVector(4, 1));

    Claim(fisher, {5, 1});
    order = SCommand();
    EXPECT_FALSE(w->net->FindFishingSpot(member, reference, order));
    EXPECT_EQ(order.cell, hgeVector(0, 0));
    EXPECT_EQ(order.target, hgeVector(-1, -1));
}

TEST_F(NetMemberTest, ApproachCellIsTheNearestReachableUnclaimedNeighbourOfAGatherCell) {
    // A rock anchored at (5, 5) with its gather cell at (6, 5).
    Describe(56, STONE, {"X", "G"});
    CTerrainEntity* w = MakeWorld(14, 11);
    ASSERT_NE(w->CreateObject(56, hgeVector(5, 5), false), nullptr);
    CHumanEntity* member = AddMember(w, {9, 5});
    auto choose = [&](bool nearestOnly, const hgeVector& target, hgeVector& cell, hgeVector& approach) {
        SCommand order;
        order.target = target;
        const bool found = nearestOnly ? w->net->ChooseNearestApproachCell(member, order)
                                       : w->net->ChooseApproachCell(member, order);
        cell = order.cell;
        approach = order.approach;
        return found;
    };
    hgeVector cell, approach;
    ASSERT_TRUE(choose(false, {5, 5}, cell, approach));
    EXPECT_EQ(cell, hgeVector(7, 5));
    EXPECT_EQ(approach, hgeVector(6, 5));

    // The nearest cell walled in: the reachable ones remain, and of the two at
    // the same distance the earlier neighbour offset wins.
    Block(w, {{6, 4}, {7, 4}, {8, 4}, {8, 5}, {8, 6}, {7, 6}, {6, 6}});
    ASSERT_TRUE(choose(false, {5, 5}, cell, approach));
    EXPECT_EQ(cell, hgeVector(5, 4));
    ASSERT_TRUE(choose(true, {5, 5}, cell, approach));
    EXPECT_EQ(cell, hgeVector(7, 5));

    // A gather cell claimed by another member's order is left to that member.
    CHumanEntity* worker = AddMember(w, {12, 9});
    Claim(worker, {6, 5});
    EXPECT_FALSE(choose(false, {5, 5}, cell, approach));
    EXPECT_EQ(cell, hgeVector(0, 0));
    ASSERT_TRUE(choose(true, {5, 5}, cell, approach));
    EXPECT_EQ(cell, hgeVector(7, 5));

    EXPECT_FALSE(choose(true, {2, 2}, cell, approach));
    EXPECT_FALSE(choose(true, {20, 5}, cell, approach));
}

TEST_F(NetMemberTest, OnlyEmptyHutsQualifyAndGardensOfClassesNotBuiltYetNever) {
    Describe(9, HUT_1, {"XG"});
    Describe(40, GARTEN, {"XG"});
    CTerrainEntity* w = MakeWorld(12, 12);
    auto* hut = dynamic_cast<CHutEntity*>(w->CreateObject(9, hgeVector(2, 2), false));
    ASSERT_NE(hut, nullptr);
    ASSERT_NE(w->CreateObject(40, hgeVector(6, 6), false), nullptr);
    CHumanEntity* member = AddMember(w, {4, 4});
    hgeVector cell(-1, -1);
    EXPECT_TRUE(w->net->FindNearestEmptyHut(member, cell));
    EXPECT_EQ(cell, hgeVector(2, 2));
    CHumanEntity* sleeper = AddMember(w, {8, 8});
    hut->AddOccupant(sleeper);
    sleeper->SetInHut(true);
    cell = hgeVector(-1, -1);
    EXPECT_FALSE(w->net->FindNearestEmptyHut(member, cell)) << "an occupied hut does not";
    EXPECT_EQ(cell, hgeVector(-1, -1));
    SCommand order;
    EXPECT_FALSE(w->net->FindGardenCell(member, {hgeVector(1, 0)}, order));
    EXPECT_EQ(order.target, hgeVector(-1, -1));
}

}  // namespace
}  // namespace world_test
