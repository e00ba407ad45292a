// The island's land and water, as the background tiles paint them and as the
// island bake reads them: one water test for both, so they cannot drift.
#pragma once

#include <cstdint>
#include <string>

namespace painters {
// Height of the island at pixel (x, y); see Painters.cpp.
double IslandHeight(double x, double y, uint32_t seed);
}  // namespace painters

// The one water test: a pixel whose height is below 0 is water.
inline bool IsIslandWaterHeight(double height) { return height < 0.0; }

// Writes the 153 x 102 cell classes of the 3072 x 2048 island: a header line
// "153 102", then one line per row, '~' for deep water and '.' for land,
// judged at each cell's centre pixel (20 i + 10, 20 j + 10).
bool WriteIslandLand(const std::string& path, uint32_t seed, std::string& error);
