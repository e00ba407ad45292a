// The pictures a resource script declares, read from its text: what the
// data checks of the games' art rely on (sizes, hot spots, frames, groups).
#pragma once

#include <map>
#include <set>
#include <string>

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
