// The member's sounds: every one is played at the member's place through the
// world's sound groups; adults and youths speak with their own voice set,
// children with the one shared child's sound.
#include "tribe/CHumanEntity.h"

#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"
#include "world/CTerrainEntity.h"

namespace OrbinFramework {

namespace {

CSoundTrack* ChildSound(CEngine* engine) {
    return engine && engine->audio ? engine->audio->GetSound("DivertAdult") : nullptr;
}

}  // namespace

void CHumanEntity::PlaySound(CSoundTrack* track) {
    CTerrainEntity* world = GetWorld();
    if (track && world) world->PlayObjectSound(track, this);
}

void CHumanEntity::PlayGoVoice() {
    // At exactly 10 a member is sent off with the child's sound.
    if (age > kChildAge)
        PlaySound(music.NextGoSound());
    else
        PlaySound(ChildSound(engine));
}

void CHumanEntity::PlayDialogVoice() {
    // ... but already talks like an adult while working.
    if (age < kChildAge)
        PlaySound(ChildSound(engine));
    else
        PlaySound(music.NextDialogSound());
}

}  // namespace OrbinFramework
