// The kindergarten: the play cells of its footprint ('K') where children
// stroll and swings stand, and one check 500 s after it was made or loaded
// that sends the children off when no adult is among them. The world keeps
// the last one made as its kindergarten. Owned by the entity manager like
// every object; the check timer is a child.
#pragma once

#include "world/CObject.h"

#include <vector>

namespace OrbinFramework {

class CHumanEntity;

class CKinderGartenEntity : public CObject {
public:
    static constexpr int kCheckTimerId = 13;
    static constexpr int kCheckEvent = 101;
    static constexpr float kCheckSeconds = 500.0f;

    CKinderGartenEntity(SObjectDescription* objectDescription, float objectOrder, const hgeVector& position);

    void OnTimer(int timerId, int eventId) override;

    // The footprint's 'K' letters inside the world's grid, from the anchor
    // at the object's position; called once the kindergarten has a world.
    void CollectPlayCells(const CTerrainEntity& terrain);
    bool IsPlayCell(const hgeVector& c) const;
    // The first member aged 16 or more on a play cell, or null.
    CHumanEntity* FindAdultInside() const;

    std::vector<hgeVector> playCells;
    // Child; runs once.
    CTimer* checkTimer = nullptr;
};

}  // namespace OrbinFramework
