/*
 * Turns a level number into a bricks screen: the parser makes the screen, the level's XML fills
 * it, and a missing or brickless level is reported on that screen.
 */
#include "minigames/bricks/BricksLevelStart.h"

#include "app/CGameData.h"
#include "app/ObjectType.h"
#include "app/SLevelInfo.h"
#include "minigames/bricks/CBricksField.h"
#include "minigames/bricks/CBricksParser.h"
#include "minigames/bricks/CTheGameScreenBrick.h"

#include <string>

namespace OrbinFramework {

CBricksScreen* OpenBricksLevel(int level) {
    // Negative numbers are stopped before the cast, which would turn -1 into a huge index.
    const SLevelInfo* entry =
        level >= 0 ? GetGameData()->GetLevelPath(MAGIC_PLACE_BRICK, static_cast<unsigned>(level)) : nullptr;
    auto* parser = new CBricksParser(entry ? entry->path : std::string());
    // Kept apart because the parser is deleted before the screen is returned.
    CBricksScreen* screen = parser->screen;
    // Judged by what it built, not by the result.
    if (entry) ParseXMLFile(entry->path, *parser);
    CBricksField* field = BricksFieldOf(screen);
    if (field) field->levelIndex = level;
    parser->ReportDropped();
    delete parser;
    if (!entry)
        screen->ShowLevelNotRead("", "the level list has no level " + std::to_string(level + 1));
    else if (!field || field->bricks.empty())
        screen->ShowLevelNotRead(entry->path, "no brick was read");
    return screen;
}

}  // namespace OrbinFramework
