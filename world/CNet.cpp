#include "world/CNet.h"

#include "app/ObjectType.h"
#include "app/SPathBuffer.h"
#include "world/CTerrainEntity.h"
#include "world/STerrainCell.h"

#include <cmath>

namespace OrbinFramework {

namespace {

// Neighbour order of the wave and the back-walk: W, E, N, S, NE, SE, SW, NW.
constexpr int kNetStepX[8] = {-1, 1, 0, 0, 1, 1, -1, -1};
constexpr int kNetStepY[8] = {0, 0, -1, 1, -1, 1, 1, -1};

}  // namespace

CNet::CNet(CTerrainEntity* terrain) : world(terrain) {
    SetLayer(15);
    x = 0.0f;
    y = 0.0f;
    OnPositionChanged();
    updatable = false;
}

CNet::~CNet() = default;

void CNet::Render() {}

bool CNet::CellOf(const hgeVector& p, int& cx, int& cy) {
    // Far beyond any grid (or not a number): no cell, rather than an
    // undefined conversion.
    const float limit = 1.0e9f;
    if (!(std::fabs(p.x) < limit && std::fabs(p.y) < limit)) return false;
    cx = static_cast<int>(p.x);
    cy = static_cast<int>(p.y);
    return true;
}

void CNet::Rebuild() {
    width = world ? static_cast<int>(world->cells.width) : 0;
    height = world ? static_cast<int>(world->cells.height) : 0;
    stride = width + 2;
    const size_t padded = static_cast<size_t>(width + 2) * static_cast<size_t>(height + 2);
    nodes.assign(padded, SNetNode());
    for (int row = -1; row <= height; ++row) {
        for (int col = -1; col <= width; ++col) {
            SNetNode& n = nodes[Index(col, row)];
            n.x = col;
            n.y = row;
            // The ring outside the grid stays blocked for good.
            if (!InGrid(col, row)) n.code = SNetNode::Blocked;
        }
    }
    for (int k = 0; k < 8; ++k) neighbourSteps[k] = kNetStepX[k] + kNetStepY[k] * stride;
    queue.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    walkable.assign(padded, 0);
    columns.Resize(width, height);
    onColumns = columns.Fits();
    lastSearch = LastSearch();
    nodesShowLastSearch = true;
}

SNetNode* CNet::GetNode(int nx, int ny) {
    if (!InGrid(nx, ny) || nodes.empty()) return nullptr;
    ShowLastSearchOnNodes();
    return &nodes[Index(nx, ny)];
}

void CNet::ListNeighbours(int nx, int ny, std::vector<SNetNode*>& out) {
    ShowLastSearchOnNodes();
    out.clear();
    for (int k = 0; k < 8; ++k) {
        SNetNode* n = GetNode(nx + kNetStepX[k], ny + kNetStepY[k]);
        if (n) out.push_back(n);
    }
}

bool CNet::StepBack(int& nx, int& ny, int d) {
    ShowLastSearchOnNodes();
    for (int k = 0; k < 8; ++k) {
        const SNetNode* n = GetNode(nx + kNetStepX[k], ny + kNetStepY[k]);
        if (n && n->distance == d) {
            nx += kNetStepX[k];
            ny += kNetStepY[k];
            return true;
        }
    }
    return false;
}

void CNet::GetNeighbourOffsets(std::vector<hgeVector>& out) {
    out.clear();
    static const float kOffsets[8][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (const auto& o : kOffsets) out.emplace_back(o[0], o[1]);
}

void CNet::ListArea3x3(int cx, int cy, std::vector<Cell>& out) {
    out.clear();
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) out.push_back(Cell{cx + dx, cy + dy});
}

int CNet::ManhattanDistance(const hgeVector& a, const hgeVector& b) {
    return static_cast<int>(std::fabs(a.x - b.x) + std::fabs(a.y - b.y));
}

bool CNet::Ready() {
    if (!world) return false;
    // The world rebuilds the grid when it changes size; a grid out of step
    // with the cells would read past them.
    if (static_cast<int>(world->cells.width) != width || static_cast<int>(world->cells.height) != height ||
        nodes.empty())
        Rebuild();
    return width > 0 && height > 0;
}

// Every node re-marked from the world's cells, read straight from the grid.
void CNet::MarkForWalker() {
    const STerrainCell* cells = world->cells.cells.data();
    const int columns = width;
    const int rows = height;
    for (int row = 0; row < rows; ++row) {
        const STerrainCell* src = cells + static_cast<size_t>(row) * columns;
        SNetNode* dst = &nodes[Index(0, row)];
        for (int col = 0; col < columns; ++col) {
            dst[col].code = IsWalkableType(src[col].type) ? SNetNode::Open : SNetNode::Blocked;
            dst[col].distance = -1;
        }
    }
}

// The dinosaur's own 3 x 3 does not block itself.
void CNet::MarkForDinosaur(int startX, int startY) {
    const STerrainCell* cells = world->cells.cells.data();
    for (int row = 0; row < height; ++row) {
        const STerrainCell* src = cells + static_cast<size_t>(row) * width;
        unsigned char* dst = &walkable[Index(0, row)];
        for (int col = 0; col < width; ++col) dst[col] = IsWalkableType(src[col].type) ? 1 : 0;
    }
    // The dinosaur's own marks count as free, read only: writing NONE and
    // DINO back over its area would open barrier cells closed on part of it.
    for (int row = startY - 1; row <= startY + 1; ++row)
        for (int col = startX - 1; col <= startX + 1; ++col)
            if (InGrid(col, row) && cells[static_cast<size_t>(row) * width + col].type == DINO)
                walkable[Index(col, row)] = 1;
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            const int i = Index(col, row);
            bool area = walkable[i] != 0;
            for (int k = 0; k < 8 && area; ++k) area = walkable[i + neighbourSteps[k]] != 0;
            nodes[i].code = area ? SNetNode::Open : SNetNode::Blocked;
            nodes[i].distance = -1;
        }
    }
}

bool CNet::RunWave(int startX, int startY, int targetX, int targetY, bool startAtZero) {
    SNetNode* n = nodes.data();
    const int start = Index(startX, startY);
    const int target = Index(targetX, targetY);
    n[start].code = SNetNode::Start;
    if (startAtZero) n[start].distance = 0;
    // Start and target on one cell leave it a target, found again from a
    // neighbour at distance 2.
    n[target].code = SNetNode::Target;

    // Local copies: the node stores could otherwise alias them and force reloads.
    int steps[8];
    for (int k = 0; k < 8; ++k) steps[k] = neighbourSteps[k];
    int* q = queue.data();
    int head = 0;
    int tail = 0;
    q[tail++] = start;
    while (head < tail) {
        const int current = q[head++];
        const int next = n[current].distance + 1;
        bool found = false;
        // Unrolled, the eight tests run about a fifth faster.
#pragma GCC unroll 8
        for (int k = 0; k < 8; ++k) {
            const int m = current + steps[k];
            const int32_t code = n[m].code;
            if (code == SNetNode::Open) {
                n[m].distance = next;
                n[m].code = SNetNode::Visited;
                q[tail++] = m;
            } else if (code == SNetNode::Target) {
                n[m].distance = next;
                found = true;
            }
        }
        if (found) return true;
    }
    return false;
}

int CNet::Search(int sx, int sy, int tx, int ty, bool dinosaur, bool startAtZero) {
    ++pathSearches;
    lastSearch.valid = true;
    lastSearch.dinosaur = dinosaur;
    lastSearch.startAtZero = startAtZero;
    lastSearch.startX = sx;
    lastSearch.startY = sy;
    lastSearch.targetX = tx;
    lastSearch.targetY = ty;
    if (onColumns) {
        nodesShowLastSearch = false;
        if (dinosaur) {
            // Only the dinosaur's own DINO marks are opened for the marking and
            // put back, so a barrier closed over part of its area stays closed.
            STerrainCell* cells = world->cells.cells.data();
            int own[9];
            int ownCount = 0;
            for (int row = sy - 1; row <= sy + 1; ++row)
                for (int col = sx - 1; col <= sx + 1; ++col) {
                    const int i = row * width + col;
                    if (!InGrid(col, row) || cells[i].type != DINO) continue;
                    cells[i].type = NONE;
                    own[ownCount++] = i;
                }
            columns.MarkForDinosaur(cells);
            for (int k = 0; k < ownCount; ++k) cells[own[k]].type = DINO;
        } else {
            columns.MarkForWalker(world->cells.cells.data());
        }
        return columns.Run(sx, sy, tx, ty);
    }
    nodesShowLastSearch = true;
    if (dinosaur)
        MarkForDinosaur(sx, sy);
    else
        MarkForWalker();
    return RunWave(sx, sy, tx, ty, startAtZero) ? nodes[Index(tx, ty)].distance : -1;
}

void CNet::ShowLastSearchOnNodes() {
    if (nodesShowLastSearch || !Ready()) return;
    nodesShowLastSearch = true;
    if (!lastSearch.valid) return;
    const LastSearch s = lastSearch;
    if (s.dinosaur)
        MarkForDinosaur(s.startX, s.startY);
    else
        MarkForWalker();
    RunWave(s.startX, s.startY, s.targetX, s.targetY, s.startAtZero);
}

bool CNet::StepBackOnWave(int& nx, int& ny, int d) {
    if (!onColumns) return StepBack(nx, ny, d);
    for (int k = 0; k < 8; ++k) {
        const int px = nx + kNetStepX[k];
        const int py = ny + kNetStepY[k];
        if (InGrid(px, py) && columns.ReachedAt(px, py, d)) {
            nx = px;
            ny = py;
            return true;
        }
    }
    return false;
}

bool CNet::WritePath(int targetX, int targetY, int distance, SPathBuffer& path) {
    int t = distance;
    // A blocked target is reached by the wave but not walked onto.
    const bool withTarget = world->IsCellPassable(targetX, targetY);
    const int cellsNeeded = withTarget ? t : t - 1;
    if (cellsNeeded > SPathBuffer::Capacity) {
        // A cut route would make the walker jump; refuse it like an unreachable target.
        HGE* hge = hgeCreate(HGE_VERSION);
        hge->System_Log("-WARNING: Path to cell (%d, %d) needs %d cells, more than the %d a path holds; not walked.",
                        targetX, targetY, cellsNeeded, SPathBuffer::Capacity);
        hge->Release();
        return false;
    }
    int cx = targetX;
    int cy = targetY;
    if (withTarget) path.Push(cx, cy);
    while (t > 1) {
        if (!StepBackOnWave(cx, cy, t - 1)) {
            path.count = 0;
            return false;
        }
        --t;
        path.Push(cx, cy);
    }
    return true;
}

bool CNet::PathSearch(const hgeVector& start, const hgeVector& target, SPathBuffer& path, bool dinosaur) {
    path.count = 0;
    int sx, sy, tx, ty;
    if (!CellOf(start, sx, sy) || !CellOf(target, tx, ty) || !Ready()) return false;
    if (!InGrid(sx, sy) || !InGrid(tx, ty)) return false;
    const int distance = Search(sx, sy, tx, ty, dinosaur, true);
    if (distance < 0) return false;
    return WritePath(tx, ty, distance, path);
}

bool CNet::FindPath(const hgeVector& start, const hgeVector& target, SPathBuffer& path) {
    return PathSearch(start, target, path, false);
}

bool CNet::FindDinoPath(const hgeVector& start, const hgeVector& target, SPathBuffer& path) {
    ++dinoPathSearches;
    return PathSearch(start, target, path, true);
}

bool CNet::IsReachable(const hgeVector& start, const hgeVector& target) {
    int sx, sy, tx, ty;
    if (!CellOf(start, sx, sy) || !CellOf(target, tx, ty) || !Ready()) return false;
    if (!InGrid(sx, sy) || !InGrid(tx, ty)) return false;
    // The start keeps distance -1 on the nodes: only the answer counts here.
    return Search(sx, sy, tx, ty, false, false) >= 0;
}

void CNet::DrawRectOutline(float rx, float ry, float w, float h, DWORD colour) {
    HGE* hge = hgeCreate(HGE_VERSION);
    hge->Gfx_RenderLine(rx + 1, ry + 1, rx + w - 1, ry + 1, colour, 0.5f);
    hge->Gfx_RenderLine(rx + w - 1, ry + 1, rx + w - 1, ry + h - 1, colour, 0.5f);
    hge->Gfx_RenderLine(rx + w - 1, ry + h - 1, rx + 1, ry + h - 1, colour, 0.5f);
    hge->Gfx_RenderLine(rx + 1, ry + h - 1, rx + 1, ry + 1, colour, 0.5f);
    hge->Release();
}

}  // namespace OrbinFramework
