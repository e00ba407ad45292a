// A small uncompressed 32-bit TGA image of one grey level, enough for
// Texture_Load.
#pragma once

#include <string>

inline std::string TinyTga(int w, int h, char level = '\xFF')
{
    std::string tga(18, '\0');
    tga[2] = 2;  // uncompressed true-colour
    tga[12] = static_cast<char>(w & 0xFF);
    tga[13] = static_cast<char>(w >> 8);
    tga[14] = static_cast<char>(h & 0xFF);
    tga[15] = static_cast<char>(h >> 8);
    tga[16] = 32;
    tga[17] = 0x28;  // top-down rows, 8 alpha bits
    tga.append(static_cast<size_t>(w) * h * 4, level);
    return tga;
}
