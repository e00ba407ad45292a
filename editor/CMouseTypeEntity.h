// The mask brush's outline: a rectangle around the mouse in the colour of the
// cell type the brush paints. It follows the engine's mouse itself, so its
// own position, alpha and scale play no part. With a world it first tints
// the painted cells on screen, so that the mask being edited can be seen.
// Owned by the entity manager.
#pragma once

#include "framework/entity/CEntity.h"

namespace OrbinFramework {

class CTerrainEntity;

class CMouseTypeEntity : public CEntity {
public:
    CMouseTypeEntity(int outlineWidth, int outlineHeight, int brushType);

    void Render() override;

    // Pixels.
    int width;
    int height;
    // The ObjectType value painted.
    int cellType;
    // Not owned: the editor's world, which outlives the brush. Null draws
    // the outline alone.
    CTerrainEntity* world = nullptr;

private:
    void RenderMask();
};

}  // namespace OrbinFramework
