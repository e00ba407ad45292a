#include "tribe/effects/CParticalChopEntity.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CParticleEntityEx.h"
#include "framework/hge/hgeParticleSystem.h"
#include "tribe/CHumanEntity.h"

namespace OrbinFramework {

namespace {
// Order above the member, so the chips fly in front of it.
constexpr float kAboveMember = 0.0001f;
// One tiny step, so the first chips are out on the frame they are made.
constexpr float kFirstStep = 0.001f;
constexpr int kChopFacingEast = 1;
}  // namespace

CParticalChopEntity::CParticalChopEntity(const CHumanEntity& member) {
    float px = member.GetAbsoluteX();
    const float py = member.GetAbsoluteY();
    px += member.facing == kChopFacingEast ? kSideOffset : -kSideOffset;
    SetPosition(px, py);

    float memberLayer = 0.0f;
    float memberOrder = 0.0f;
    member.GetAbsoluteLayerOrder(memberLayer, memberOrder);
    particles = new CParticleEntityEx;
    particles->AttachTo(this);
    particles->SetOrder(memberOrder + kAboveMember);
    particles->SetLayer(memberLayer);
    particles->Load("data\\Particle\\choping.psi", "PartChop");
    particles->SetAbsolutePosition(px, py);
    particles->moveParticles = true;
    particles->Fire();
    if (engine && engine->entityManager) engine->entityManager->Add(particles);
    if (particles->system) particles->system->Update(kFirstStep);
    SetVisible(false);
}

void CParticalChopEntity::Update(float dt) {
    clock += dt;
    if (clock >= kLifeSeconds) Kill();
}

}  // namespace OrbinFramework
