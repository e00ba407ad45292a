/*
 * Runs an owned particle system in step with the entity: Load creates it, Fire or an expired delay
 * starts it at the absolute position, and the position and scale hooks pass changes on to it.
 * Until Load has run, the null checks turn updating, firing and drawing into no-ops.
 */
#include "framework/entity/CParticleEntity.h"

#include "framework/entity/ResourceLookup.h"
#include "framework/hge/hgeParticleSystem.h"

namespace OrbinFramework {

namespace {
// Long frames would make bursts of particles at once.
constexpr float kMaxStep = 0.03f;
}

CParticleEntity::CParticleEntity() = default;

CParticleEntity::~CParticleEntity() { delete system; }

void CParticleEntity::Load(const std::string& descriptionPath, const std::string& spriteName) {
    delete system;
    system = new hgeParticleSystem(descriptionPath.c_str(), LookupSprite(engine, spriteName));
    const SAbsTransform t = GetAbsoluteTransform();
    system->MoveTo(t.x, t.y, false);
}

void CParticleEntity::Fire() {
    elapsed = 0.0f;
    if (delay == 0.0f && system) {
        const SAbsTransform t = GetAbsoluteTransform();
        system->FireAt(t.x, t.y);
    }
}

void CParticleEntity::Update(float dt) {
    if (!system) return;
    const float step = dt > kMaxStep ? kMaxStep : dt;
    system->Update(step);
    // A delay of 0 means nothing is armed. The count uses capped steps, so with 0.1 s frames a 0.3
    // s delay takes about ten updates, or one second.
    if (delay == 0.0f) return;
    elapsed += step;
    if (elapsed >= delay) {
        const SAbsTransform t = GetAbsoluteTransform();
        system->FireAt(t.x, t.y);
        delay = 0.0f;
        elapsed = 0.0f;
    }
}

void CParticleEntity::Render() {
    if (system) system->Render();
}

void CParticleEntity::OnPositionChanged() {
    if (!system) return;
    const SAbsTransform t = GetAbsoluteTransform();
    system->MoveTo(t.x, t.y, moveParticles);
}

void CParticleEntity::OnScaleChanged() {
    if (system) system->SetScale(GetAbsoluteScale());
}

}  // namespace OrbinFramework
