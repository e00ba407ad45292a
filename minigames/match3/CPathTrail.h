#pragma once

#include "framework/entity/CEntity.h"

namespace OrbinFramework {

class CParticleEntity;
class CTMovEffector;

// Particles running along the tiger's path from cell (x, y), one cell at a
// time at 300 px/s; emission stops where the path ends and the trail dies
// with its last particle; it walks at most the board's cell count. A child
// of the field, which it asks for the path.
class CPathTrail : public CEntity {
public:
    CPathTrail(int x, int y);

    // Builds the particles once attached to the field.
    void OnAttached() override;
    void Update(float dt) override;

    int cellX;
    int cellY;
    float size;
    // Cells walked; at most the board's cell count.
    int steps = 0;
    CTMovEffector* mover = nullptr;
    CParticleEntity* particles = nullptr;
};

}  // namespace OrbinFramework
