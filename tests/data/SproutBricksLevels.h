// Rules the shipped sprout and bricks levels, their lists and their art
// keep, checked on the files' text: the readers accept far more than a level
// that plays well. Each check returns one readable line per problem.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// A picture the resource script declares, with what the games rely on.
struct SScriptPicture {
    float w = 0, h = 0, hotX = 0, hotY = 0;
    int frames = 0;
    bool loops = false;
};
struct SScriptArt {
    std::map<std::string, std::string> textures;  // name -> file
    // Resource groups by name, 0 when none is given.
    std::map<std::string, int> textureGroups, spriteGroups;
    // Sprite or animation name -> texture name.
    std::map<std::string, std::string> spriteTextures;
    // Textures declared with mipmap = true.
    std::set<std::string> mipmapped;
    std::map<std::string, SScriptPicture> sprites;
    std::map<std::string, SScriptPicture> animations;
};
SScriptArt ScriptArt(const std::string& scriptText);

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
