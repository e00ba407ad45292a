#pragma once

namespace OrbinFramework {

// A new level map "terrain" at layer 47, for a level played without a play root.
void OpenMatch3LevelMap();

}  // namespace OrbinFramework
