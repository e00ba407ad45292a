/*
 * Starts and ends the short effects of the board and looks up its cell size and audio. An
 * animation or a burst is set up completely and started before the manager receives it. Animations
 * are then followed through the caller's pointer, while a burst carries its own effector that ends
 * it.
 */
#include "minigames/match3/Match3Parts.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/AddToManager.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CMortalEffector.h"
#include "framework/entity/CParticleEntity.h"
#include "framework/gui/DialogParts.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"

namespace OrbinFramework {

namespace {

constexpr float kShippedCellSize = 50.0f;

}  // namespace

// The target must not be null, as its engine is read for the manager. Keys go in before Start,
// which applies the first ones.
CAnimationEffector* StartMatch3Animation(CEntity* target, std::initializer_list<SMatch3Key> keys) {
    auto* animation = new CAnimationEffector;
    animation->playMode = CAnimationEffector::PLAY_ONCE;
    animation->AttachTo(target);
    for (const SMatch3Key& k : keys) animation->AddKey(k.track, k.time, k.value);
    animation->Start();
    AddToManager(target->engine, animation);
    return animation;
}

// Null counts as not done, so after KillMatch3Animation this answers false; a caller has to tell
// "none" from "still running" itself.
bool Match3AnimationDone(const CAnimationEffector* animation) { return animation && animation->paused; }

void KillMatch3Animation(CAnimationEffector*& animation) {
    if (animation) animation->Kill();
    animation = nullptr;
}

float Match3CellSize(CEngine* engine) {
    hgeResourceManager* resources = engine ? engine->resources : nullptr;
    hgeSprite* cell = resources ? resources->GetSprite("Cell") : nullptr;
    return cell ? cell->GetWidth() : kShippedCellSize;
}

CAudioManager* Match3Audio(CEngine* engine) { return DialogAudio(engine); }

CParticleEntity* MakeMatch3Burst(const CEntity* at) {
    auto* burst = new CParticleEntity;
    burst->SetLayer(20.0f);
    burst->SetPosition(at->GetAbsoluteX(), at->GetAbsoluteY());
    return burst;
}

void FireMatch3Burst(CParticleEntity* burst) {
    burst->Fire();
    AddToManager(burst->engine, burst);
    auto* mortal = new CMortalEffector(1.0f);
    mortal->AttachTo(burst);
    AddToManager(burst->engine, mortal);
}

}  // namespace OrbinFramework
