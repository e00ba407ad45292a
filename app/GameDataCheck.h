// The start-up check of the game's own data: every file the start-up and an
// island's load read, checked before any player file is read or written. A
// file that does not read or parse is an installation fault; going on
// without it could leave a player's objects, tasks or levels out and a save
// would make the loss final.
#pragma once

#include "framework/engine/SDataFileFault.h"
#include "platform/hge/hge.h"

#include <string>
#include <vector>

class hgeResourceManager;

namespace OrbinFramework {

// The first damaged file of: the resource script (its syntax, and every file
// it declares must be readable), the string table, the fonts given, the
// name list, the object descriptions, the dress catalogues, the task list
// and each task file it names, the mini-games' level lists and each level
// file they name, the starting island and every particle description of
// data\Particle. Pictures, sounds and music are only looked at through the
// script (readable): they change what is seen or heard, never what is kept.
// Paths are the game's (relative to its data root).
// `resources` holds the parsed script (null without one).
SDataFileFault FindDamagedGameData(HGE* hge, const hgeResourceManager* resources,
                                   const std::vector<std::string>& fonts);

}  // namespace OrbinFramework
