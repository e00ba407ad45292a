// The ripple where a drop lands: it grows and fades for 2.5 s, then goes.
#pragma once

#include "framework/entity/CEntity.h"

namespace OrbinFramework {

class CAnimationEffector;

class CSkinWellEntity : public CEntity {
public:
    static constexpr float kLifeSeconds = 2.5f;

    CSkinWellEntity();
    void Update(float dt) override;

    // A child of the ripple's sprite.
    CAnimationEffector* effector = nullptr;
};

}  // namespace OrbinFramework
