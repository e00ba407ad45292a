// The two task commands that act on the island's tools and tribe.
#pragma once

namespace OrbinFramework {

class CTerrainEntity;

// The world's tool of that type appears; when it is still hidden after that,
// it shows on its first candidate cell. Nothing without such a tool.
void OpenTaskTool(CTerrainEntity* world, int toolType);
// A new man and woman join the tribe.
void BringNewFamily(CTerrainEntity* world);

}  // namespace OrbinFramework
