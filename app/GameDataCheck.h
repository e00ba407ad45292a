// The start-up check of the game's data that the installation's list
// (CInstallationManifest) cannot make: the starting island is a file the map
// editor writes, so it is listed without a hash and checked here by the
// parse and checksum its load asks for, before any player file is read or
// written. Going on with it damaged would start a new game on a broken
// island.
#pragma once

#include "framework/engine/SDataFileFault.h"

namespace OrbinFramework {

// The starting island when it does not read, parse or pass its checksum.
// Paths are the game's (relative to its data root).
SDataFileFault FindDamagedGameData();

}  // namespace OrbinFramework
