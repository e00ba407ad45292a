#pragma once

namespace OrbinFramework {

// Puts compare into the play root's table of mini-games.
void RegisterCompareLauncher();

}  // namespace OrbinFramework
