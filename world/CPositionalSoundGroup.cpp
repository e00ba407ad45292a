/*
 * Keeps a list of sounding entities and turns their absolute positions into one track volume,
 * taking the maximum closeness rather than a sum, so a crowd is no louder than its nearest member.
 */
#include "world/CPositionalSoundGroup.h"

#include "app/CGameData.h"
#include "app/SPlayerProfile.h"
#include "framework/engine/CSoundTrack.h"
#include "framework/entity/CEntity.h"

#include <algorithm>
#include <cmath>

namespace OrbinFramework {

void CPositionalSoundGroup::AddObject(CEntity* entity) {
    if (!HasObject(entity)) objects.push_back(entity);
}

void CPositionalSoundGroup::RemoveObject(CEntity* entity) {
    // An entity has to leave the group before it is deleted, since UpdateVolume dereferences each
    // stored pointer.
    objects.erase(std::remove(objects.begin(), objects.end(), entity), objects.end());
}

bool CPositionalSoundGroup::HasObject(const CEntity* entity) const {
    return std::find(objects.begin(), objects.end(), entity) != objects.end();
}

void CPositionalSoundGroup::UpdateVolume() {
    float volume = kQuietest;
    for (CEntity* entity : objects)
        volume = std::max(volume, GetCloseness(entity->GetAbsoluteX(), entity->GetAbsoluteY()));
    const SPlayerProfile* current = GetGameData()->GetCurrentPlayer();
    if (current) volume *= current->options.SoundVolume;
    // Raised again after the scaling: with SoundVolume 0 the track still gets 0.001.
    volume = std::max(volume, kQuietest);
    if (track) track->SetVolume(volume);
}

float CPositionalSoundGroup::GetCloseness(float screenX, float screenY) {
    const float distance = std::hypot(screenX - kCentreX, screenY - kCentreY);
    if (distance > kHearingRadius) return kQuietest;
    // 150 pixels away gives 0.5.
    return 1.0f - distance / kHearingRadius;
}

}  // namespace OrbinFramework
