#include "world/CReachMap.h"

#include "app/ObjectType.h"
#include "world/CTerrainEntity.h"
#include "world/STerrainCell.h"

#include <cmath>

namespace OrbinFramework {

namespace {

// As the net converts points: truncated, and nothing for points no grid holds.
bool CellOf(const hgeVector& p, int& cx, int& cy) {
    const float limit = 1.0e9f;
    if (!(std::fabs(p.x) < limit && std::fabs(p.y) < limit)) return false;
    cx = static_cast<int>(p.x);
    cy = static_cast<int>(p.y);
    return true;
}

}  // namespace

bool CReachMap::Build(const CTerrainEntity& world, const hgeVector& at) {
    width = world.GetColumns();
    height = world.GetRows();
    target = -1;
    if (width <= 0 || height <= 0) {
        width = height = 0;
        return false;
    }
    stride = width + 2;
    const size_t size = static_cast<size_t>(stride) * static_cast<size_t>(height + 2);
    flooded.assign(size, 0);
    open.assign(size, 0);
    queue.resize(size);
    int tx, ty;
    if (!CellOf(at, tx, ty) || tx < 0 || ty < 0 || tx >= width || ty >= height) return false;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) open[Index(x, y)] = IsWalkableType(world.GetCellType(x, y)) ? 1 : 0;
    target = Index(tx, ty);
    // The target's own cell is where the walk ends, never a cell it passes.
    open[target] = 0;
    const int steps[8] = {-1, 1, -stride, stride, 1 - stride, 1 + stride, stride - 1, -stride - 1};
    int head = 0, tail = 0;
    queue[tail++] = target;
    while (head < tail) {
        const int current = queue[head++];
        for (int step : steps) {
            const int m = current + step;
            if (!open[m] || flooded[m]) continue;
            flooded[m] = 1;
            queue[tail++] = m;
        }
    }
    return true;
}

bool CReachMap::Reaches(const hgeVector& from) const {
    int x, y;
    if (target < 0 || !CellOf(from, x, y) || x < 0 || y < 0 || x >= width || y >= height) return false;
    // The first step goes to a flooded open cell or straight onto the target;
    // a start on the target itself must step off and come back.
    const int i = Index(x, y);
    const int steps[8] = {-1, 1, -stride, stride, 1 - stride, 1 + stride, stride - 1, -stride - 1};
    for (int step : steps)
        if (flooded[i + step] || i + step == target) return true;
    return false;
}

}  // namespace OrbinFramework
