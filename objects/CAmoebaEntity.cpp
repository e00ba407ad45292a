/*
 * Loops a shimmer by chaining one-shot effectors: the constructor makes the sprite entity and
 * calls Restart, and Update calls it again whenever the effector pauses.
 */
#include "objects/CAmoebaEntity.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/hge/hgeSprite.h"

namespace OrbinFramework {

namespace {

// Without an engine the lower bound is returned, so both peaks are then 0.2.
float Random(CEngine* engine, float from, float to) {
    return engine && engine->hge ? engine->hge->Random_Float(from, to) : from;
}

}  // namespace

CAmoebaEntity::CAmoebaEntity() {
    SetVisible(false);
    shimmer = new CSpriteEntity;
    shimmer->AttachTo(this);
    if (hgeSprite* s = LookupSprite(engine, "WellSkin")) shimmer->SetSpriteCopy(*s);
    if (engine && engine->entityManager) engine->entityManager->Add(shimmer);
    Restart();
}

void CAmoebaEntity::Update(float) {
    if (effector && effector->IsPaused()) Restart();
}

void CAmoebaEntity::Restart() {
    const float px = Random(engine, -15.0f, 15.0f);
    const float py = Random(engine, -5.0f, 5.0f);
    // A finished run ends at alpha 0 and scale 0, so the jump to a new place is not seen.
    shimmer->SetPosition(px, py);
    shimmer->OnPositionChanged();
    // The old effector is killed before its pointer is replaced below.
    if (effector) effector->Kill();
    peakAlpha = Random(engine, 0.2f, 0.9f);
    peakScale = Random(engine, 0.2f, 0.5f);
    effector = new CAnimationEffector;
    // Attached to shimmer, so the keys fade and scale the spot, not this entity.
    effector->AttachTo(shimmer);
    effector->playMode = CAnimationEffector::PLAY_ONCE;
    effector->AddKey(CAnimationEffector::TRACK_ALPHA, 0.0f, 0.0f);
    effector->AddKey(CAnimationEffector::TRACK_ALPHA, 2.0f, peakAlpha);
    effector->AddKey(CAnimationEffector::TRACK_ALPHA, 2.5f, 0.0f);
    effector->AddKey(CAnimationEffector::TRACK_SCALE, 0.0f, 0.0f);
    effector->AddKey(CAnimationEffector::TRACK_SCALE, 2.0f, peakScale);
    effector->AddKey(CAnimationEffector::TRACK_SCALE, 2.5f, 0.0f);
    effector->Start();
    if (engine && engine->entityManager) engine->entityManager->Add(effector);
}

}  // namespace OrbinFramework
