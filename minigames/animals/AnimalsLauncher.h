#pragma once

namespace OrbinFramework {

// Puts animals into the play root's table of mini-games.
void RegisterAnimalsLauncher();

}  // namespace OrbinFramework
