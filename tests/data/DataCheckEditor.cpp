// The map editor's tables against the data folder.
#include "DataCheck.h"
#include "EditorTablesCheck.h"

#include "app/CGameData.h"
#include "app/ObjectType.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeStringTable.h"

using namespace OrbinFramework;

// Checks the map editor's palette tables against the resource script, the string table and the
// game data. It wraps each source in a yes-or-no lookup and returns what CheckEditorTables
// reports. The lookups hold references to this method's locals, so they must not outlive the call.
std::vector<std::string> DataCheck::EditorTables() const {
    hgeResourceManager rm(kScript);
    hgeStringTable strings(kStrings);
    CGameData& data = *GetGameData();
    EditorDataLookups lookups;
    lookups.hasString = [&](const std::string& k) { return strings.GetString(k.c_str()) != nullptr; };
    lookups.hasSprite = [&](const std::string& s) { return rm.GetSprite(s.c_str()) != nullptr; };
    // NONE is refused before the description is looked up, so an unknown type name cannot pass.
    lookups.hasDescription = [&](const std::string& t) {
        const int type = data.GetObjectTypeId(t);
        return type != NONE && data.GetObjectDescriptionByType(type) != nullptr;
    };
    lookups.isToolName = [&](const std::string& t) { return data.GetToolTypeId(t) != 7; };
    return CheckEditorTables(EditorPaletteEntries(), EditorPaletteLists(), lookups);
}
