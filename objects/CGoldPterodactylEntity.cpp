/*
 * Flies a gold piece along a curve to the score and pays for it on arrival. The constructor gives
 * the sprite and the particle trail a separate effector each, both from CreateFlight with the same
 * start, so they follow the same path. Update watches only the sprite's effector and ends the
 * entity when that one pauses.
 */
#include "objects/CGoldPterodactylEntity.h"

#include "app/CGameData.h"
#include "app/SPlayerProfile.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/AddToManager.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CParticleEntity.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/ResourceLookup.h"
#include "hud/panel/CPanelScreen.h"

namespace OrbinFramework {

hgeVector CGoldPterodactylEntity::Target() {
    return hgeVector(CPanelScreen::kScoreX, CPanelScreen::kScoreY + 10.0f);
}

CGoldPterodactylEntity::CGoldPterodactylEntity(const hgeVector& start) {
    SetLayer(32.5f);
    sprite = new CSpriteEntity;
    if (hgeSprite* s = LookupSprite(engine, "PterodactylPart")) sprite->SetSpriteCopy(*s);
    sprite->AttachTo(this);
    AddToManager(engine, sprite);
    flight = CreateFlight(sprite, start);
    // Only the sprite shrinks, to a fifth of its size; the trail's effector gets position keys
    // alone.
    flight->AddKey(CAnimationEffector::TRACK_SCALE, 0.0f, 1.0f);
    flight->AddKey(CAnimationEffector::TRACK_SCALE, kFlightSeconds, 0.2f);

    trail = new CParticleEntity;
    trail->AttachTo(this);
    trail->SetOrder(-1.0f);
    trail->Load("data\\Particle\\trail_nest_pterodactyl.psi", "PartNestPterodactyl");
    trail->Fire();
    AddToManager(engine, trail);
    CreateFlight(trail, start);
}

CGoldPterodactylEntity::~CGoldPterodactylEntity() = default;

CAnimationEffector* CGoldPterodactylEntity::CreateFlight(CEntity* e, const hgeVector& s) {
    const hgeVector t = Target();
    // A cubic curve that swings out to the right and comes in level with the target.
    const bool above = s.y < t.y;
    const hgeVector p1(s.x + 200.0f, above ? s.y + 50.0f : s.y - 50.0f);
    // The x lies a third of the way back from the target: a start at 700 and a target at 100 give
    // 300. For a start level with or below the target, the y mirrors the start's height about it:
    // 500 and 100 give -300.
    const hgeVector p2(t.x + (s.x - t.x) / 3.0f, above ? t.y : 2.0f * t.y - s.y);
    auto* effector = new CAnimationEffector;
    effector->AttachTo(e);
    effector->playMode = CAnimationEffector::PLAY_ONCE;
    for (int i = 0; i < kKeys; ++i) {
        const float u = float(i) / float(kKeys);
        const float v = 1.0f - u;
        // Cubic Bezier weights, which add up to 1 for every u. The last key, i = 19, has u = 0.95
        // and a time of 2.375 s.
        const hgeVector b = s * (v * v * v) + p1 * (3.0f * u * v * v) + p2 * (3.0f * u * u * v) + t * (u * u * u);
        const float time = float(i) * kFlightSeconds / float(kKeys);
        effector->AddKey(CAnimationEffector::TRACK_X, time, b.x);
        effector->AddKey(CAnimationEffector::TRACK_Y, time, b.y);
    }
    effector->Start();
    AddToManager(e->engine, effector);
    return effector;
}

void CGoldPterodactylEntity::Update(float) {
    // The dead test keeps the reward from being paid again if another update comes after Kill.
    // With no current player the gold still dies, unpaid.
    if (dead || !flight || !flight->IsPaused()) return;
    Kill();
    if (SPlayerProfile* player = GetGameData()->GetCurrentPlayer())
        player->SetExperience(player->experience + kExperience);
}

}  // namespace OrbinFramework
