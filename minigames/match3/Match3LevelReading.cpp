/*
 * Builds a match-3 screen from a level's XML and judges whether it can be played. The parser is
 * only a helper: its screen is taken out first and outlives it. A missing list entry, a missing
 * field and a field that says it is unplayable each give a reason, which the returned screen
 * shows.
 */
#include "minigames/match3/Match3LevelReading.h"

#include "app/CGameData.h"
#include "app/ObjectType.h"
#include "app/SLevelInfo.h"
#include "minigames/match3/CMatch3Field.h"
#include "minigames/match3/CMatch3Parser.h"
#include "minigames/match3/CMatch3Screen.h"

#include <string>

namespace OrbinFramework {

CMatch3Screen* ReadMatch3Level(int level) {
    auto* parser = new CMatch3Parser;
    CMatch3Screen* screen = parser->screen;
    // A negative level skips the list and is reported like an absent one. The message counts from
    // one, so level 4 reads as "no level 5".
    const SLevelInfo* entry = level >= 0 ? GetGameData()->GetLevelPath(MAGIC_PLACE_REPLACE, level) : nullptr;
    // The result is not looked at: the parse is judged by what it built.
    if (entry) ParseXMLFile(entry->path, *parser);
    if (screen->field) screen->field->levelIndex = level;
    delete parser;

    std::string reason;
    if (!entry)
        reason = "the level list has no level " + std::to_string(level + 1);
    else if (!screen->field)
        reason = "no swap field was built (file missing or not XML before \"gameplay\", or no \"gameplay\" "
                 "of \"replace\")";
    else if (auto* field = dynamic_cast<CMatch3Field*>(screen->field)) {
        std::string why;
        if (!field->IsPlayable(why)) reason = why.empty() ? "the field cannot be played" : why;
    }
    if (!reason.empty()) screen->ShowLevelNotRead(entry ? entry->path : std::string(), reason);
    return screen;
}

}  // namespace OrbinFramework
