#include "world/CTerrainEntity.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "tribe/CPuzzlePartEntity.h"

#include <algorithm>

namespace OrbinFramework {

CPuzzlePartEntity* CTerrainEntity::AddPreciousStone(const std::string& texture, const hgeVector& centre, bool found,
                                                    bool taken, int totem) {
    if (totem > 0)
        for (const CPuzzlePartEntity* stone : preciousStones)
            if (stone->GetTexture() == texture) return nullptr;
    auto* stone = new CPuzzlePartEntity;
    stone->AttachTo(this);
    stone->world = this;
    stone->SetTexture(texture);
    stone->found = found;
    stone->taken = taken;
    stone->totem = totem;
    stone->SetCentre(centre);
    AddToManager(stone);
    preciousStones.push_back(stone);
    return stone;
}

CPuzzlePartEntity* CTerrainEntity::FindPreciousStoneAt(const hgeVector& at) const {
    for (CPuzzlePartEntity* stone : preciousStones)
        if (stone->IsLyingAt(at)) return stone;
    return nullptr;
}

CPuzzlePartEntity* CTerrainEntity::FindTakenPreciousStone() const {
    for (CPuzzlePartEntity* stone : preciousStones)
        if (stone->taken) return stone;
    return nullptr;
}

void CTerrainEntity::RemovePreciousStoneAt(const hgeVector& centre) {
    for (auto it = preciousStones.begin(); it != preciousStones.end(); ++it)
        if ((*it)->centre == centre) {
            (*it)->Kill();
            preciousStones.erase(it);
            return;
        }
}

void CTerrainEntity::RemovePreciousStonesOfTotem(int totem) {
    for (CPuzzlePartEntity* stone : preciousStones)
        if (stone->totem == totem) stone->Kill();
    preciousStones.erase(std::remove_if(preciousStones.begin(), preciousStones.end(),
                                        [totem](const CPuzzlePartEntity* s) { return s->totem == totem; }),
                         preciousStones.end());
}

bool CTerrainEntity::AreTotemStonesFound(int totem) const {
    for (const CPuzzlePartEntity* stone : preciousStones)
        if (stone->totem == totem && !stone->found) return false;
    return true;
}

void CTerrainEntity::OpenPreciousStones(int totem) {
    int k = 1;
    for (CPuzzlePartEntity* stone : preciousStones) {
        if (stone->totem != totem || stone->found) continue;
        stone->StartShowTimer(static_cast<float>(k) * 100.0f, 0.0f);
        ++k;
    }
}

}  // namespace OrbinFramework
