// One sound track and the entities on the island sounding it: the track is
// as loud as the entity nearest the screen centre. The world owns the groups
// and drives them once per frame; a group owns neither its track nor its
// entities, and deleting it does not stop the track. Members and objects
// both sound through groups, so entities are held by their base type.
#pragma once

#include <vector>

namespace OrbinFramework {

class CEntity;
class CSoundTrack;

class CPositionalSoundGroup {
public:
    // Beyond this many pixels from the screen centre an entity is barely heard.
    static constexpr float kHearingRadius = 300.0f;
    static constexpr float kCentreX = 400.0f;
    static constexpr float kCentreY = 300.0f;
    static constexpr float kQuietest = 0.001f;

    explicit CPositionalSoundGroup(CSoundTrack* soundTrack) : track(soundTrack) {}

    // No duplicates.
    void AddObject(CEntity* entity);
    void RemoveObject(CEntity* entity);
    bool HasObject(const CEntity* entity) const;
    // The greatest closeness of the entities times the current player's
    // sound volume, at least the quietest; the track clamps it again.
    void UpdateVolume();
    // 1 at the screen centre, 0 at the hearing radius, the quietest beyond.
    static float GetCloseness(float screenX, float screenY);

    // Not owned.
    CSoundTrack* track;
    // Not owned.
    std::vector<CEntity*> objects;
};

}  // namespace OrbinFramework
