// The sign over a building site the player may not build yet: it fades in
// over a second, out over the next, and stays transparent until its object
// removes it. A child of the object, owned by the entity manager.
#pragma once

#include "framework/entity/CEntity.h"

class hgeSprite;

namespace OrbinFramework {

class CAnimationEffector;

class CNoBuildEntity : public CEntity {
public:
    CNoBuildEntity();

    void Render() override;

    // Shared resource sprite; may be null.
    hgeSprite* sprite = nullptr;
    // A child; paused once the blink has run.
    CAnimationEffector* blink = nullptr;
};

}  // namespace OrbinFramework
