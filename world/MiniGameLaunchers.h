// The mini-games the play root can start. The mini-game code fills the table
// at start-up, so the island world includes none of its headers; an id
// without an entry stays behind the play root's guard.
#pragma once

#include <functional>

namespace OrbinFramework {

class CEntity;
class CPlayScreen;

struct SMiniGameLauncher {
    // Opens the game's first screen (the island is already closed).
    std::function<void(CPlayScreen& root)> openFirstScreen;
    // Starts level n; the game screen the root remembers, or null.
    std::function<CEntity*(CPlayScreen& root, int level)> startLevel;
};

void SetMiniGameLauncher(int gameId, const SMiniGameLauncher& launcher);
void ClearMiniGameLaunchers();
// Null for an id without an entry.
const SMiniGameLauncher* FindMiniGameLauncher(int gameId);

}  // namespace OrbinFramework
