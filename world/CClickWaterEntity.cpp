/*
 * Plays a one-shot ripple driven by a child effector. The constructor sets up the whole animation
 * and restarts the water sound; after that Update only watches for the end of the effector, and
 * Render draws the sprite with the ripple's absolute transform.
 */
#include "world/CClickWaterEntity.h"

#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"
#include "framework/engine/CSoundTrack.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/hge/hgeSprite.h"

namespace OrbinFramework {

CClickWaterEntity::CClickWaterEntity() {
    sprite = LookupSprite(engine, "ClickWater");
    effector = new CAnimationEffector;
    effector->playMode = CAnimationEffector::PLAY_ONCE;
    effector->AttachTo(this);
    // Alpha peaks at second 1 while both scales run on to second 2, so the ripple keeps spreading
    // as it fades; it ends stretched more across (1.8) than down (1.0).
    effector->AddKey(CAnimationEffector::TRACK_ALPHA, 0.0f, 0.0f);
    effector->AddKey(CAnimationEffector::TRACK_ALPHA, 1.0f, 1.0f);
    effector->AddKey(CAnimationEffector::TRACK_ALPHA, 2.0f, 0.0f);
    effector->AddKey(CAnimationEffector::TRACK_HSCALE, 0.0f, 0.2f);
    effector->AddKey(CAnimationEffector::TRACK_HSCALE, 2.0f, 1.8f);
    effector->AddKey(CAnimationEffector::TRACK_VSCALE, 0.0f, 0.2f);
    effector->AddKey(CAnimationEffector::TRACK_VSCALE, 2.0f, 1.0f);
    effector->Start();
    if (engine && engine->entityManager) engine->entityManager->Add(effector);

    // One shared sound: a second click restarts it.
    CSoundTrack* sound = engine && engine->audio ? engine->audio->GetSound("ClickInWater") : nullptr;
    if (sound && sound->GetStream()) {
        sound->GetStream()->reset();
        sound->GetStream()->setVolume(engine->audio->GetSoundVolume());
        sound->GetStream()->play();
    }
}

void CClickWaterEntity::Update(float) {
    // The effector pauses itself after its last key.
    if (effector && effector->IsPaused()) Kill();
}

void CClickWaterEntity::Render() {
    if (!sprite) return;
    const SAbsTransform t = GetAbsoluteTransform();
    const DWORD colour = (DWORD(static_cast<int>(t.alpha * 255.0f) & 0xFF) << 24) | 0x00FFFFFFu;
    // The sprite is shared, so the colour has to be set before each draw; alpha 0.5 gives 127,
    // hence 0x7FFFFFFF.
    sprite->SetColor(colour);
    sprite->RenderEx(t.x, t.y, 0.0f, t.sx, t.sy);
}

}  // namespace OrbinFramework
