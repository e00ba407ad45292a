/*
 * Everything is built in the constructor: the sprite hangs under the holder, the effector under
 * the sprite, and both go to the entity manager when there is one. IsFinished then reads the end
 * of the fall from the effector's paused state.
 */
#include "objects/CDropletEntity.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/hge/hgeSprite.h"

namespace OrbinFramework {

namespace {

void Add(CEntity* e) {
    if (e->engine && e->engine->entityManager) e->engine->entityManager->Add(e);
}

}  // namespace

CDropletEntity::CDropletEntity(float fallSeconds, float fallPixels) {
    SetVisible(false);
    SetUpdatable(false);
    drop = new CSpriteEntity;
    drop->AttachTo(this);
    // Without the picture the fall is still built below, so IsFinished does not depend on the art.
    if (hgeSprite* s = LookupSprite(engine, "WellDroplet")) drop->SetSpriteCopy(*s);
    Add(drop);
    fall = new CAnimationEffector;
    fall->AttachTo(drop);
    fall->playMode = CAnimationEffector::PLAY_ONCE;
    fall->AddKey(CAnimationEffector::TRACK_Y, 0.0f, 0.0f);
    fall->AddKey(CAnimationEffector::TRACK_Y, fallSeconds, fallPixels);
    fall->Start();
    Add(fall);
}

bool CDropletEntity::IsFinished() const { return fall && fall->IsPaused(); }

}  // namespace OrbinFramework
