/*
 * Checks that puzzle pieces form one complete, evenly spaced picture, and returns a message per
 * broken rule. It first takes a common piece size from the textures, then uses the cell indices to
 * find the grid's dimensions. Size and grid together give the position each piece should have and
 * the picture's outer edges. No pieces, or no usable size, ends the check early because the later
 * steps depend on both.
 */
#include "PuzzleLevel.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

using OrbinFramework::SPuzzlePart;

std::vector<std::string> CheckPuzzlePicture(const std::vector<SPuzzlePart>& parts,
                                            const std::map<std::string, SPuzzleTexture>& textures) {
    std::vector<std::string> problems;
    if (parts.empty()) return {"no piece"};
    int w = -1, h = -1;
    for (const SPuzzlePart& p : parts) {
        const auto t = textures.find(p.texture);
        if (t == textures.end()) {
            problems.push_back("texture \"" + p.texture + "\" is not declared");
            continue;
        }
        if (t->second.group != 106) problems.push_back("texture \"" + p.texture + "\" is not in group 106");
        // The -1 marks that no size is known yet, so the first declared texture sets it, even when
        // the first piece's own is undeclared.
        if (w < 0) w = t->second.w, h = t->second.h;
        if (t->second.w != w || t->second.h != h || w <= 0 || h <= 0)
            problems.push_back("texture \"" + p.texture + "\" differs in size from the first piece's");
    }
    if (w <= 0 || h <= 0) return problems;
    int columns = 0, rows = 0;
    std::set<std::pair<int, int>> cells;
    for (const SPuzzlePart& p : parts) {
        columns = std::max(columns, p.kx + 1);
        rows = std::max(rows, p.ky + 1);
        if (!cells.insert({p.kx, p.ky}).second)
            problems.push_back("cell " + std::to_string(p.kx) + "," + std::to_string(p.ky) + " twice");
    }
    // Cells holds distinct pairs only, so a duplicate leaves the count short as well: four pieces
    // with one cell repeated give 3, not 2 * 2.
    if (static_cast<int>(cells.size()) != columns * rows)
        problems.push_back("the cells do not fill a " + std::to_string(columns) + " x " + std::to_string(rows) +
                           " grid");
    // The homes tile: each one a texture step from the first piece's along its cell offset.
    const SPuzzlePart& first = parts.front();
    // Steps back from the first piece to where cell 0,0 should be, so the parts may come in any
    // order.
    const float x0 = first.x - static_cast<float>(first.kx * w);
    const float y0 = first.y - static_cast<float>(first.ky * h);
    for (const SPuzzlePart& p : parts)
        if (std::fabs(p.x - (x0 + static_cast<float>(p.kx * w))) > 0.01f ||
            std::fabs(p.y - (y0 + static_cast<float>(p.ky * h))) > 0.01f)
            problems.push_back("piece " + std::to_string(p.kx) + "," + std::to_string(p.ky) +
                               ": home off the grid of the texture size");
    // Homes are piece centres, so the edge lies half a piece further out: 360 with 80 px pieces
    // gives a left edge of 320.
    const float left = x0 - static_cast<float>(w) / 2.0f, top = y0 - static_cast<float>(h) / 2.0f;
    const float right = left + static_cast<float>(columns * w), bottom = top + static_cast<float>(rows * h);
    if (left < 30.0f || top < 30.0f || right > 770.0f || bottom > 570.0f)
        problems.push_back("the picture leaves 30..770 x 30..570");
    return problems;
}
