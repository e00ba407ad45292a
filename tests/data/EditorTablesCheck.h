// The map editor's tables walked against the data: every caption a palette
// button shows, every object type a list offers (those placed through a
// description), every tool name and every precious-stone picture.
#pragma once

#include "editor/EditorTables.h"

#include <functional>
#include <string>
#include <vector>

struct EditorDataLookups {
    std::function<bool(const std::string&)> hasString;
    std::function<bool(const std::string&)> hasSprite;
    // The name is an object type with a description.
    std::function<bool(const std::string&)> hasDescription;
    std::function<bool(const std::string&)> isToolName;
};

// One line per problem.
std::vector<std::string> CheckEditorTables(const std::vector<OrbinFramework::SPaletteEntry>& palette,
                                           const std::vector<OrbinFramework::SEditorList>& lists,
                                           const EditorDataLookups& data);

