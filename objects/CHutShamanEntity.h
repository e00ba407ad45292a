// The shaman's hut and its two construction stages: a hut whose completion
// empties every member's wish for love, so the tribe pairs off, and clears
// every selection. Owned by the entity manager like every object.
#pragma once

#include "objects/CHutEntity.h"

namespace OrbinFramework {

class CHutShamanEntity : public CHutEntity {
public:
    CHutShamanEntity(SObjectDescription* objectDescription, float objectOrder, const hgeVector& position);

    CObject* BuildStep(float work, std::string& message) override;
};

}  // namespace OrbinFramework
