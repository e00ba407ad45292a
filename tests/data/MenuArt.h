// Rules the art of the main menu and its dialogs keeps: the sizes and hot
// spots the code places the pictures by, the groups each screen loads and
// frees, the palm kinds the backdrop plants, and the painted island carrying
// every palm and totem place while the sea stays open for the moving water.
#pragma once

#include "SproutBricksLevels.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Decoded pixels, R,G,B,A row by row.
struct SMenuImage {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
};

struct SMenuArt {
    SScriptArt script;
    // Texture images by texture name ("BGMainMenu_Maska", "CheckBox") and
    // the backdrop sprite's image under "BGMainMenu".
    std::map<std::string, SMenuImage> images;
    // Object types with a description in the map files.
    std::set<int> describedTypes;
    std::vector<std::pair<float, float>> palmFeet;
};

std::vector<std::string> CheckMenuArt(const SMenuArt& art);
