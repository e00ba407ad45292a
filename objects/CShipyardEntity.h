// The finished shipyard: a plain world object with a class of its own, so
// later behaviour has its place. Its stages stay plain objects; the first
// work on the first stage opens the puzzle (the base class's build step).
#pragma once

#include "world/CObject.h"

namespace OrbinFramework {

class CShipyardEntity : public CObject {
public:
    CShipyardEntity(SObjectDescription* objectDescription, float objectOrder, const hgeVector& position);
    ~CShipyardEntity() override;
};

}  // namespace OrbinFramework
