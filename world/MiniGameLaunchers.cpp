/*
 * Keeps the mini-game launchers in one map keyed by game id.
 */
#include "world/MiniGameLaunchers.h"

#include <map>

namespace OrbinFramework {

namespace {

std::map<int, SMiniGameLauncher>& Launchers() {
    // Built on first use, so other files' static initialisers can already register here.
    static std::map<int, SMiniGameLauncher> launchers;
    return launchers;
}

}  // namespace

// A second launcher for the same id replaces the first.
void SetMiniGameLauncher(int gameId, const SMiniGameLauncher& launcher) { Launchers()[gameId] = launcher; }

void ClearMiniGameLaunchers() { Launchers().clear(); }

// The pointer leads into the map and must not be used after ClearMiniGameLaunchers.
const SMiniGameLauncher* FindMiniGameLauncher(int gameId) {
    auto it = Launchers().find(gameId);
    return it == Launchers().end() ? nullptr : &it->second;
}

}  // namespace OrbinFramework
