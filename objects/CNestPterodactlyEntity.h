// A pterodactyl nest (a building): free, or holding one gold piece that a
// pterodactyl dropped. A left click on the nest takes the gold, which flies
// to the score and pays 3 experience. The gold sparkles every 3 s.
// Owned by the entity manager like every object; the gold is its child, the
// fall, the sparkle timer and the sparkle are the gold's.
#pragma once

#include "world/CObject.h"

namespace OrbinFramework {

class CAnimationEffector;
class CParticleEntity;
class CSpriteEntity;

class CNestPterodactlyEntity : public CObject {
public:
    static constexpr int kSparkleTimerId = 10;
    static constexpr int kSparkleEvent = 101;
    static constexpr float kSparkleSeconds = 3.0f;

    CNestPterodactlyEntity(SObjectDescription* objectDescription, float objectOrder, const hgeVector& position);
    ~CNestPterodactlyEntity() override;

    // Takes the gold on a click; forgets a finished fall.
    void Update(float dt) override;
    // "eggs" after the object frame: "1" while it holds gold.
    bool Save(TiXmlElement* element) override;
    // Without "eggs" the nest is free.
    bool Load(const TiXmlElement* element) override;
    void OnTimer(int timerId, int eventId) override;

    // Replaces any gold; with the fall it drops in and comes to rest at
    // (35, 15), without it lies at (30, 20).
    void PutGold(bool withFall);
    void RemoveGold();
    bool HasGold() const { return gold != nullptr; }
    // Not while a player who uses hints still has the overview map's hint to see.
    bool CanTakeGold() const;

    // Children; null when there is no gold.
    CSpriteEntity* gold = nullptr;
    CAnimationEffector* drop = nullptr;
    CTimer* sparkleTimer = nullptr;
    CParticleEntity* sparkle = nullptr;
};

}  // namespace OrbinFramework
