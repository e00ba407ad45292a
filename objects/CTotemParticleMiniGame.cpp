/*
 * Fires a particle system and moves it along a fixed path with a play-once effector, whose pause
 * is the sign for IsFinished that the burst is over.
 */
#include "objects/CTotemParticleMiniGame.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CParticleEntity.h"

namespace OrbinFramework {

CTotemParticleMiniGame::CTotemParticleMiniGame() {
    CEntityManager* manager = engine ? engine->entityManager : nullptr;
    particle = new CParticleEntity;
    particle->AttachTo(this);
    particle->Load("data\\Particle\\totem_start_mini_game.psi", "PartTotemStartMiniGame");
    particle->SetOrder(1.0f);
    particle->Fire();
    if (manager) manager->Add(particle);

    effector = new CAnimationEffector;
    effector->AttachTo(particle);
    effector->playMode = CAnimationEffector::PLAY_ONCE;
    // Even keys lie left and odd ones right. Key 0 is at (-50, -80) at 0 s, key 1 at (50, -70) at
    // 0.5 s, and key 15 at (50, 70) at 7.5 s.
    for (int i = 0; i < kKeys; ++i) {
        const float t = float(i) * kKeySeconds;
        effector->AddKey(CAnimationEffector::TRACK_X, t, i % 2 == 0 ? -50.0f : 50.0f);
        effector->AddKey(CAnimationEffector::TRACK_Y, t, float(i - 8) * 10.0f);
    }
    effector->Start();
    if (manager) manager->Add(effector);

    // The particle child still draws: only this entity's own flag.
    visible = false;
}

CTotemParticleMiniGame::~CTotemParticleMiniGame() = default;

bool CTotemParticleMiniGame::IsFinished() const { return effector && effector->IsPaused(); }

}  // namespace OrbinFramework
