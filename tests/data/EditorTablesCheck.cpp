#include "EditorTablesCheck.h"

#include <set>

using namespace OrbinFramework;

std::vector<std::string> CheckEditorTables(const std::vector<SPaletteEntry>& palette,
                                           const std::vector<SEditorList>& lists, const EditorDataLookups& data) {
    std::vector<std::string> problems;
    // A missing caption shows its key on the button.
    for (const SPaletteEntry& e : palette)
        if (!data.hasString(e.captionKey))
            problems.push_back("missing string key \"" + std::string(e.captionKey) + "\" (editor palette, " +
                               e.entry + ")");
    // These lists place nothing from a description: members, dinosaurs,
    // ferns and skins are made by their own classes.
    static const std::set<std::string> kNoDescription = {"man", "woman", "baby12", "dino", "fern", "Skins"};
    for (const SEditorList& list : lists) {
        const std::string where = std::string(" (editor list \"") + list.listName + "\")";
        for (const std::string& item : list.items) {
            if (std::string(list.listName) == "tools") {
                if (!data.isToolName(item)) problems.push_back("\"" + item + "\" is no tool" + where);
            } else if (std::string(list.listName) == "TotemPreciousStone") {
                // Without its picture a stone stays invisible.
                if (!data.hasSprite(item)) problems.push_back("missing sprite \"" + item + "\"" + where);
            } else if (!kNoDescription.count(list.listName) && !data.hasDescription(item)) {
                // Without a description the choice does nothing.
                problems.push_back("no object description for \"" + item + "\"" + where);
            }
        }
    }
    return problems;
}
