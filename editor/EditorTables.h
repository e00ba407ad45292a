// The map editor's tables: the palette's entries by page, the lists a
// palette entry or a key opens, and the rows that act at once. The data
// check walks them, so every caption, object type, tool and stone named
// here exists in the data.
#pragma once

#include <string>
#include <vector>

namespace OrbinFramework {

struct SPaletteEntry {
    const char* entry;
    const char* captionKey;
    int page;
};

// What a palette answer does: open a list with these items, or (immediate)
// act as if the list's first item had been chosen. A stone totem above 0 is
// remembered for the next precious-stone mode.
struct SEditorList {
    const char* answer;
    const char* listName;
    std::vector<std::string> items;
    bool immediate;
    int stoneTotem;
};

// The 36 entries in the order they are added.
const std::vector<SPaletteEntry>& EditorPaletteEntries();
// Gopher and pterodactyl are modes of their own and have no row.
const std::vector<SEditorList>& EditorPaletteLists();
// Null for an answer without a row.
const SEditorList* FindEditorPaletteList(const std::string& answer);

// The lists of the keys S and O, M and U.
const std::vector<std::string>& EditorIslandFiles();
const std::vector<std::string>& EditorMaskTypes();
const std::vector<std::string>& EditorWaveItems();

}  // namespace OrbinFramework
