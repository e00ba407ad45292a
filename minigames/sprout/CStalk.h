#pragma once

#include "framework/entity/CEntity.h"

namespace OrbinFramework {

// The stalk under a flower of the level select, shown from the flower's
// centre down to its ground. Never updated.
class CStalk : public CEntity {
public:
    explicit CStalk(float stalkLength);

    void Render() override;

    float length;
};

}  // namespace OrbinFramework
