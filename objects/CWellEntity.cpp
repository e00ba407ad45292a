/*
 * Gives the base class the well's water layout and sets its sound.
 */
#include "objects/CWellEntity.h"

#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"

namespace OrbinFramework {

CWellEntity::CWellEntity(SObjectDescription* d, float objectOrder, const hgeVector& position)
    : CWaterBuildingEntity(d, objectOrder, position, {{-38.0f, -50.0f}, 75.0f, 0.9f, 1.1f, {-38.0f, 30.0f}, 1.0f}) {
    // With no engine or audio manager the track is set to null.
    SetSoundTrack(engine && engine->audio ? engine->audio->GetSound("FlowWater") : nullptr);
}

}  // namespace OrbinFramework
