/*
 * Finds which transparent texels of a texture rectangle connect to its edge, and the bounds of its
 * ink, and keeps both per rectangle. The two public queries check their input and then go through
 * OpenTexelsOf, which scans the kept entries and reads the texture only when none matches.
 */
#include "world/CSpriteShape.h"

#include "app/TextureAlphaReader.h"

#include <algorithm>

namespace OrbinFramework {

const CSpriteShape::SOpenTexels& CSpriteShape::OpenTexelsOf(const TextureAlphaReader& alpha, uint32_t texture, int x,
                                                              int y, int w, int h) {
    for (const SOpenTexels& r : rectangles)
        if (r.texture == texture && r.x == x && r.y == y && r.w == w && r.h == h) return r;
    // The entry added first goes, however often it is used. A returned reference holds only until
    // the next call, since adding or erasing moves entries.
    if (rectangles.size() >= kMaxRectangles) rectangles.erase(rectangles.begin());
    rectangles.push_back({texture, x, y, w, h, std::vector<bool>(size_t(w) * size_t(h), false)});
    SOpenTexels& made = rectangles.back();
    std::vector<bool>& open = made.open;
    auto clear = [&](int c, int r) { return alpha.At(float(x + c), float(y + r)) == 0; };
    // Starting left at w and right at 0 leaves right below left when no texel has alpha, which is
    // how InkBounds recognises an empty picture.
    made.inkLeft = w, made.inkTop = h;
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            if (!clear(c, r)) {
                made.inkLeft = std::min(made.inkLeft, c);
                made.inkTop = std::min(made.inkTop, r);
                made.inkRight = std::max(made.inkRight, c + 1);
                made.inkBottom = std::max(made.inkBottom, r + 1);
            }
    // A fill from every clear texel of the edge through clear neighbours.
    std::vector<int> pending;
    auto reach = [&](int c, int r) {
        if (c < 0 || r < 0 || c >= w || r >= h) return;
        const size_t at = size_t(r) * size_t(w) + size_t(c);
        if (open[at] || !clear(c, r)) return;
        // Marked before it is queued, so a texel is queued at most once and the fill ends.
        open[at] = true;
        pending.push_back(int(at));
    };
    for (int c = 0; c < w; ++c) {
        reach(c, 0);
        reach(c, h - 1);
    }
    for (int r = 0; r < h; ++r) {
        reach(0, r);
        reach(w - 1, r);
    }
    while (!pending.empty()) {
        const int at = pending.back();
        pending.pop_back();
        const int c = at % w, r = at / w;
        reach(c + 1, r);
        reach(c - 1, r);
        reach(c, r + 1);
        reach(c, r - 1);
    }
    return rectangles.back();
}

bool CSpriteShape::InkBounds(const TextureAlphaReader& alpha, uint32_t texture, int x, int y, int w, int h, int& left,
                             int& top, int& right, int& bottom) {
    if (!alpha.bits || w <= 0 || h <= 0) return false;
    const SOpenTexels& shape = OpenTexelsOf(alpha, texture, x, y, w, h);
    if (shape.inkRight <= shape.inkLeft) return false;
    left = shape.inkLeft, top = shape.inkTop, right = shape.inkRight, bottom = shape.inkBottom;
    return true;
}

bool CSpriteShape::Contains(const TextureAlphaReader& alpha, uint32_t texture, int x, int y, int w, int h, int u,
                            int v) {
    if (!alpha.bits || u < x || v < y || u >= x + w || v >= y + h || w <= 0 || h <= 0) return false;
    if (alpha.At(float(u), float(v)) > 0) return true;
    const SOpenTexels& shape = OpenTexelsOf(alpha, texture, x, y, w, h);
    // The index is relative to the corner: with x 10, y 20 and w 8, texel (13, 22) is 2 * 8 + 3 =
    // 19.
    return !shape.open[size_t(v - y) * size_t(w) + size_t(u - x)];
}

}  // namespace OrbinFramework
