// Rules the object panel's texts and the member window's art groups keep:
// a name on one line of the panel, a description in its three-line box, and
// groups the member window purges holding nothing but the window's own art.
#pragma once

#include "SproutBricksLevels.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// (key, text) pairs.
using STexts = std::vector<std::pair<std::string, std::string>>;

// nameWidth: pixels of a name as the panel draws it; descriptionLines: the
// lines a description takes in the panel's box.
std::vector<std::string> CheckObjectPanelTexts(const STexts& names, const STexts& descriptions,
                                               const std::function<float(const std::string&)>& nameWidth,
                                               const std::function<int(const std::string&)>& descriptionLines);

std::vector<std::string> CheckMemberWindowGroups(const SScriptArt& art);
