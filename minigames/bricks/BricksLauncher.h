#pragma once

namespace OrbinFramework {

// Puts bricks into the play root's table: its level select opens from the
// island, its levels start through the shared level start.
void RegisterBricksLauncher();

}  // namespace OrbinFramework
