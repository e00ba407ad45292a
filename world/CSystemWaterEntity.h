// Watches the mouse buttons and drops a ripple where the player clicks on
// deep water. The world creates it as its child; it lives as long as the
// world. The click itself still reaches the world.
#pragma once

#include "framework/entity/CEntity.h"

namespace OrbinFramework {

class CTerrainEntity;

class CSystemWaterEntity : public CEntity {
public:
    explicit CSystemWaterEntity(CTerrainEntity* world);

    void Update(float dt) override;

    // Not owned: the world is the parent.
    CTerrainEntity* world;
};

}  // namespace OrbinFramework
