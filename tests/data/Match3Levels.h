// Rules the shipped match-3 levels and their map keep, checked on the files'
// text: the game's reader accepts far more than a level that plays well.
// Each check returns one readable line per problem.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

// The textures and sprites a resource script declares.
struct SDeclaredArt {
    std::set<std::string> textures;
    std::set<std::string> sprites;
};
SDeclaredArt DeclaredArt(const std::string& scriptText);

std::vector<std::string> CheckMatch3Level(const std::string& name, const std::string& text, const SDeclaredArt& art);
// The level points of the map, in list order.
std::vector<std::string> CheckMatch3Map(const std::vector<std::pair<float, float>>& points);
