#pragma once

namespace OrbinFramework {

// Puts gomoku into the play root's table of mini-games.
void RegisterGomokuLauncher();

}  // namespace OrbinFramework
