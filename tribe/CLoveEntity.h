// The rising hearts over a couple in love: one heart per burst, each with
// its own key-frame effector. The love entity itself neither draws nor
// updates; its owner kills it once IsFinished. A child of the member (or
// hut), owned by the entity manager.
#pragma once

#include "framework/entity/CEntity.h"

#include <vector>

namespace OrbinFramework {

class CAnimationEffector;

class CLoveEntity : public CEntity {
public:
    CLoveEntity();

    // A heart that appears after delay seconds and swings out to the right
    // first when side is set.
    void AddBurst(float delay, bool side);
    // Every burst has run its keys; true also with no burst.
    bool IsFinished() const;

    // Children of the hearts, in the order added; not owned.
    std::vector<CAnimationEffector*> bursts;
};

}  // namespace OrbinFramework
