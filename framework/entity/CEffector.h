#pragma once

#include "framework/entity/CEntity.h"

namespace OrbinFramework {

// Invisible entity that drives its parent every frame and dies with it.
class CEffector : public CEntity {
public:
    CEffector();
};

}  // namespace OrbinFramework
