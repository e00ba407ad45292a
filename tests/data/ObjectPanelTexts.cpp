/*
 * Holds two independent checks that return their findings as messages, an empty list meaning no
 * problem. The first compares the measured size of names and descriptions with the room the panel
 * has, leaving the measuring to functions the caller passes in, so it needs no font itself. The
 * second compares the resource groups recorded in the art with a fixed table of the sprites each
 * purged group must hold, in both directions: expected sprites must be there, and nothing foreign
 * may be.
 */
#include "ObjectPanelTexts.h"

#include <map>
#include <set>

namespace {

const float kNameWidth = 220.0f;
const int kDescriptionLines = 3;

// The window purges these groups when it closes, which frees their sprites
// and textures for every other holder too.
const std::map<int, std::set<std::string>> kWindowGroups = {
    {310, {"WindowUser", "BilletFamily"}},
    {211, {"BoneEmptyProfession", "BoneFullProfession"}},
};

}  // namespace

std::vector<std::string> CheckObjectPanelTexts(const STexts& names, const STexts& descriptions,
                                               const std::function<float(const std::string&)>& nameWidth,
                                               const std::function<int(const std::string&)>& descriptionLines) {
    std::vector<std::string> problems;
    // Exactly 220 px still fits. The message drops the fraction, so a width of 220.5 is reported
    // as 220 px.
    for (const auto& [key, text] : names)
        if (const float w = nameWidth(text); w > kNameWidth)
            problems.push_back(key + " is " + std::to_string(static_cast<int>(w)) + " px wide: the panel has " +
                               std::to_string(static_cast<int>(kNameWidth)));
    for (const auto& [key, text] : descriptions)
        if (const int n = descriptionLines(text); n > kDescriptionLines)
            problems.push_back(key + " takes " + std::to_string(n) + " lines: the panel's box holds " +
                               std::to_string(kDescriptionLines));
    return problems;
}

std::vector<std::string> CheckMemberWindowGroups(const SScriptArt& art) {
    std::vector<std::string> problems;
    for (const auto& [group, members] : kWindowGroups) {
        for (const std::string& name : members) {
            const auto it = art.spriteGroups.find(name);
            if (it == art.spriteGroups.end()) problems.push_back("no sprite \"" + name + "\"");
            else if (it->second != group)
                problems.push_back("sprite \"" + name + "\" is not in group " + std::to_string(group));
        }
        // The table lists sprites only, so the textures allowed in the group are derived from the
        // ones those sprites use.
        std::set<std::string> ownTextures;
        for (const std::string& name : members)
            if (art.spriteTextures.count(name)) ownTextures.insert(art.spriteTextures.at(name));
        // A sprite moved from one purged group to the other is reported twice: as absent from its
        // own group above, and as a stranger in the other one here.
        for (const auto& [name, g] : art.spriteGroups)
            if (g == group && !members.count(name))
                problems.push_back("sprite \"" + name + "\" is in group " + std::to_string(group) +
                                   ", which the member window frees when it closes");
        for (const auto& [name, g] : art.textureGroups)
            if (g == group && !ownTextures.count(name))
                problems.push_back("texture \"" + name + "\" is in group " + std::to_string(group) +
                                   ", which the member window frees when it closes");
    }
    return problems;
}
