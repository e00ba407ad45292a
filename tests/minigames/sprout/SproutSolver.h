// A player's view of a sprout grid: which piece classes stand where, and a
// way from the seed to the flower entered from above or below, found by a
// breadth-first search over (cell, side of entry). It sees only what the
// player sees: shapes, stones, the seed and the end cell.
#pragma once

#include "minigames/sprout/CMiniGame_1_Screen.h"
#include "minigames/sprout/CPieceEntity.h"

#include <map>
#include <queue>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace sprout_test {

using OrbinFramework::CMiniGame_1_Screen;
using OrbinFramework::CPieceEntity;

struct SStep {
    int x, y;
    int entry, exit;
};

inline int Opposite(int side) {
    switch (side) {
        case CPieceEntity::SIDE_NORTH: return CPieceEntity::SIDE_SOUTH;
        case CPieceEntity::SIDE_SOUTH: return CPieceEntity::SIDE_NORTH;
        case CPieceEntity::SIDE_EAST: return CPieceEntity::SIDE_WEST;
        default: return CPieceEntity::SIDE_EAST;
    }
}

inline std::pair<int, int> Step(int x, int y, int side) {
    switch (side) {
        case CPieceEntity::SIDE_NORTH: return {x, y - 1};
        case CPieceEntity::SIDE_SOUTH: return {x, y + 1};
        case CPieceEntity::SIDE_EAST: return {x + 1, y};
        default: return {x - 1, y};
    }
}

// The path pieces in order, each with the sides it must show; empty when
// there is no way (the end cell is not in the list).
inline std::vector<SStep> FindSproutPath(const CMiniGame_1_Screen& screen) {
    const int w = static_cast<int>(screen.grid.size());
    const int h = w ? static_cast<int>(screen.grid[0].size()) : 0;
    auto at = [&](int x, int y) -> const CPieceEntity* {
        return x >= 0 && y >= 0 && x < w && y < h ? screen.grid[x][y] : nullptr;
    };
    int sx = -1, sy = -1;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            if (screen.grid[x][y] == screen.current) sx = x, sy = y;
    if (sx < 0) return {};
    using Node = std::pair<std::pair<int, int>, int>;  // cell, entry side
    std::map<std::pair<int, int>, std::pair<Node, int>> from;  // cell -> (previous node, exit there)
    std::queue<Node> open;
    std::set<std::pair<int, int>> seen{{sx, sy}};
    const std::pair<int, int> first = Step(sx, sy, CPieceEntity::SIDE_NORTH);
    open.push({first, CPieceEntity::SIDE_SOUTH});
    seen.insert(first);
    from[first] = {{{sx, sy}, 0}, 0};
    while (!open.empty()) {
        const Node node = open.front();
        open.pop();
        const auto [cx, cy] = node.first;
        const CPieceEntity* p = at(cx, cy);
        if (!p || p->growth != 0.0f) continue;
        if (p->role == CPieceEntity::ROLE_END) {
            if (node.second != CPieceEntity::SIDE_NORTH && node.second != CPieceEntity::SIDE_SOUTH) continue;
            std::vector<SStep> path;
            // Walk back through the recorded cells.
            std::vector<std::pair<std::pair<int, int>, int>> chain;
            for (std::pair<int, int> c = node.first; c != std::make_pair(sx, sy);) {
                chain.push_back({c, 0});
                c = from[c].first.first;
            }
            // chain: end, ..., first piece; entry of each is the side facing its predecessor.
            for (size_t i = chain.size(); i-- > 1;) {
                const auto c = chain[i].first;
                const auto next = chain[i - 1].first;
                const auto prev = i + 1 < chain.size() ? chain[i + 1].first : std::make_pair(sx, sy);
                int entrySide = 0, exitSide = 0;
                for (int side = CPieceEntity::SIDE_NORTH; side <= CPieceEntity::SIDE_WEST; ++side) {
                    if (Step(c.first, c.second, side) == prev) entrySide = side;
                    if (Step(c.first, c.second, side) == next) exitSide = side;
                }
                path.push_back({c.first, c.second, entrySide, exitSide});
            }
            return path;
        }
        if (p->role != CPieceEntity::ROLE_PATH || p->kind > 5) continue;
        std::vector<int> exits;
        if (p->kind <= 1) {
            exits.push_back(Opposite(node.second));
        } else {
            const bool vertical = node.second == CPieceEntity::SIDE_NORTH || node.second == CPieceEntity::SIDE_SOUTH;
            exits = vertical ? std::vector<int>{CPieceEntity::SIDE_EAST, CPieceEntity::SIDE_WEST}
                             : std::vector<int>{CPieceEntity::SIDE_NORTH, CPieceEntity::SIDE_SOUTH};
        }
        for (int exitSide : exits) {
            const auto next = Step(cx, cy, exitSide);
            if (seen.count(next)) continue;
            seen.insert(next);
            from[next] = {node, exitSide};
            open.push({next, Opposite(exitSide)});
        }
    }
    return {};
}

// Whether the pieces as they stand already lead the sprout out of the seed
// to the flower: then any click wins.
inline bool LeadsToTheFlower(const CMiniGame_1_Screen& screen) {
    const int w = static_cast<int>(screen.grid.size());
    const int h = w ? static_cast<int>(screen.grid[0].size()) : 0;
    int x = -1, y = -1;
    for (int cx = 0; cx < w; ++cx)
        for (int cy = 0; cy < h; ++cy)
            if (screen.grid[cx][cy] && screen.grid[cx][cy] == screen.current) x = cx, y = cy;
    if (x < 0) return false;
    int exit = CPieceEntity::SIDE_NORTH;
    for (int steps = 0; steps < w * h; ++steps) {
        std::tie(x, y) = Step(x, y, exit);
        if (x < 0 || y < 0 || x >= w || y >= h || !screen.grid[x][y]) return false;
        const CPieceEntity& p = *screen.grid[x][y];
        const int entry = Opposite(exit);
        if (p.role == CPieceEntity::ROLE_END)
            return entry == CPieceEntity::SIDE_NORTH || entry == CPieceEntity::SIDE_SOUTH;
        if (p.role != CPieceEntity::ROLE_PATH || (p.entry != entry && p.exit != entry)) return false;
        exit = p.entry == entry ? p.exit : p.entry;
    }
    return false;
}

inline bool Shows(const CPieceEntity& p, const SStep& s) {
    return (p.entry == s.entry && p.exit == s.exit) || (p.entry == s.exit && p.exit == s.entry);
}

// Turns every piece of the path (without animation) to its sides.
inline void OrientSproutPath(CMiniGame_1_Screen& screen, const std::vector<SStep>& path) {
    for (const SStep& s : path) {
        CPieceEntity* p = screen.grid[s.x][s.y];
        for (int k = 0; k < 4 && !Shows(*p, s); ++k) p->Turn(false);
    }
}

}  // namespace sprout_test
