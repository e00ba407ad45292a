/*
 * Holds the map editor's fixed choices as read-only tables: what the palette shows on each page,
 * what a chosen entry leads to, and the short lists behind some keys. The entry string ties the
 * first two together: a picked entry comes back as an answer, and FindEditorPaletteList turns it
 * into the row that names the list, its items and whether to act at once. Each table is a
 * function-local static, built on the first call and never changed, so callers share one copy and
 * may keep references into it. Nothing here checks the strings, so a mistyped name still compiles.
 */
#include "editor/EditorTables.h"

namespace OrbinFramework {

// Pages run from 0 to 4, and the rows of a page stand together. Names can differ in case alone:
// Hut_1 with the caption TEXT_EDITOR_HUT_1 and HUT_1 with TEXT_EDITOR_HUT__1 are separate entries,
// so the spelling must be kept exactly. A new entry also needs a row with the same string in
// EditorPaletteLists, unless it is a mode of its own.
const std::vector<SPaletteEntry>& EditorPaletteEntries() {
    static const std::vector<SPaletteEntry> entries = {
        {"Man", "TEXT_EDITOR_MAN", 0},
        {"Woman", "TEXT_EDITOR_WOMAN", 0},
        {"Dino", "TEXT_EDITOR_DINO", 0},
        {"Kinder", "TEXT_EDITOR_KINDER", 0},
        {"Gopher", "TEXT_EDITOR_GOPHER", 0},
        {"Pterodactyl", "TEXT_EDITOR_PTERODACTYL", 0},
        {"Hut_1", "TEXT_EDITOR_HUT_1", 1},
        {"Hut_2", "TEXT_EDITOR_HUT_2", 1},
        {"Build", "TEXT_EDITOR_BUILD", 1},
        {"Garden", "TEXT_EDITOR_GARTEN", 1},
        {"Mill", "TEXT_EDITOR_MILL", 1},
        {"Oven", "TEXT_EDITOR_OVEN", 1},
        {"Camp", "TEXT_EDITOR_CAMP", 1},
        {"Kin_Gar", "TEXT_EDITOR_KINDER_GARTEN", 1},
        {"Stable", "TEXT_EDITOR_STABLE", 1},
        {"Swing", "TEXT_EDITOR_SWING", 1},
        {"Shipyard", "TEXT_EDITOR_SHIPYARD", 1},
        {"WaterTower", "TEXT_EDITOR_WATERTOWER", 1},
        {"HUT_1", "TEXT_EDITOR_HUT__1", 1},
        {"HUT_2", "TEXT_EDITOR_HUT__2", 1},
        {"HUT_3", "TEXT_EDITOR_HUT__3", 1},
        {"PreciousStone_1", "TEXT_EDITOR_PRECIOUS_1", 2},
        {"PreciousStone_2", "TEXT_EDITOR_PRECIOUS_2", 2},
        {"PreciousStone_3", "TEXT_EDITOR_PRECIOUS_3", 2},
        {"Totem_1", "TEXT_EDITOR_TOTEM_1", 2},
        {"Totem_2", "TEXT_EDITOR_TOTEM_2", 2},
        {"Totem_3", "TEXT_EDITOR_TOTEM_3", 2},
        {"IconBrick", "TEXT_EDITOR_ICON_BRICK", 2},
        {"IconReplace", "TEXT_EDITOR_ICON_REPLACE", 2},
        {"IconSprout", "TEXT_EDITOR_ICON_SPROUT", 2},
        {"Tree_1", "TEXT_EDITOR_TREE_1", 3},
        {"Tree_2", "TEXT_EDITOR_TREE_2", 3},
        {"Grass", "TEXT_EDITOR_GRASS", 3},
        {"PterodactylNest", "TEXT_EDITOR_PTERODACTYL_NEST", 3},
        {"Tools", "TEXT_EDITOR_TOOLS", 4},
        {"Skins", "TEXT_EDITOR_SKINS", 4},
    };
    return entries;
}

// Rows are told apart by answer, not by listName, which several share: HUT_1, HUT_2 and HUT_3 all
// open hut with different items. An item may also stand in more than one row, as KINDER_GARTEN
// does under Hut_2 and Kin_Gar, so an item alone does not tell which entry led to it. Each
// immediate row holds exactly one item, the one it acts on.
const std::vector<SEditorList>& EditorPaletteLists() {
    // The last number is one more than the totem number in the item names, which leaves 0 for rows
    // without a stone totem: PreciousStone_1 carries 1 and offers Totem_0_PreciousStone_1 to 3.
    static const std::vector<SEditorList> lists = {
        {"Man", "man", {"MAN16", "MAN12"}, false, 0},
        {"Woman", "woman", {"WOMAN16", "WOMAN12"}, false, 0},
        {"Dino", "dino", {"1", "2"}, false, 0},
        {"Kinder", "baby12", {"kinder_man_12", "kinder_woman_12"}, false, 0},
        {"Hut_1", "hut_1", {"HUT_SHAMAN", "HUT_DEPOT_EAT", "HUT_DEPOT_WOOD", "HUT_1", "HUT_2", "HUT_3"}, false, 0},
        {"Hut_2", "hut_2", {"BRIDGE", "WELL", "KINDER_GARTEN", "STONE"}, false, 0},
        {"Build",
         "hut build",
         {"HUT_SHAMAN_BASIS_1", "HUT_SHAMAN_BASIS_2", "BRIDGE_BASIS_1", "HUT_DEPOT_EAT_BASIS_1",
          "HUT_DEPOT_WOOD_BASIS_1", "WELL_BASIS_1"},
         false,
         0},
        {"Garden", "garten", {"GARTEN", "GARTEN_BASIS_1", "GARTEN_BASIS_2"}, false, 0},
        {"Mill", "mill", {"MILL", "MILL_BASIS_1", "MILL_BASIS_2"}, false, 0},
        {"Oven", "oven", {"OVEN", "OVEN_BASIS_1", "OVEN_BASIS_2"}, false, 0},
        {"Camp", "camp", {"CAMP", "CAMP_BASIS_1", "CAMP_BASIS_2"}, false, 0},
        {"Kin_Gar", "kinder_garten", {"KINDER_GARTEN", "KINDER_GARTEN_BASIS_1", "KINDER_GARTEN_BASIS_2"}, false, 0},
        {"Stable", "stable", {"STABLE", "STABLE_BASIS_1", "STABLE_BASIS_2"}, false, 0},
        {"Swing", "swing", {"SWING", "SWING_BASIS_1", "SWING_BASIS_2"}, false, 0},
        {"Shipyard", "shipyard", {"SHIPYARD", "SHIPYARD_BASIS_1", "SHIPYARD_BASIS_2"}, false, 0},
        {"WaterTower", "watertower", {"WATER_TOWER", "WATER_TOWER_BASIS_1", "WATER_TOWER_BASIS_2"}, false, 0},
        {"HUT_1", "hut", {"HUT_1", "HUT_1_BASIS_1", "HUT_1_BASIS_2"}, false, 0},
        {"HUT_2", "hut", {"HUT_2", "HUT_2_BASIS_1", "HUT_2_BASIS_2"}, false, 0},
        {"HUT_3", "hut", {"HUT_3", "HUT_3_BASIS_1", "HUT_3_BASIS_2"}, false, 0},
        {"PreciousStone_1",
         "TotemPreciousStone",
         {"Totem_0_PreciousStone_1", "Totem_0_PreciousStone_2", "Totem_0_PreciousStone_3"},
         false,
         1},
        {"PreciousStone_2",
         "TotemPreciousStone",
         {"Totem_1_PreciousStone_1", "Totem_1_PreciousStone_2", "Totem_1_PreciousStone_3", "Totem_1_PreciousStone_4",
          "Totem_1_PreciousStone_5", "Totem_1_PreciousStone_6"},
         false,
         2},
        {"PreciousStone_3",
         "TotemPreciousStone",
         {"Totem_2_PreciousStone_1", "Totem_2_PreciousStone_2", "Totem_2_PreciousStone_3", "Totem_2_PreciousStone_4",
          "Totem_2_PreciousStone_5"},
         false,
         3},
        {"Totem_1", "totem", {"TOTEM_1", "TOTEM_1_BASIS_1", "TOTEM_1_BASIS_2"}, false, 0},
        {"Totem_2", "totem", {"TOTEM_2", "TOTEM_2_BASIS_1", "TOTEM_2_BASIS_2"}, false, 0},
        {"Totem_3", "totem", {"TOTEM_3", "TOTEM_3_BASIS_1", "TOTEM_3_BASIS_2"}, false, 0},
        {"IconBrick", "icon_totem", {"TOTEM_ICON_BRICK"}, true, 0},
        {"IconReplace", "icon_totem", {"TOTEM_ICON_REPLACE"}, true, 0},
        {"IconSprout", "icon_totem", {"TOTEM_ICON_SPROUT"}, true, 0},
        {"Tree_1",
         "palm",
         {"PALM_1_EMPTY", "PALM_1_BANAN", "PALM_1_COCO", "PALM_2_EMPTY", "PALM_2_BANAN", "PALM_2_COCO"},
         false,
         0},
        {"Tree_2", "palm", {"PALM_3_EMPTY", "PALM_3_BANAN", "PALM_3_COCO"}, false, 0},
        {"Grass", "fern", {"FERN_HEALTH"}, false, 0},
        {"PterodactylNest", "PterodactylNest", {"PTERODACTYL_NEST"}, true, 0},
        {"Tools",
         "tools",
         {"TOOLS_AX", "TOOLS_BASKET", "TOOLS_PICK", "TOOLS_LANCE", "TOOLS_BAG", "TOOLS_MOLOT", "TOOLS_LASSO"},
         false,
         0},
        {"Skins", "Skins", {""}, true, 0},
    };
    return lists;
}

// Compares the text exactly, case included: Hut_1 finds the hut_1 list of six items, HUT_1 the hut
// list with HUT_1 and its two BASIS items. The pointer leads into the static table, so it stays
// valid and must not be deleted.
const SEditorList* FindEditorPaletteList(const std::string& answer) {
    for (const SEditorList& list : EditorPaletteLists())
        if (answer == list.answer) return &list;
    // Gopher and Pterodactyl end here although they are palette entries, so a caller has to test
    // for null before reading the row.
    return nullptr;
}

const std::vector<std::string>& EditorIslandFiles() {
    static const std::vector<std::string> files = {"island_1.xml", "island_2.xml", "island_3.xml", "island_4.xml"};
    return files;
}

// NONE is an ordinary item, not an end mark; the vector's size gives the count.
const std::vector<std::string>& EditorMaskTypes() {
    static const std::vector<std::string> types = {"IMPASSABILITY", "PASSABILITY", "DEEP_WATER", "WELL_PLACE", "NONE"};
    return types;
}

const std::vector<std::string>& EditorWaveItems() {
    static const std::vector<std::string> items = {"0"};
    return items;
}

}  // namespace OrbinFramework
