// The mask brush's outline: a rectangle around the mouse in the colour of the
// cell type the brush paints. It follows the engine's mouse itself, so its
// own position, alpha and scale play no part. Owned by the entity manager.
#pragma once

#include "framework/entity/CEntity.h"

namespace OrbinFramework {

class CMouseTypeEntity : public CEntity {
public:
    CMouseTypeEntity(int outlineWidth, int outlineHeight, int brushType);

    void Render() override;

    // Pixels.
    int width;
    int height;
    // The ObjectType value painted.
    int cellType;
};

}  // namespace OrbinFramework
