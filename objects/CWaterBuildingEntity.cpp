/*
 * Keeps two drops falling from a building's spout. When Update finds a landed drop, it kills it,
 * starts a new one with a random fall time and adds a ripple, which removes itself later. The
 * positions, times and scale all come from the water settings given to the constructor.
 */
#include "objects/CWaterBuildingEntity.h"

#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "objects/CDropletEntity.h"
#include "objects/CSkinWellEntity.h"

namespace OrbinFramework {

namespace {

constexpr float kEffectOrder = 0.0001f;

}  // namespace

CWaterBuildingEntity::CWaterBuildingEntity(SObjectDescription* d, float objectOrder, const hgeVector& position,
                                           const SWater& w)
    : CObject(d, objectOrder, position), water(w) {
    // The second drop falls faster, so the first landing comes at 0.7 s.
    AddDroplet(1.0f);
    AddDroplet(0.7f);
}

void CWaterBuildingEntity::AddDroplet(float fallSeconds) {
    auto* droplet = new CDropletEntity(fallSeconds, water.fallPixels);
    droplet->AttachTo(this);
    droplet->SetOrder(kEffectOrder);
    droplet->SetPosition(water.spout.x, water.spout.y);
    droplet->OnPositionChanged();
    if (engine && engine->entityManager) engine->entityManager->Add(droplet);
    droplets.push_back(droplet);
}

void CWaterBuildingEntity::Update(float dt) {
    CObject::Update(dt);
    for (auto it = droplets.begin(); it != droplets.end(); ++it) {
        if (!(*it)->IsFinished()) continue;
        (*it)->Kill();
        // The erase and the push_back in AddDroplet both invalidate the iterator, so the loop must
        // end with the return below. If both drops land in one frame, the second is handled on the
        // next Update.
        droplets.erase(it);
        // Without an engine the shortest fall time is used.
        const float fall = engine && engine->hge ? engine->hge->Random_Float(water.minFall, water.maxFall) : water.minFall;
        AddDroplet(fall);
        auto* ripple = new CSkinWellEntity;
        ripple->AttachTo(this);
        ripple->SetOrder(kEffectOrder);
        ripple->SetPosition(water.ripple.x, water.ripple.y);
        ripple->OnPositionChanged();
        ripple->SetScale(water.rippleScale);
        ripple->OnScaleChanged();
        if (engine && engine->entityManager) engine->entityManager->Add(ripple);
        return;
    }
}

}  // namespace OrbinFramework
