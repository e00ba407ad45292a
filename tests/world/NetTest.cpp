// The navigation grid: node layout, the wave and its paths, and the cell
// searches, on small worlds drawn as text.
#include "app/ObjectType.h"
#include "app/SAppearance.h"
#include "app/SPathBuffer.h"
#include "objects/CSwingEntity.h"
#include "platform/hge/HgeTest.h"
#include "objects/CNestPterodactlyEntity.h"
#include "world/CNet.h"
#include "world/SCommand.h"
#include "world/WorldTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace world_test {
namespace {

using Cells = std::vector<std::pair<int, int>>;

// '.' open ground, ',' PASSABILITY, '#' IMPASSABILITY, '~' DEEP_WATER.
int TypeOf(char c) {
    // A character not listed here counts as open ground, so a mistyped wall in a map becomes a gap
    // and not an error.
    switch (c) {
        case ',': return PASSABILITY;
        case '#': return IMPASSABILITY;
        case '~': return DEEP_WATER;
        default: return NONE;
    }
}

// Reads the first count entries, as the buffer's array is of fixed size and the rest is not part
// of the path. The order is kept: target first.
Cells PathCells(const SPathBuffer& path) {
    Cells cells;
    for (int i = 0; i < path.count; ++i) cells.emplace_back(path.cells[i].x, path.cells[i].y);
    return cells;
}

// Turns nodes into coordinates, so a list can be compared with one written out by hand, order
// included.
Cells NodeCells(const std::vector<SNetNode*>& nodes) {
    Cells cells;
    for (const SNetNode* n : nodes) cells.emplace_back(n->x, n->y);
    return cells;
}

class NetTest : public WorldTest {
protected:
    // The first row sets the width, so there must be at least one row and none longer than the
    // first. Types are written straight into the cells after the world is made; the searches read
    // them when they run, so the grid need not be told.
    CTerrainEntity* MakeMap(const std::vector<std::string>& rows) {
        CTerrainEntity* w = MakeWorld(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
        for (size_t y = 0; y < rows.size(); ++y)
            for (size_t x = 0; x < rows[y].size(); ++x) w->cells.At(x, y).type = TypeOf(rows[y][x]);
        return w;
    }
};

TEST_F(NetTest, GridMirrorsTheWorldAndListsNeighboursInOrder) {
    CTerrainEntity* w = MakeWorld(4, 3);
    ASSERT_NE(w->net, nullptr);
    CNet& net = *w->net;
    EXPECT_EQ(net.parent, w);
    EXPECT_EQ(net.layer, 15.0f);
    EXPECT_FALSE(net.updatable);
    EXPECT_EQ(net.GetTerrain(), w);
    EXPECT_EQ(net.width, 4);
    EXPECT_EQ(net.height, 3);
    const SNetNode* node = net.GetNode(2, 1);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->x, 2);
    EXPECT_EQ(node->y, 1);
    EXPECT_EQ(node->code, SNetNode::Open);
    // A distance of -1 on a fresh node means that no wave has reached it.
    EXPECT_EQ(node->distance, -1);
    // Width and height are themselves outside: on this 4 by 3 grid x = 4 and y = 3 give null, as
    // -1 does.
    EXPECT_EQ(net.GetNode(-1, 0), nullptr);
    EXPECT_EQ(net.GetNode(4, 0), nullptr);
    EXPECT_EQ(net.GetNode(0, 3), nullptr);

    std::vector<SNetNode*> around;
    net.ListNeighbours(1, 1, around);
    // West, east, north, south, then north-east, south-east, south-west, north-west, with y
    // growing downward. The order matters beyond this list: it decides which of several equally
    // short paths is taken.
    EXPECT_EQ(NodeCells(around), (Cells{{0, 1}, {2, 1}, {1, 0}, {1, 2}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}));
    // The vector still holds eight nodes here, so the expected three show that the list is
    // replaced and not added to. Neighbours outside the grid are left out, not listed as null.
    net.ListNeighbours(0, 0, around);
    EXPECT_EQ(NodeCells(around), (Cells{{1, 0}, {0, 1}, {1, 1}}));
    net.ListNeighbours(3, 2, around);
    EXPECT_EQ(NodeCells(around), (Cells{{2, 2}, {3, 1}, {2, 1}}));

    // A cell is 20 units wide, and a part of a cell is dropped: 5 * 20 + 19 = 119 gives 5 rows.
    // The reference to the grid stays in use, as the same object is resized in place.
    w->SetSize(7 * 20, 5 * 20 + 19);
    EXPECT_EQ(net.width, 7);
    EXPECT_EQ(net.height, 5);
    ASSERT_NE(net.GetNode(6, 4), nullptr);
    EXPECT_EQ(net.GetNode(6, 4)->x, 6);
}

TEST_F(NetTest, FixedListsComeInTheirOwnOrders) {
    // Two elements are there beforehand to show that the list is replaced.
    std::vector<hgeVector> offsets(2);
    CNet::GetNeighbourOffsets(offsets);
    std::vector<std::pair<float, float>> got;
    for (const hgeVector& o : offsets) got.emplace_back(o.x, o.y);
    // South, east, north, west, then the diagonals. This is not the order of ListNeighbours, so
    // the two cannot stand in for one another where ties matter.
    EXPECT_EQ(got, (std::vector<std::pair<float, float>>{
                       {0, 1}, {1, 0}, {0, -1}, {-1, 0}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}}));

    std::vector<CNet::Cell> area(1);
    // The area is not clipped to a grid: at x = 0 it holds cells with x = -1, and the bounds test
    // is left to whoever uses the list. Cells run row by row.
    CNet::ListArea3x3(0, 5, area);
    Cells cells;
    for (const CNet::Cell& c : area) cells.emplace_back(c.x, c.y);
    EXPECT_EQ(cells, (Cells{{-1, 4}, {0, 4}, {1, 4}, {-1, 5}, {0, 5}, {1, 5}, {-1, 6}, {0, 6}, {1, 6}}));

    // The middle case fixes where the rounding happens: 0.6 + 0.6 = 1.2 becomes 1, whereas
    // truncating each part first would give 0.
    struct Case {
        const char* what;
        hgeVector a, b;
        int expected;
    } cases[] = {
        {"whole cells", {2, 3}, {5, 1}, 5},
        {"summed before truncation", {0.6f, 0}, {0, 0.6f}, 1},
        {"truncated toward zero", {0, 0}, {0.9f, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CNet::ManhattanDistance(c.a, c.b), c.expected);
    }
}

TEST_F(NetTest, WaveWritesThePathTargetFirstWithoutTheStart) {
    // An empty path is no sign of failure: a blocked target next to the start is found, yet leaves
    // nothing to list. A blocked cell stops the wave except as start or target.
    struct Case {
        const char* what;
        std::vector<std::string> map;
        hgeVector start, target;
        bool found;
        Cells path;
    } cases[] = {
        {"neighbouring target", {"....", "....", "...."}, {1, 1}, {2, 1}, true, {{2, 1}}},
        {"neighbouring blocked target is reached but left out", {"....", "..#.", "...."}, {1, 1}, {2, 1}, true, {}},
        {"start equal to target: the start, then its first open neighbour", {"....", "....", "...."}, {1, 1},
         {1, 1}, true, {{1, 1}, {0, 1}}},
        {"start equal to target with the west blocked", {"....", "#...", "...."}, {1, 1}, {1, 1}, true,
         {{1, 1}, {2, 1}}},
        {"straight line", {"......"}, {0, 0}, {4, 0}, true, {{4, 0}, {3, 0}, {2, 0}, {1, 0}}},
        {"two equal paths: SW comes before NW from the target", {"...", ".#.", "..."}, {0, 1}, {2, 1}, true,
         {{2, 1}, {1, 2}}},
        {"PASSABILITY is walkable", {",,,,"}, {0, 0}, {3, 0}, true, {{3, 0}, {2, 0}, {1, 0}}},
        {"a blocked start still walks out", {"#..."}, {0, 0}, {2, 0}, true, {{2, 0}, {1, 0}}},
        {"around a wall", {"..#..", "..#..", "....."}, {0, 0}, {4, 0}, true, {{4, 0}, {3, 1}, {2, 2}, {1, 1}}},
        {"behind a wall", {"..#..", "..#..", "..#.."}, {0, 0}, {4, 0}, false, {}},
        {"water is a wall", {"..~..", "..~..", "..~.."}, {0, 1}, {4, 1}, false, {}},
        {"start outside the grid", {"...."}, {-1, 0}, {2, 0}, false, {}},
        {"target outside the grid", {"...."}, {0, 0}, {4, 0}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTerrainEntity* w = MakeMap(c.map);
        SPathBuffer path;
        // A leftover entry shows that the search empties the buffer first, on failure too, where
        // the expected path is empty.
        path.Push(9, 9);
        EXPECT_EQ(w->net->FindPath(c.start, c.target, path), c.found);
        EXPECT_EQ(PathCells(path), c.path);
        // Both searches must agree on every row, the blocked target and the start equal to the
        // target included.
        EXPECT_EQ(w->net->IsReachable(c.start, c.target), c.found);
        w->Kill();
    }
}

// The wave read plainly, cell by cell with bounds tests: the grid's own wave
// (on column masks, or on its nodes for tall grids) must give the same paths.
struct PlainWave {
    // Held by reference, so cell types are read as they stand at each call, while the size is
    // copied once. The world must outlive this object and keep its size.
    const CTerrainEntity& w;
    int width, height;
    // Both are stored row by row, cell (x, y) at y * width + x. In code 0 is the start, 1 the
    // target, 2 visited, 3 blocked and 4 open; a distance of -1 means not reached.
    std::vector<int> code, distance;

    explicit PlainWave(const CTerrainEntity& world)
        : w(world), width(static_cast<int>(world.cells.width)), height(static_cast<int>(world.cells.height)) {}
    bool In(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // Outside the grid counts as a wall, which lets the area test below run over the edge without
    // bounds tests of its own.
    bool Passable(int x, int y) const {
        const int t = In(x, y) ? w.cells.At(x, y).type : IMPASSABILITY;
        return t == NONE || t == PASSABILITY;
    }
    // The dinosaur fills three by three cells around its centre, so the centre can never stand on
    // the grid's border. On a map 9 wide its x stays within 1 to 7.
    bool AreaPassable(int x, int y) const {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (!Passable(x + dx, y + dy)) return false;
        return true;
    }
    // The same order as the grid's ListNeighbours. It must stay equal to it, or paths of the same
    // length would differ where there is a tie.
    static constexpr int kX[8] = {-1, 1, 0, 0, 1, 1, -1, -1};
    static constexpr int kY[8] = {0, 0, -1, 1, -1, 1, 1, -1};

    // Whether the target was found; the distances stay for Path.
    bool Wave(int sx, int sy, int tx, int ty, bool dinosaur) {
        // Everything is reset, so one object serves any number of searches.
        code.assign(width * height, 0);
        distance.assign(width * height, -1);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                code[y * width + x] = (dinosaur ? AreaPassable(x, y) : Passable(x, y)) ? 4 : 3;
        // Written over the passability, so a search can leave a blocked start.
        code[sy * width + sx] = 0;
        distance[sy * width + sx] = 0;
        // Written after the start's mark, which matters when both are one cell: the cell then
        // counts as the target. The wave goes out to the west neighbour at distance 1 and comes
        // back at distance 2, so the path is the cell itself and that neighbour.
        code[ty * width + tx] = 1;
        // First in, first out: cells are taken by growing distance, so the target is first met
        // along a shortest way.
        std::deque<int> queue{sy * width + sx};
        bool found = false;
        // The flag ends this loop but not the inner one, so the remaining neighbours of the last
        // cell are still marked. They get the same distance as the target, and Path looks for
        // smaller ones, so the result does not change.
        while (!queue.empty() && !found) {
            const int c = queue.front();
            queue.pop_front();
            for (int k = 0; k < 8; ++k) {
                const int x = c % width + kX[k], y = c / width + kY[k];
                // Without this test x = -1 would index the last cell of the row above.
                if (!In(x, y)) continue;
                const int m = y * width + x;
                // The target is never queued, so the wave does not run on through it.
                if (code[m] == 1) {
                    distance[m] = distance[c] + 1;
                    found = true;
                } else if (code[m] == 4) {
                    distance[m] = distance[c] + 1;
                    // Marked when queued, not when taken out, so a cell enters the queue once and
                    // keeps its smallest distance.
                    code[m] = 2;
                    queue.push_back(m);
                }
            }
        }
        return found;
    }
    // Target first, without the start; the target's cell tested as it is now.
    Cells Path(int tx, int ty) const {
        Cells path;
        // Needs a Wave that returned true. With a target distance of 3 the path gets the target,
        // then a cell at 2, then one at 1; the loop stops there, so the start at 0 is left out.
        int t = distance[ty * width + tx], x = tx, y = ty;
        if (Passable(tx, ty)) path.emplace_back(x, y);
        for (; t > 1; --t) {
            // The first neighbour one step nearer wins. After a successful wave there is one, so k
            // stays below 8 and the table reads below stay in range.
            int k = 0;
            while (k < 8 && !(In(x + kX[k], y + kY[k]) && distance[(y + kY[k]) * width + x + kX[k]] == t - 1)) ++k;
            x += kX[k];
            y += kY[k];
            path.emplace_back(x, y);
        }
        return path;
    }
};

TEST_F(NetTest, WaveFindsThePlainWavesPathsOnRandomMaps) {
    // The heights sit on both sides of the points where the grid's search changes its ways: 64 and
    // 65 rows, 128 and 131.
    struct Case {
        const char* what;
        int columns, rows;
    } cases[] = {
        {"the island's size", 153, 102},
        {"one word of rows", 40, 64},
        {"a row into the second word", 30, 65},
        {"the most rows on column masks", 20, 128},
        {"taller grids search on the nodes", 12, 131},
        {"a single row", 50, 1},
    };
    // A fixed seed gives the same maps on every run, so a failing round can be repeated.
    std::mt19937 random(20261214);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTerrainEntity* w = MakeWorld(c.columns, c.rows);
        PlainWave plain(*w);
        for (int round = 0; round < 60; ++round) {
            // From open ground to a maze of walls and water.
            const unsigned blocked = round % 12 * 5;
            for (int y = 0; y < c.rows; ++y)
                for (int x = 0; x < c.columns; ++x)
                    w->cells.At(x, y).type = random() % 100 < blocked ? (random() % 2 ? IMPASSABILITY : DEEP_WATER)
                                                                      : (random() % 5 ? NONE : PASSABILITY);
            const int sx = random() % c.columns, sy = random() % c.rows;
            int tx = random() % c.columns, ty = random() % c.rows;
            // Six of the 60 rounds start on their own target, which random draws would seldom give
            // on the larger grids.
            if (round % 10 == 3) tx = sx, ty = sy;
            SCOPED_TRACE("round " + std::to_string(round));
            SPathBuffer path;
            const bool found = plain.Wave(sx, sy, tx, ty, false);
            EXPECT_EQ(w->net->FindPath(hgeVector(sx, sy), hgeVector(tx, ty), path), found);
            EXPECT_EQ(PathCells(path), found ? plain.Path(tx, ty) : Cells());
            EXPECT_EQ(w->net->IsReachable(hgeVector(sx, sy), hgeVector(tx, ty)), found);

            // The dinosaur's own area counts as open for its search.
            w->SetCellTypeAround(sx, sy, NONE);
            // The plain wave has no step that opens the area, so it runs while the cells are NONE.
            // They are set to DINO again before the grid's search, which has to open them itself.
            // The member searches come earlier because this overwrites the drawn types around the
            // start; the next round draws them all anew.
            const bool dinoFound = plain.Wave(sx, sy, tx, ty, true);
            w->SetCellTypeAround(sx, sy, DINO);
            EXPECT_EQ(w->net->FindDinoPath(hgeVector(sx, sy), hgeVector(tx, ty), path), dinoFound);
            // Path tests the target now, with the area marked DINO again. A target within the
            // dinosaur's own area is therefore expected to be left out of the path.
            EXPECT_EQ(PathCells(path), dinoFound ? plain.Path(tx, ty) : Cells());
        }
        w->Kill();
    }
}

TEST_F(NetTest, WaveLeavesItsMarksOnTheNodes) {
    CTerrainEntity* w = MakeMap({".....", ".#...", "....."});
    CNet& net = *w->net;
    SPathBuffer path;
    ASSERT_TRUE(net.FindPath({0, 0}, {3, 0}, path));
    EXPECT_EQ(net.GetNode(0, 0)->code, SNetNode::Start);
    EXPECT_EQ(net.GetNode(0, 0)->distance, 0);
    EXPECT_EQ(net.GetNode(3, 0)->code, SNetNode::Target);
    EXPECT_EQ(net.GetNode(3, 0)->distance, 3);
    EXPECT_EQ(net.GetNode(1, 1)->code, SNetNode::Blocked);
    EXPECT_EQ(net.GetNode(2, 1)->code, SNetNode::Visited);
    // Two steps: to (1, 0), then diagonally past the blocked cell to (2, 1).
    EXPECT_EQ(net.GetNode(2, 1)->distance, 2);

    // The reachability test leaves the start at -1, one below its neighbours.
    ASSERT_TRUE(net.IsReachable({0, 0}, {3, 0}));
    EXPECT_EQ(net.GetNode(0, 0)->distance, -1);
    // The same node would read 1 after FindPath, so distances left by the two searches must not be
    // mixed.
    EXPECT_EQ(net.GetNode(1, 0)->distance, 0);

    // Cells changed between searches count at once.
    w->cells.At(1, 0).type = IMPASSABILITY;
    // With (1, 1) already blocked, the second column is now closed from top to bottom, and no
    // diagonal step gets around it.
    w->cells.At(1, 2).type = IMPASSABILITY;
    EXPECT_FALSE(net.IsReachable({0, 0}, {3, 0}));
    EXPECT_FALSE(net.FindPath({0, 0}, {3, 0}, path));
    // The buffer still held the path of the first search, so a failed one must have emptied it.
    EXPECT_EQ(path.count, 0);

    int x = 4, y = 2;
    // No neighbour of (4, 2) has distance 7, so there is no step to take and the coordinates stay
    // as they were.
    EXPECT_FALSE(net.StepBack(x, y, 7));
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(4, 2));
}

TEST_F(NetTest, DinosaurCannotPassAOneCellGapAMemberCan) {
    const std::vector<std::string> map = {
        ".........",
        ".........",
        ".........",
        "####.####",
        ".........",
        ".........",
        ".........",
    };
    CTerrainEntity* w = MakeMap(map);
    // The dinosaur is centred at (4, 1), the start of its search, and its nine cells are marked as
    // its own.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) w->cells.At(4 + dx, 1 + dy).type = DINO;
    SPathBuffer path;
    // To pass the wall its centre would have to stand at (4, 3), but the cells on both sides, (3,
    // 3) and (5, 3), are blocked.
    EXPECT_FALSE(w->net->FindDinoPath({4, 1}, {4, 5}, path));
    EXPECT_EQ(path.count, 0);
    // Its own area was opened for the search and is marked again after it.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) EXPECT_EQ(w->cells.At(4 + dx, 1 + dy).type, DINO);

    // A member cannot walk on DINO cells, and (4, 2) lies on its way, so the area is cleared
    // before its search.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) w->cells.At(4 + dx, 1 + dy).type = NONE;
    EXPECT_TRUE(w->net->FindPath({4, 1}, {4, 5}, path));
    EXPECT_EQ(PathCells(path), (Cells{{4, 5}, {4, 4}, {4, 3}, {4, 2}}));

    // Three cells wide, the gap lets the dinosaur through its middle.
    w->cells.At(3, 3).type = NONE;
    w->cells.At(5, 3).type = NONE;
    EXPECT_TRUE(w->net->FindDinoPath({4, 1}, {4, 5}, path));
    EXPECT_EQ(PathCells(path), (Cells{{4, 5}, {4, 4}, {4, 3}, {4, 2}}));
}

TEST_F(NetTest, RouteLongerThanThePathBufferFailsCleanly) {
    // A corridor: the target 1000 steps away fits the buffer exactly, 1001 do not.
    CTerrainEntity* w = MakeWorld(1002, 1);
    SPathBuffer path;
    ASSERT_TRUE(w->net->FindPath({0, 0}, {1000, 0}, path));
    // The start is not listed, so 1000 steps make 1000 entries, from x = 1000 down to x = 1.
    EXPECT_EQ(path.count, SPathBuffer::Capacity);
    EXPECT_EQ(path.cells[0].x, 1000);
    EXPECT_EQ(path.cells[SPathBuffer::Capacity - 1].x, 1);

    // Cleared just before the failing search, so the single line counted below is its own. It must
    // name the target that was too far.
    hge_test::ClearLog();
    EXPECT_FALSE(w->net->FindPath({0, 0}, {1001, 0}, path));
    EXPECT_EQ(path.count, 0);
    ASSERT_EQ(hge_test::LogLines().size(), 1u);
    EXPECT_NE(hge_test::LogLines()[0].find("(1001, 0)"), std::string::npos);
    // A blocked target is left out of the path, so one more step fits.
    w->cells.At(1001, 0).type = IMPASSABILITY;
    EXPECT_TRUE(w->net->FindPath({0, 0}, {1001, 0}, path));
    EXPECT_EQ(path.count, SPathBuffer::Capacity);
    // The first entry is the cell before the target, so whoever follows such a path ends beside
    // the blocked cell.
    EXPECT_EQ(path.cells[0].x, 1000);
}

TEST_F(NetTest, FreeCellRingsRunTopRightBottomLeftAndEndOnAClosedWorld) {
    // Maps of five by five have their centre at (2, 2), so the first ring covers 1 to 3 both ways.
    // Most of them leave two cells open on one ring, and the expected one tells which side, or
    // which end of a side, comes first.
    struct Case {
        const char* what;
        std::vector<std::string> map;
        hgeVector centre;
        bool found;
        std::pair<int, int> cell;
    } cases[] = {
        {"top row from the left", {"#####", "#.#.#", "##.##", "#####", "#####"}, {2, 2}, true, {1, 1}},
        {"right column before the bottom row", {"#####", "#####", "##..#", "#..##", "#####"}, {2, 2}, true, {3, 2}},
        {"right column from the top", {"#####", "#####", "###.#", "###.#", "#####"}, {2, 2}, true, {3, 2}},
        {"bottom row before the left column", {"#####", "#####", "#.###", "#.###", "#####"}, {2, 2}, true, {1, 3}},
        {"left column last", {"#####", "#####", "#.###", "#####", "#####"}, {2, 2}, true, {1, 2}},
        {"second ring", {".####", "#####", "#####", "#####", "####."}, {2, 2}, true, {0, 0}},
        {"the centre is never tried", {"#####", "#####", "##.##", "#####", "#####"}, {2, 2}, false, {}},
        {"no passable cell, centre in a corner", {"###", "###"}, {0, 0}, false, {}},
        {"centre far outside the grid", {"....", "...."}, {50, 1}, true, {3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTerrainEntity* w = MakeMap(c.map);
        // A value no search would give, to show that a failed search leaves the cell alone.
        hgeVector cell(-7, -7);
        // For the centre at (50, 1) the rings first touch the four-column map at radius 47, where
        // 50 - 47 = 3. The left side is walked from the top, hence (3, 0) and not (3, 1). A closed
        // map must end the search, not widen the rings for ever.
        EXPECT_EQ(w->net->FindNearestFreeCell(c.centre, cell), c.found);
        if (c.found)
            EXPECT_EQ(std::make_pair(static_cast<int>(cell.x), static_cast<int>(cell.y)), c.cell);
        else
            EXPECT_EQ(std::make_pair(cell.x, cell.y), std::make_pair(-7.0f, -7.0f));
        w->Kill();
    }
}

TEST_F(NetTest, RandomPassableCellInACornerDrawsInsideTheGrid) {
    HGE* hge = engine->hge;
    CTerrainEntity* w = MakeWorld(20, 20);
    for (int seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        // On open ground the first draw wins: x, then y, each over 0..3.
        hge->Random_Seed(seed);
        // The expected cell is found by making the same draws from the same seed, x before y; the
        // seed is then set again for the search. The range is clamped before drawing: around
        // column 0 with radius 3 it is 0 to 3, not -3 to 3.
        const int x = hge->Random_Int(0, 3);
        const int y = hge->Random_Int(0, 3);
        hge->Random_Seed(seed);
        hgeVector cell;
        ASSERT_TRUE(w->net->FindRandomPassableCell({0.5f, 0.7f}, 3, cell));
        EXPECT_EQ(std::make_pair(cell.x, cell.y), std::make_pair(static_cast<float>(x), static_cast<float>(y)));
    }
    // Nothing open: 49 draws, then false with the cell untouched.
    for (STerrainCell& c : w->cells.cells) c.type = IMPASSABILITY;
    hgeVector cell(-1, -1);
    hge->Random_Seed(5);
    EXPECT_FALSE(w->net->FindRandomPassableCell({19, 19}, 2, cell));
    EXPECT_EQ(std::make_pair(cell.x, cell.y), std::make_pair(-1.0f, -1.0f));
    // One open cell in the far corner's clamped range is found among them.
    w->cells.At(19, 18).type = NONE;
    hge->Random_Seed(5);
    EXPECT_TRUE(w->net->FindRandomPassableCell({19, 19}, 2, cell));
    EXPECT_EQ(std::make_pair(cell.x, cell.y), std::make_pair(19.0f, 18.0f));
}

TEST_F(NetTest, NearestObjectCellTakesTheFirstInColumnOrderOnATie) {
    // A rock: the anchor 'X', its gather cell to the right.
    Describe(56, STONE, {"X", "G"});
    CTerrainEntity* w = MakeWorld(12, 5);
    // Both rocks are three columns from the point at (5, 2). The right one is created first, so
    // the expected left one shows that the order of creation does not settle the tie.
    ASSERT_NE(w->CreateObject(56, hgeVector(8, 2), false), nullptr);
    ASSERT_NE(w->CreateObject(56, hgeVector(2, 2), false), nullptr);
    // The type alone, with no object anchored there, does not count.
    w->cells.At(5, 3).type = STONE;
    const std::vector<int> types = {PALM_1_EMPTY, STONE};
    const std::vector<hgeVector> offsets = {hgeVector(1, 0)};
    hgeVector cell(-1, -1);
    ASSERT_TRUE(w->net->FindNearestObjectCell(hgeVector(5, 2), types, offsets, cell));
    EXPECT_EQ(cell, hgeVector(2, 2));
    // No passable cell at gather + offset: that rock is passed over.
    w->cells.At(4, 2).type = IMPASSABILITY;
    ASSERT_TRUE(w->net->FindNearestObjectCell(hgeVector(5, 2), types, offsets, cell));
    EXPECT_EQ(cell, hgeVector(8, 2));
    cell = hgeVector(-1, -1);
    EXPECT_FALSE(w->net->FindNearestObjectCell(hgeVector(5, 2), {PALM_1_EMPTY}, offsets, cell));
    EXPECT_EQ(cell, hgeVector(-1, -1));
}

TEST_F(NetTest, ApproachCellFromAPointTakesTheNearestOffsetFirstOnATie) {
    Describe(56, STONE, {"X", "G"});
    CTerrainEntity* w = MakeWorld(12, 8);
    ASSERT_NE(w->CreateObject(56, hgeVector(2, 2), false), nullptr);
    // The gather cell is (3, 2), so the candidates are (3, 1) and (3, 3). From (3, 6) they are 5
    // and 3 steps away and the second wins; from (0, 2) both are 4 away and the first stays.
    const std::vector<hgeVector> offsets = {hgeVector(0, -1), hgeVector(0, 1)};
    struct Case {
        const char* what;
        hgeVector target, point;
        bool found;
        hgeVector cell;
    } cases[] = {
        {"the nearer candidate", {2, 2}, {3, 6}, true, {3, 3}},
        {"a tie keeps the earlier offset", {2, 2}, {0, 2}, true, {3, 1}},
        {"no object at the target", {5, 5}, {0, 2}, false, {}},
        {"target outside the grid", {-1, 2}, {0, 2}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SCommand order;
        order.target = c.target;
        EXPECT_EQ(w->net->ChooseApproachCellFrom(c.point, offsets, order), c.found);
        if (c.found) {
            EXPECT_EQ(order.cell, c.cell);
            // The order gets two cells: cell is the chosen place beside the gather cell, approach
            // the gather cell itself.
            EXPECT_EQ(order.approach, hgeVector(3, 2));
        } else {
            // A failed choice leaves the order as it was made. Since (0, 0) is also a real cell,
            // the return value has to be asked.
            EXPECT_EQ(order.cell, hgeVector(0, 0));
            EXPECT_EQ(order.approach, hgeVector(-1, -1));
        }
    }
    // Both candidates blocked: nothing is chosen.
    w->cells.At(3, 1).type = IMPASSABILITY;
    // Water blocks a candidate just as a wall does.
    w->cells.At(3, 3).type = DEEP_WATER;
    SCommand order;
    order.target = hgeVector(2, 2);
    EXPECT_FALSE(w->net->ChooseApproachCellFrom(hgeVector(0, 2), offsets, order));
}

TEST_F(NetTest, OnlyFreeSwingsQualifyAndANestQualifiesWithoutGold) {
    Describe(49, SWING, {"X"});
    Describe(89, PTERODACTYL_NEST, {"X"});
    CTerrainEntity* w = MakeWorld(10, 10);
    auto* swing = dynamic_cast<CSwingEntity*>(w->CreateObject(49, hgeVector(2, 2), false));
    ASSERT_NE(swing, nullptr);
    auto* nest = dynamic_cast<CNestPterodactlyEntity*>(w->CreateObject(89, hgeVector(5, 5), false));
    ASSERT_NE(nest, nullptr);
    hgeVector cell(-1, -1);
    // The choice is random, but with one swing in the world it can have one result.
    EXPECT_TRUE(w->net->FindRandomSwing(cell));
    EXPECT_EQ(cell, hgeVector(2, 2));
    ASSERT_NE(w->AddHuman(hgeVector(4, 4), 7, 5, false, SAppearance(), "Kid", -1), nullptr);
    // The swing is taken by the member's id, so a member with id 7 is added first.
    ASSERT_TRUE(swing->StartSwinging(7));
    cell = hgeVector(-1, -1);
    EXPECT_FALSE(w->net->FindRandomSwing(cell)) << "a busy swing does not";
    EXPECT_EQ(cell, hgeVector(-1, -1));
    EXPECT_TRUE(w->net->FindNearestPterodactylNest(hgeVector(5, 4), cell));
    EXPECT_EQ(cell, hgeVector(5, 5));
    // The nest was found as created; once PutGold has been called on it, the search passes it
    // over.
    nest->PutGold(false);
    EXPECT_FALSE(w->net->FindNearestPterodactylNest(hgeVector(5, 4), cell));
}

TEST_F(NetTest, DrawsTheOutlineInsetByOnePixel) {
    CTerrainEntity* w = MakeWorld(2, 2);
    // Earlier draws are dropped, so the lines gathered below come from this one call.
    hge_test::ClearDraws();
    w->net->DrawRectOutline(10, 20, 30, 40, 0xFF00FF00);
    std::vector<std::vector<float>> lines;
    for (const auto& d : hge_test::Draws()) {
        if (d.kind != hge_test::DrawRecord::Line) continue;
        EXPECT_EQ(d.color, 0xFF00FF00u);
        lines.push_back({d.x1, d.y1, d.x2, d.y2});
    }
    // The arguments are left, top, width and height. Left and top move in by one to 11 and 21;
    // right is 10 + 30 - 1 = 39 and bottom 20 + 40 - 1 = 59. The four lines run clockwise from the
    // top left corner, each starting where the last one ended.
    EXPECT_EQ(lines, (std::vector<std::vector<float>>{
                         {11, 21, 39, 21}, {39, 21, 39, 59}, {39, 59, 11, 59}, {11, 59, 11, 21}}));
}

}  // namespace
}  // namespace world_test
