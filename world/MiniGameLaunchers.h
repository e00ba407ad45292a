// The mini-games the play root can start. The mini-game code fills the table
// at start-up, so the island world includes none of its headers; an id
// without an entry is refused by the play root (the island stays open).
#pragma once

#include <functional>
#include <string>

namespace OrbinFramework {

class CEntity;
class CPlayScreen;

struct SMiniGameLauncher {
    // Null: always ready. Else false, after logging why, while the game
    // cannot start; the island then stays open and unsaved.
    std::function<bool()> ready;
    // Opens the game's first screen (the island is already closed).
    std::function<void(CPlayScreen& root)> openFirstScreen;
    // Starts level n; the game screen the root remembers, or null.
    std::function<CEntity*(CPlayScreen& root, int level)> startLevel;
    // Opens the game on a level file with no play root (free play from the
    // mini-game menu); only the puzzle needs it.
    std::function<void(const std::string& levelPath)> openLevelFile;
};

void SetMiniGameLauncher(int gameId, const SMiniGameLauncher& launcher);
void ClearMiniGameLaunchers();
// Null for an id without an entry.
const SMiniGameLauncher* FindMiniGameLauncher(int gameId);

}  // namespace OrbinFramework
