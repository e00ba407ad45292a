/*
 * Regular expressions pick the Texture, Sprite and Animation blocks out of a resource script's
 * text and turn them into maps keyed by name. One pass over the declarations fills them. Textures
 * give file, group and mipmap flag and end there, while sprites and animations share the code that
 * reads size, hot spot, frames and texture. What a block leaves out keeps its default.
 */
#include "ScriptArt.h"

#include <regex>

SScriptArt ScriptArt(const std::string& scriptText) {
    SScriptArt art;
    static const std::regex decl(R"re((Texture|Sprite|Animation)\s+"([^"]+)"\s*\{([^}]*)\})re");
    static const std::regex rect(R"(rect\s*=\s*([-0-9.]+)\s*,\s*([-0-9.]+)\s*,\s*([-0-9.]+)\s*,\s*([-0-9.]+))");
    static const std::regex hot(R"(hotspot\s*=\s*([-0-9.]+)\s*,\s*([-0-9.]+))");
    static const std::regex frames(R"(frames\s*=\s*(\d+))");
    static const std::regex group(R"(resgroup\s*=\s*(\d+))");
    for (std::sregex_iterator it(scriptText.begin(), scriptText.end(), decl), end; it != end; ++it) {
        const std::string kind = (*it)[1], name = (*it)[2], body = (*it)[3];
        if (kind == "Texture") {
            std::smatch f;
            art.textureGroups[name] = std::regex_search(body, f, group) ? std::stoi(f[1]) : 0;
            static const std::regex mipmap(R"(mipmap\s*=\s*[tT])");
            if (std::regex_search(body, mipmap)) art.mipmapped.insert(name);
            static const std::regex filenameRe(R"re(filename\s*=\s*"([^"]*)")re");
            art.textures[name] = std::regex_search(body, f, filenameRe) ? f[1].str() : "";
            continue;
        }
        SScriptPicture p;
        std::smatch m;
        // The third and fourth numbers are the size: "rect = 10, 20, 64, 80" gives w 64 and h 80.
        if (std::regex_search(body, m, rect)) p.w = std::stof(m[3]), p.h = std::stof(m[4]);
        if (std::regex_search(body, m, hot)) p.hotX = std::stof(m[1]), p.hotY = std::stof(m[2]);
        if (std::regex_search(body, m, frames)) p.frames = std::stoi(m[1]);
        if (kind == "Sprite") art.spriteGroups[name] = std::regex_search(body, m, group) ? std::stoi(m[1]) : 0;
        static const std::regex texture(R"re(texture\s*=\s*"([^"]*)")re");
        if (std::regex_search(body, m, texture)) art.spriteTextures[name] = m[1];
        // "NOLOOP" contains "LOOP", so finding the shorter word alone would make such an animation
        // loop.
        p.loops = body.find("LOOP") != std::string::npos && body.find("NOLOOP") == std::string::npos;
        (kind == "Sprite" ? art.sprites : art.animations)[name] = p;
    }
    return art;
}
