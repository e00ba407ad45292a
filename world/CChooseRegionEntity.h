// A left-button drag on the island: lives from button down to button up and
// drags the view along with the mouse. The world creates and kills it.
#pragma once

#include "framework/entity/CEntity.h"

namespace OrbinFramework {

class CTerrainEntity;

class CChooseRegionEntity : public CEntity {
public:
    explicit CChooseRegionEntity(CTerrainEntity* world);
    // Closes the drag hint once the player has really dragged.
    ~CChooseRegionEntity() override;

    void Update(float dt) override;

    // Straight-line distance in pixels from the press to the mouse now.
    float GetDragDistance() const;

    // Screen pixels.
    float lastX, lastY;
    float startX, startY;
    // Not owned: the world is the parent.
    CTerrainEntity* world;

    // Live drags; above 0 means a drag is in progress (keys and edge arrows wait).
    static int LiveCount;
};

}  // namespace OrbinFramework
