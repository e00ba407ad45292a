#pragma once

#include "framework/entity/CEntity.h"
#include "framework/hge/hgeVector.h"
#include "platform/hge/hge.h"
#include "world/CColumnWave.h"
#include "world/SNetNode.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace OrbinFramework {

class CHumanEntity;
class CObject;
class CTerrainEntity;
struct SCommand;
struct SPathBuffer;

// The island's navigation grid: one node per world cell, the breadth-first
// wave that plans the walks of tribe members and dinosaurs, and the searches
// that pick the cell a creature should go to. The world creates it, attaches
// it and keeps it for its whole life; the entity manager deletes it with the
// world. Nodes carry no state between searches: every search marks them anew
// from the world's cells, so cell changes need no notification.
// Grids up to 128 rows search on column bitmasks; the nodes then show the
// last search's marks only when asked for (GetNode, ListNeighbours,
// StepBack), which runs it again on them from the world's cells of that
// moment. Taller grids search on the nodes themselves.
// Fields are public because the world and the editor read the size directly.
class CNet : public CEntity {
public:
    struct Cell {
        int x = 0;
        int y = 0;
    };

    explicit CNet(CTerrainEntity* world);
    ~CNet() override;

    // The grid is never drawn in the game.
    void Render() override;

    CTerrainEntity* GetTerrain() const { return world; }

    // Size from the world's cell grid; every node open with no distance.
    void Rebuild();
    // The node of an in-grid cell, else null, with the last search's marks.
    // Valid until the next Rebuild; a later search does not update it.
    SNetNode* GetNode(int x, int y);

    // In-grid neighbours in the order W, E, N, S, NE, SE, SW, NW.
    void ListNeighbours(int x, int y, std::vector<SNetNode*>& out);
    // Moves (x, y) to the first neighbour in that order whose distance is d.
    bool StepBack(int& x, int& y, int d);
    static void GetNeighbourOffsets(std::vector<hgeVector>& out);
    // The 3 x 3 area row by row; no bounds test.
    static void ListArea3x3(int x, int y, std::vector<Cell>& out);
    // (int)(|dx| + |dy|), summed in floats.
    static int ManhattanDistance(const hgeVector& a, const hgeVector& b);

    // Paths are written target first and never hold the start. A failed
    // search leaves the buffer empty.
    bool FindPath(const hgeVector& start, const hgeVector& target, SPathBuffer& path);
    // A dinosaur needs its whole 3 x 3 area free on every cell of the way.
    bool FindDinoPath(const hgeVector& start, const hgeVector& target, SPathBuffer& path);
    bool IsReachable(const hgeVector& start, const hgeVector& target);

    // Cell searches: true with the result in the last argument, or false
    // with it untouched.
    bool FindNearestEmptyHut(CHumanEntity* human, hgeVector& cell);
    bool FindRandomSwing(hgeVector& cell);
    bool FindNearestCellOfType(CHumanEntity* human, int type, hgeVector& cell);
    bool FindNearestCellOfTypes(CHumanEntity* human, const std::vector<int>& types, hgeVector& cell);
    bool FindFishingSpot(CHumanEntity* human, const hgeVector& reference, SCommand& order);
    bool FindGardenCell(CHumanEntity* human, const std::vector<hgeVector>& offsets, SCommand& order);
    bool FindNearestFreeCell(const hgeVector& centre, hgeVector& cell);
    bool FindRandomPassableCell(const hgeVector& centre, unsigned radius, hgeVector& cell);
    bool FindNearestObjectCell(const hgeVector& point, const std::vector<int>& types,
                               const std::vector<hgeVector>& offsets, hgeVector& cell);
    bool ChooseApproachCell(CHumanEntity* human, SCommand& order);
    bool ChooseNearestApproachCell(CHumanEntity* human, SCommand& order);
    bool ChooseApproachCellFrom(const hgeVector& point, const std::vector<hgeVector>& offsets, SCommand& order);
    bool FindCellNearHuman(CHumanEntity* human, CHumanEntity* other, hgeVector& cell);
    bool FindNearestPterodactylNest(const hgeVector& point, hgeVector& cell);

    // Four lines inset by one pixel; the island map's view rectangle.
    void DrawRectOutline(float x, float y, float w, float h, DWORD colour);

    int width = 0;
    int height = 0;
    // Dinosaur path searches since the grid was made: the wildlife benchmark
    // reports their rate.
    long long dinoPathSearches = 0;
    // Running counts for the needs benchmark: scans of the cell grid (the
    // searches by cell type and for a free cell) and every wave search.
    long gridScans = 0;
    long pathSearches = 0;
    // Not owned: the world owns the grid.
    CTerrainEntity* world = nullptr;

private:
    // Truncated toward zero; false for points no grid could hold.
    static bool CellOf(const hgeVector& p, int& x, int& y);
    int Index(int x, int y) const { return (y + 1) * stride + x + 1; }
    bool InGrid(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // False when the world's grid size is not the one the nodes were built for.
    bool Ready();
    void MarkForWalker();
    void MarkForDinosaur(int startX, int startY);
    bool RunWave(int startX, int startY, int targetX, int targetY, bool startAtZero);
    // The wave on the nodes or on the columns; the target's distance or -1.
    int Search(int startX, int startY, int targetX, int targetY, bool dinosaur, bool startAtZero);
    // Moves (x, y) to its first neighbour in wave order reached at distance d.
    bool StepBackOnWave(int& x, int& y, int d);
    bool WritePath(int targetX, int targetY, int distance, SPathBuffer& path);
    bool PathSearch(const hgeVector& start, const hgeVector& target, SPathBuffer& path, bool dinosaur);
    // Runs the last search again on the nodes when they do not show it.
    void ShowLastSearchOnNodes();
    bool NearestCellOfTypes(CHumanEntity* human, const int* types, size_t typeCount, hgeVector& cell);
    // The three approach choices: distance from the member, or from the point
    // when there is none; the claimed and the unreachable cells skipped on request.
    bool ChooseCellAround(const hgeVector* from, CHumanEntity* human, const hgeVector* offsets, int offsetCount,
                          bool skipTaken, bool testReach, SCommand& order);

    // (width + 2) x (height + 2) nodes row by row: a ring of blocked nodes
    // around the grid lets the wave skip bounds tests.
    std::vector<SNetNode> nodes;
    int stride = 0;
    CColumnWave columns;
    bool onColumns = false;
    // What the nodes are to show when asked.
    struct LastSearch {
        bool valid = false;
        bool dinosaur = false;
        bool startAtZero = false;
        int startX = 0, startY = 0, targetX = 0, targetY = 0;
    } lastSearch;
    bool nodesShowLastSearch = true;
    // Index steps to the eight neighbours, in the order W, E, N, S, NE, SE, SW, NW.
    int neighbourSteps[8] = {};
    // Preallocated: every node enters the queue at most once per search.
    std::vector<int> queue;
    // Walkable cells for the dinosaur marking, padded like the nodes.
    std::vector<unsigned char> walkable;
    // Fishing spots by distance (distance, list index).
    std::vector<std::pair<int, int>> spotOrder;
    std::vector<CObject*> swings;
};

}  // namespace OrbinFramework
