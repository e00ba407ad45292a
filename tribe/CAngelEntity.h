// The angel that rises over a dying member: it brightens, rises 100 px and
// fades over 5 s, then kills itself. A child of the world (world pixels), so
// it keeps its place over the member when the view moves. Owned by the
// entity manager; its animation and effector are children.
#pragma once

#include "framework/entity/CEntity.h"

namespace OrbinFramework {

class CAnimEntity;
class CAnimationEffector;

class CAngelEntity : public CEntity {
public:
    CAngelEntity();

    void Update(float dt) override;
    // Once; nothing when the rise already runs.
    void StartRise();

    CAnimEntity* picture = nullptr;
    CAnimationEffector* rise = nullptr;
};

}  // namespace OrbinFramework
