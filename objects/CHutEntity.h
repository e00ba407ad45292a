// A finished hut (HUT_1, HUT_2, HUT_3): members come in to sleep, or a
// couple to make a child, vanish inside and come out when the sleep or the
// love is over. The first finished hut also switches on the falling of
// hunger and tiredness (the world's hut-built flag). Owned by the entity
// manager like every object; the particle, love effect and curtain are
// children that die with it, kept here to be killed early. Occupants are
// kept as member ids and looked up each time: a member that left by another
// way (a partner's order, death) simply drops out of the list.
#pragma once

#include "world/CObject.h"

#include <string>
#include <vector>

namespace OrbinFramework {

class CAnimEntity;
class CHumanEntity;
class CLoveEntity;
class CParticleEntityEx;

class CHutEntity : public CObject {
public:
    CHutEntity(SObjectDescription* objectDescription, float objectOrder, const hgeVector& position);

    void Update(float dt) override;
    // Occupied: the "someone is inside" message instead of the question.
    void AskDelete() override;

    // Empty, or some occupant is the member's husband or wife.
    bool MayEnter(const CHumanEntity* human) const;
    // The caller decided the member may enter; starts sleep or love.
    void AddOccupant(CHumanEntity* human);
    void RemoveOccupant(const CHumanEntity* human);
    void ClearOccupants();
    // Members still inside, in order of entry.
    std::vector<CHumanEntity*> GetOccupants() const;
    bool HasOccupants() const { return !GetOccupants().empty(); }
    // The member is in the list, inside or not.
    bool Lists(const CHumanEntity* human) const;
    // Replaces the door curtain by a looping copy of the animation.
    void SetCurtain(const std::string& animationName, const hgeVector& offset);

    // The hut-built flag for a finished hut type (not a stage) on a world.
    static void MarkHutBuilt(CTerrainEntity* terrain, int type);

    // Member ids in order of entry.
    std::vector<int> occupants;
    // Children; null when none.
    CParticleEntityEx* sleepParticle = nullptr;
    CLoveEntity* love = nullptr;
    CAnimEntity* curtain = nullptr;

private:
    // Drops ids of members gone or no longer inside; ends sleep when empty.
    void DropLeftOccupants();
    void KillSleepEffects();
    void WakeOneSleeper();
    void EndLove();
};

}  // namespace OrbinFramework
