// The camp: the tribe's fire pit, lit once by a member sent to it and then
// burning for good, with a tuft of grass drawn for each grass in stock (at
// most five). Every 900 s it may make one healthy, idle member ill. Owned by
// the entity manager like every object; the fire and the illness timer are
// children kept here to be killed or read.
#pragma once

#include "world/CObject.h"

class hgeSprite;

namespace OrbinFramework {

class CParticleEntityEx;

class CCampEntity : public CObject {
public:
    static constexpr int kIllnessTimerId = 2;
    static constexpr int kIllnessEvent = 101;
    static constexpr float kIllnessSeconds = 900.0f;

    CCampEntity(SObjectDescription* objectDescription, float objectOrder, const hgeVector& position);

    void Render() override;
    bool Save(TiXmlElement* element) override;
    // Only the camp's own keys; the build state of a camp is never saved.
    bool Load(const TiXmlElement* element) override;
    void OnTimer(int timerId, int eventId) override;

    void StartFire();
    bool HasFire() const { return fire != nullptr; }

    // Shared resource; may be null.
    hgeSprite* grassSprite = nullptr;
    // Children; no fire: unlit.
    CParticleEntityEx* fire = nullptr;
    CTimer* illnessTimer = nullptr;
};

}  // namespace OrbinFramework
