/*
 * Builds a short-lived effect from an undrawn container, a sprite child and an effector on that
 * sprite, and removes itself once the effector has paused.
 */
#include "objects/CSkinWellEntity.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/hge/hgeSprite.h"

namespace OrbinFramework {

CSkinWellEntity::CSkinWellEntity() {
    SetVisible(false);
    auto* skin = new CSpriteEntity;
    skin->AttachTo(this);
    if (hgeSprite* s = LookupSprite(engine, "WellSkin")) skin->SetSpriteCopy(*s);
    effector = new CAnimationEffector;
    effector->AttachTo(skin);
    effector->playMode = CAnimationEffector::PLAY_ONCE;
    // Scale and alpha share their key times. Both reach 1 at 2 s; in the last half second the
    // scale goes on to 1.4 while alpha drops to 0, so the ripple is invisible by the time it is
    // killed.
    effector->AddKey(CAnimationEffector::TRACK_SCALE, 0.0f, 0.0f);
    effector->AddKey(CAnimationEffector::TRACK_SCALE, 2.0f, 1.0f);
    effector->AddKey(CAnimationEffector::TRACK_SCALE, kLifeSeconds, 1.4f);
    effector->AddKey(CAnimationEffector::TRACK_ALPHA, 0.0f, 0.0f);
    effector->AddKey(CAnimationEffector::TRACK_ALPHA, 2.0f, 1.0f);
    effector->AddKey(CAnimationEffector::TRACK_ALPHA, kLifeSeconds, 0.0f);
    effector->Start();
    if (engine && engine->entityManager) {
        engine->entityManager->Add(skin);
        engine->entityManager->Add(effector);
    }
}

void CSkinWellEntity::Update(float) {
    if (effector && effector->IsPaused()) Kill();
}

}  // namespace OrbinFramework
