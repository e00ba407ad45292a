#pragma once

namespace OrbinFramework {

// Puts match-3 into the play root's table: its level map opens from the
// island, its levels start through the shared level reading.
void RegisterMatch3Launcher();

}  // namespace OrbinFramework
