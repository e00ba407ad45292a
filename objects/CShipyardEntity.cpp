/*
 * Passes construction straight to the base class and adds no state or behaviour of its own.
 */
#include "objects/CShipyardEntity.h"

namespace OrbinFramework {

CShipyardEntity::CShipyardEntity(SObjectDescription* objectDescription, float objectOrder,
                                 const hgeVector& position)
    : CObject(objectDescription, objectOrder, position) {}

CShipyardEntity::~CShipyardEntity() = default;

}  // namespace OrbinFramework
