#include "objects/CHutShamanEntity.h"

#include "app/ObjectType.h"
#include "tribe/CHumanEntity.h"
#include "world/CTerrainEntity.h"

namespace OrbinFramework {

CHutShamanEntity::CHutShamanEntity(SObjectDescription* objectDescription, float objectOrder,
                                   const hgeVector& position)
    : CHutEntity(objectDescription, objectOrder, position) {}

CObject* CHutShamanEntity::BuildStep(float work, std::string& message) {
    // The stage is removed inside the step: only the world is touched after it.
    CTerrainEntity* terrain = world;
    CObject* next = CObject::BuildStep(work, message);
    if (!next || next->GetType() != HUT_SHAMAN || !terrain) return next;
    for (CHumanEntity* h : terrain->humans) h->SetVivacity(0.0f);
    for (CHumanEntity* h : terrain->humans) h->SetSelected(false);
    return next;
}

}  // namespace OrbinFramework
