/*
 * Plays the angel's picture and its rise. The constructor attaches the picture, StartRise adds the
 * effector that moves and fades the entity, and Update watches that effector for its end. The
 * position has to be set before StartRise is called.
 */
#include "tribe/CAngelEntity.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeResourceManager.h"

namespace OrbinFramework {

CAngelEntity::CAngelEntity() {
    picture = new CAnimEntity;
    picture->AttachTo(this);
    if (hgeAnimation* source = engine && engine->resources ? engine->resources->GetAnimation("Death") : nullptr) {
        picture->SetAnimationCopy(*source);
        picture->animation->Play();
    }
    if (engine && engine->entityManager) engine->entityManager->Add(picture);
}

void CAngelEntity::StartRise() {
    if (rise) return;
    rise = new CAnimationEffector;
    rise->AttachTo(this);
    rise->playMode = CAnimationEffector::PLAY_ONCE;
    rise->AddKey(CAnimationEffector::TRACK_ALPHA, 0.0f, 0.2f);
    rise->AddKey(CAnimationEffector::TRACK_ALPHA, 1.0f, 1.0f);
    rise->AddKey(CAnimationEffector::TRACK_ALPHA, 3.0f, 1.0f);
    rise->AddKey(CAnimationEffector::TRACK_ALPHA, 5.0f, 0.0f);
    // The keys hold absolute heights read from y now: an angel at 300 climbs to 200.
    rise->AddKey(CAnimationEffector::TRACK_Y, 0.0f, y);
    rise->AddKey(CAnimationEffector::TRACK_Y, 5.0f, y - 100.0f);
    rise->Start();
    if (engine && engine->entityManager) engine->entityManager->Add(rise);
}

void CAngelEntity::Update(float dt) {
    CEntity::Update(dt);
    // A paused effector counts as finished. Before StartRise there is none, so the angel stays.
    if (rise && rise->IsPaused()) Kill();
}

}  // namespace OrbinFramework
