#pragma once

namespace OrbinFramework {

// Puts tails into the play root's table of mini-games.
void RegisterTailsLauncher();

}  // namespace OrbinFramework
