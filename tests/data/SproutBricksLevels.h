// Rules the shipped sprout and bricks levels, their lists and their art
// keep, checked on the files' text: the readers accept far more than a level
// that plays well. Each check returns one readable line per problem.
#pragma once

#include "ScriptArt.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>


using SListPoints = std::vector<std::pair<float, float>>;

std::vector<std::string> CheckSproutLevel(const std::string& name, const std::string& text);
std::vector<std::string> CheckSproutList(const SListPoints& points);
std::vector<std::string> CheckBricksLevel(const std::string& name, const std::string& text, const SScriptArt& art);
std::vector<std::string> CheckBricksList(const SListPoints& points);
// The names the sources build at run time, and the sizes the games assume.
// grassSize: the pixel size of the "StartSproutGrass" texture's file.
std::vector<std::string> CheckSproutBricksArt(const SScriptArt& art, int brickLevels, float longestStalk,
                                              std::pair<int, int> grassSize);

// A particle file's lifetime, emission and longest particle life.
struct SParticleFacts {
    float lifetime = 0, emission = 0, lifeMax = 0;
};
std::vector<std::string> CheckSproutBricksParticles(const SParticleFacts& pollen, const SParticleFacts& trail);
