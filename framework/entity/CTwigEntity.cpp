/*
 * Shows one shared sprite whose angle is driven by a looping key-frame effector. The constructor
 * looks the sprite up and starts the swing; Render only draws at the entity's current transform,
 * so the movement comes from the attached effector.
 */
#include "framework/entity/CTwigEntity.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/DrawSprite.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/hge/hgeSprite.h"

namespace OrbinFramework {

CTwigEntity::CTwigEntity(float startAngle, float swingAmplitude, float swingPeriod)
    : amplitude(swingAmplitude), period(swingPeriod) {
    sprite = LookupSprite(engine, "TwigMenu");
    StartSwing(startAngle);
    // The effector does the work.
    updatable = false;
}

CTwigEntity::~CTwigEntity() = default;

void CTwigEntity::Render() {
    if (sprite) DrawSprite(*sprite, 0xFFFFFFFF, *this);
}

void CTwigEntity::StartSwing(float startAngle) {
    if (swing) swing->Kill();
    swing = new CAnimationEffector;
    swing->playMode = CAnimationEffector::PLAY_LOOP;
    swing->AttachTo(this);
    swing->AddKey(CAnimationEffector::TRACK_ANGLE, 0.0f, startAngle);
    swing->AddKey(CAnimationEffector::TRACK_ANGLE, period / 2, startAngle + amplitude);
    // Repeating the first value closes the loop without a jump: start 0.1, amplitude 0.2, period 4
    // give 0.1, 0.3, 0.1 at 0, 2, 4 seconds.
    swing->AddKey(CAnimationEffector::TRACK_ANGLE, period, startAngle);
    swing->Start();
    if (engine && engine->entityManager) engine->entityManager->Add(swing);
}

}  // namespace OrbinFramework
