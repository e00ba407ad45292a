// Two-dimensional grid of cells held by value, row-major: cell (x, y) is
// element x + y * width. A grid of pointers does not own the pointees.
#pragma once

#include "framework/hge/OrbinOutOfRange.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace OrbinFramework {

template <typename T>
class d2dArray {
public:
    d2dArray() : width(0), height(0) {}
    d2dArray(uint32_t w, uint32_t h) : width(0), height(0) { Resize(w, h); }

    // Unsigned indices: a negative index converted to unsigned is out of range.
    T& At(uint32_t x, uint32_t y) {
        CheckIndex(x, y);
        return cells[x + static_cast<size_t>(y) * width];
    }
    const T& At(uint32_t x, uint32_t y) const {
        CheckIndex(x, y);
        return cells[x + static_cast<size_t>(y) * width];
    }

    void CheckIndex(uint32_t x, uint32_t y) const {
        if (x >= width || y >= height) {
            char text[80];
            std::snprintf(text, sizeof(text), "%s", "d2dArray");
            throw Orbin_Exception::Out_of_range(Orbin_Exception::Exception(text));
        }
    }

    // Cells inside both the old and the new size keep their values; the
    // others take T().
    void Resize(uint32_t w, uint32_t h) {
        if (w == width && h == height) return;
        std::vector<T> old;
        old.swap(cells);
        cells.assign(static_cast<size_t>(w) * h, T());
        const uint32_t keepW = std::min(width, w);
        const uint32_t keepH = std::min(height, h);
        for (uint32_t y = 0; y < keepH; ++y)
            for (uint32_t x = 0; x < keepW; ++x)
                cells[x + static_cast<size_t>(y) * w] = old[x + static_cast<size_t>(y) * width];
        width = w;
        height = h;
    }

    std::vector<T> cells;
    uint32_t width;
    uint32_t height;
};

}  // namespace OrbinFramework
