#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace OrbinFramework {

struct STerrainCell;

// The navigation grid's breadth-first wave on bitmasks: each grid column is
// one 128-bit mask (rows 0..127), so a wave step handles a whole column of
// cells with a few word operations instead of eight tests per cell. It keeps
// of each reached cell only its distance modulo 4, which is all the back-walk
// needs: neighbouring reached cells differ by at most one step.
// Owned by CNet, which uses it for grids of up to MaxRows rows.
class CColumnWave {
public:
    static constexpr int MaxRows = 128;

    // Buffers for a grid of this size; nothing is allocated by a search.
    void Resize(int width, int height);
    bool Fits() const { return height > 0 && height <= MaxRows && width > 0; }

    // Cells read row by row from the world's grid (width x height): a walker
    // passes open ground and PASSABILITY; a dinosaur needs the cell and its
    // eight neighbours passable, nothing outside the grid counting as passable.
    void MarkForWalker(const STerrainCell* cells);
    void MarkForDinosaur(const STerrainCell* cells);

    // The wave from start to target over the marked cells; start and target
    // in the grid. The target's distance, or -1 when the wave dies out first.
    // The target is reached from any neighbour, passable or not; the start
    // spreads even when blocked.
    int Run(int startX, int startY, int targetX, int targetY);

    // After a Run that found its target at distance t, for 1 <= d < t: the
    // cell was reached at distance d. In-grid cells only.
    bool ReachedAt(int x, int y, int d) const;

private:
    // Value-initialised (Column()) it is empty.
    struct Column {
        uint64_t low;
        uint64_t high;
    };
    // Padded by two columns on each side, so a step reads its neighbours
    // without tests.
    static int Slot(int x) { return x + 2; }
    static bool Bit(const Column& c, int y) { return ((y < 64 ? c.low >> y : c.high >> (y - 64)) & 1u) != 0; }
    static void Set(Column& c, int y) { (y < 64 ? c.low : c.high) |= uint64_t{1} << (y & 63); }
    static void Clear(Column& c, int y) { (y < 64 ? c.low : c.high) &= ~(uint64_t{1} << (y & 63)); }
    int RowWords() const { return (std::max(width, 0) + 63) / 64; }
    template <int Phase>
    int Step(const int* active, int activeCount, int* next);

    int width = 0;
    int height = 0;
    // Cells the wave may still enter; what was open before the run.
    std::vector<Column> open;
    std::vector<Column> openBefore;
    // Frontier of the current step and of the next.
    std::vector<Column> front;
    std::vector<Column> back;
    // Bits 0 and 1 of each reached cell's distance.
    std::vector<Column> distanceLow;
    std::vector<Column> distanceHigh;
    // Columns holding frontier cells, ascending: current, next, previous.
    std::vector<int> active;
    std::vector<int> nextActive;
    std::vector<int> oldActive;
    int targetX = 0;
    int targetY = 0;
    // Marking's scratch: the cells' walkable bits row by row, 128 rows.
    std::vector<uint64_t> rowBits;
};

}  // namespace OrbinFramework
