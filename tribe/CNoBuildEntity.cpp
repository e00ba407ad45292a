/*
 * A play-once effector takes this entity's alpha through 0, 1 and 0, and Render just draws the
 * sprite with the alpha of the moment.
 */
#include "tribe/CNoBuildEntity.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/DrawSprite.h"
#include "framework/entity/ResourceLookup.h"

namespace OrbinFramework {

CNoBuildEntity::CNoBuildEntity() {
    sprite = LookupSprite(engine, "CastleNoBuild");
    SetOrder(1.0f);
    blink = new CAnimationEffector;
    blink->playMode = CAnimationEffector::PLAY_ONCE;
    blink->AttachTo(this);
    blink->AddKey(CAnimationEffector::TRACK_ALPHA, 0.0f, 0.0f);
    blink->AddKey(CAnimationEffector::TRACK_ALPHA, 1.0f, 1.0f);
    blink->AddKey(CAnimationEffector::TRACK_ALPHA, 2.0f, 0.0f);
    blink->Start();
    // Without an engine or manager the effector is still built and attached, but not registered.
    if (engine && engine->entityManager) engine->entityManager->Add(blink);
    // The effector does the work.
    updatable = false;
}

void CNoBuildEntity::Render() {
    // White leaves the picture's own colours unchanged.
    if (sprite) DrawSprite(*sprite, 0xFFFFFFFF, *this);
}

}  // namespace OrbinFramework
