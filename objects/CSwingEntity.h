// A swing in the kindergarten: one child at a time rides it for 10 s, drawn
// swinging in its own colours while the member itself is hidden, then gets
// down and walks back into the play area. The swing also opens the two swing
// hints. Owned by the entity manager like every object; the rope, the child's
// three animations and the ride timer are children kept here to be killed.
#pragma once

#include "world/CObject.h"

namespace OrbinFramework {

class CAnimEntity;
class CSpriteEntity;

class CSwingEntity : public CObject {
public:
    static constexpr int kRideTimerId = 12;
    static constexpr int kRideEvent = 101;
    static constexpr float kRideSeconds = 10.0f;

    CSwingEntity(SObjectDescription* objectDescription, float objectOrder, const hgeVector& position);

    void Update(float dt) override;
    void SetSelected(bool s) override;
    bool Save(TiXmlElement* element) override;
    bool Load(const TiXmlElement* element) override;
    void AskDelete() override;
    void OnTimer(int timerId, int eventId) override;

    bool IsFree() const { return rideTimer == nullptr; }
    // False and nothing changed when busy or without a world.
    bool StartSwinging(int humanId);
    // Ends a ride (the child comes out and walks into the kindergarten) and
    // hangs the empty rope.
    void StopSwinging();
    void ShowChild(bool boy, uint32_t bodyColour);
    void RestoreSwinging(int humanId, bool boy, uint32_t bodyColour);

    // Children; null when none. No ride timer: the swing is free.
    CTimer* rideTimer = nullptr;
    CSpriteEntity* rope = nullptr;
    CAnimEntity* body = nullptr;
    CAnimEntity* shadow = nullptr;
    CAnimEntity* hair = nullptr;
    // The member last put on the swing; -1 before the first ride.
    int childId = -1;

private:
    void KillRide();
    CAnimEntity* AddAnimation(const char* name, const hgeVector& offset, float childOrder, uint32_t colour);
};

}  // namespace OrbinFramework
