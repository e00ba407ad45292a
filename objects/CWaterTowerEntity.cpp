/*
 * Gives the base class the tower's water layout, then attaches the shimmer and sets the looping
 * water sound.
 */
#include "objects/CWaterTowerEntity.h"

#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "objects/CAmoebaEntity.h"

namespace OrbinFramework {

// The layout numbers go together: spout y -92 plus a 140 pixel fall gives 48, close to the
// ripple's y of 62.
CWaterTowerEntity::CWaterTowerEntity(SObjectDescription* d, float objectOrder, const hgeVector& position)
    : CWaterBuildingEntity(d, objectOrder, position, {{50.0f, -92.0f}, 140.0f, 0.8f, 1.0f, {50.0f, 62.0f}, 0.5f}) {
    shimmer = new CAmoebaEntity;
    shimmer->AttachTo(this);
    shimmer->SetOrder(0.0001f);
    shimmer->SetPosition(-20.0f, -115.0f);
    shimmer->OnPositionChanged();
    if (engine && engine->entityManager) engine->entityManager->Add(shimmer);
    SetSoundTrack(engine && engine->audio ? engine->audio->GetSound("FlowWater") : nullptr);
}

}  // namespace OrbinFramework
