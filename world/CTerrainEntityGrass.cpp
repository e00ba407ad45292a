// The world's ferns: made here rather than by the object factory, listed
// apart from the objects.
#include "world/CTerrainEntity.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "objects/CGrassEntity.h"

#include <algorithm>

namespace OrbinFramework {

CGrassEntity* CTerrainEntity::AddGrass() {
    auto* fern = new CGrassEntity;
    fern->world = this;
    fern->AttachTo(this);
    if (engine && engine->entityManager) engine->entityManager->Add(fern);
    grass.push_back(fern);
    return fern;
}

CGrassEntity* CTerrainEntity::FindGrassAt(const hgeVector& at) const {
    for (CGrassEntity* fern : grass)
        if (fern && fern->GetCell() == at) return fern;
    return nullptr;
}

bool CTerrainEntity::RemoveGrassAt(const hgeVector& at) {
    CGrassEntity* fern = FindGrassAt(at);
    if (!fern) return false;
    grass.erase(std::find(grass.begin(), grass.end(), fern));
    fern->Kill();
    return true;
}

}  // namespace OrbinFramework
