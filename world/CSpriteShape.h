// The visible shape of a sprite for the hit tests: its texels with alpha and
// the transparent ones they enclose (inside a loop, a ring or a frame of
// beams), so that a thin outline takes a click anywhere within it. Each
// object keeps one for the pictures it tests; a texture rectangle's shape is
// worked out once and kept while the object lives.
#pragma once

#include <cstdint>
#include <vector>

namespace OrbinFramework {

struct TextureAlphaReader;

class CSpriteShape {
public:
    // Whether texel (u, v) of the locked texture lies within the shape of the
    // rectangle (x, y, w, h) of that texture; false outside the rectangle.
    bool Contains(const TextureAlphaReader& alpha, uint32_t texture, int x, int y, int w, int h, int u, int v);
    // The smallest part of that rectangle holding every texel with alpha,
    // in texels from its corner, right and bottom exclusive; false when the
    // texture is not locked or no texel has alpha.
    bool InkBounds(const TextureAlphaReader& alpha, uint32_t texture, int x, int y, int w, int h, int& left, int& top,
                   int& right, int& bottom);

private:
    // The transparent texels of one rectangle that reach its edge through
    // other transparent texels, row by row.
    struct SOpenTexels {
        uint32_t texture;
        int x, y, w, h;
        std::vector<bool> open;
        // The ink's bounds as InkBounds gives them; right 0 for none.
        int inkLeft = 0, inkTop = 0, inkRight = 0, inkBottom = 0;
    };
    const SOpenTexels& OpenTexelsOf(const TextureAlphaReader& alpha, uint32_t texture, int x, int y, int w, int h);

    // Animated pictures bring one rectangle per frame; past this many the
    // oldest are dropped.
    static constexpr size_t kMaxRectangles = 32;
    std::vector<SOpenTexels> rectangles;
};

}  // namespace OrbinFramework
