/*
 * Samples the island's height once per cell and writes the land and water grid as text.
 */
#include "IslandLand.h"

#include <fstream>

bool WriteIslandLand(const std::string& path, uint32_t seed, std::string& error) {
    // Whole cells only: 153 * 20 = 3060, so the rightmost 12 pixels go unsampled.
    const int columns = 3072 / 20, rows = 2048 / 20;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    out << columns << ' ' << rows << '\n';
    for (int j = 0; j < rows; ++j) {
        std::string line(columns, '.');
        for (int i = 0; i < columns; ++i)
            if (IsIslandWaterHeight(painters::IslandHeight(20.0 * i + 10, 20.0 * j + 10, seed))) line[i] = '~';
        out << line << '\n';
    }
    // Closing flushes buffered rows, so a late write failure shows in the test below.
    out.close();
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
