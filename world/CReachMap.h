#pragma once

#include "framework/hge/hgeVector.h"

#include <vector>

namespace OrbinFramework {

class CTerrainEntity;

// Every cell a walker could start from and still reach one target cell, from
// a single flood out of the target. Walking between open cells goes both
// ways, so the flood answers CNet::IsReachable (cell, target) for every cell
// at once: a stone's relocation tests up to 21 candidates against the
// shaman's cell, and 21 separate searches cost about as many floods.
// A value kept by its user; it reads the world's cells only in Build.
class CReachMap {
public:
    // Floods from the target over the world's cells as they are now. False,
    // and every answer false, when the target is off the grid.
    bool Build(const CTerrainEntity& world, const hgeVector& target);
    // CNet::IsReachable (from, target) on the cells of the last Build.
    bool Reaches(const hgeVector& from) const;

private:
    int Index(int x, int y) const { return (y + 1) * stride + x + 1; }

    int width = 0;
    int height = 0;
    // Padded by a ring of never-flooded cells, so neighbours need no bounds test.
    int stride = 0;
    int target = -1;
    // 1 for open cells the flood reached from the target.
    std::vector<unsigned char> flooded;
    std::vector<unsigned char> open;
    std::vector<int> queue;
};

}  // namespace OrbinFramework
