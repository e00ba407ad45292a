/*
 * A burst builds a small chain, a heart under this entity and an effector under the heart, and
 * registers both with the entity manager. From then on the effectors do the moving, and IsFinished
 * reads their paused state through the pointers kept here.
 */
#include "tribe/CLoveEntity.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/ResourceLookup.h"

namespace OrbinFramework {

namespace {

// Half the width of the band the hearts swing across, in pixels.
constexpr float kSwing = 17.5f;
// Rise per half second.
constexpr float kRise = 7.0f;
constexpr int kSteps = 6;
// Last key after the delay: the heart is gone.
constexpr float kLife = 7.0f;

}  // namespace

CLoveEntity::CLoveEntity() {
    SetVisible(false);
    SetUpdatable(false);
}

// The path is built from this entity's x and y at the time of the call, so place it before adding
// bursts; a later move does not change the keys.
void CLoveEntity::AddBurst(float d, bool side) {
    auto* heart = new CSpriteEntity;
    if (hgeSprite* s = LookupSprite(engine, "PartLove")) heart->SetSpriteCopy(*s);
    heart->AttachTo(this);
    CEntityManager* manager = engine ? engine->entityManager : nullptr;
    if (manager) manager->Add(heart);

    auto* fx = new CAnimationEffector;
    fx->AttachTo(heart);
    using A = CAnimationEffector;
    fx->AddKey(A::TRACK_ALPHA, 0.0f, 0.0f);
    fx->AddKey(A::TRACK_ALPHA, d, 0.1f);
    fx->AddKey(A::TRACK_ALPHA, d + 0.5f, 1.0f);
    fx->AddKey(A::TRACK_SCALE, d, 0.0f);
    fx->AddKey(A::TRACK_SCALE, d + 0.5f, 1.0f);
    const float sign = side ? 1.0f : -1.0f;
    // With d = 0 the height keys run y + 7 at 0.5 s, y at 1 s, y - 7 at 1.5 s and so on to y - 70
    // at 6 s. The random offsets of up to 5 pixels keep the swings from looking alike.
    for (int k = 0; k < kSteps; ++k) {
        const float t = d + 1.0f + static_cast<float>(k);
        fx->AddKey(A::TRACK_Y, t - 0.5f, y - 2.0f * kRise * k + kRise);
        fx->AddKey(A::TRACK_Y, t, y - 2.0f * kRise * k);
        const float r1 = engine && engine->hge ? engine->hge->Random_Float(-5.0f, 5.0f) : 0.0f;
        const float r2 = engine && engine->hge ? engine->hge->Random_Float(-5.0f, 5.0f) : 0.0f;
        fx->AddKey(A::TRACK_X, t - 0.5f, x - sign * kSwing + r1);
        fx->AddKey(A::TRACK_X, t, x + sign * kSwing + r2);
    }
    fx->AddKey(A::TRACK_SCALE, d + kLife, 0.0f);
    fx->AddKey(A::TRACK_ALPHA, d + kLife, 0.0f);
    fx->Start();
    if (manager) manager->Add(fx);
    bursts.push_back(fx);
}

bool CLoveEntity::IsFinished() const {
    for (const CAnimationEffector* fx : bursts)
        if (!fx->IsPaused()) return false;
    return true;
}

}  // namespace OrbinFramework
