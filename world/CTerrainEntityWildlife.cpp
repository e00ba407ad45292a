// The creatures of the island that are not members: making and removing
// them, and emptying them with the world.
#include "world/CTerrainEntity.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "objects/CDinoEntity.h"
#include "objects/CPterodactylEntity.h"
#include "tribe/CSkinesEntity.h"

#include <cmath>

namespace OrbinFramework {

// Returns null for a cell outside the grid, so callers have to check the result. Cell types are
// not touched here.
CDinoEntity* CTerrainEntity::AddDinosaur(const hgeVector& cell, int kind) {
    if (!IsCellInGrid(int(cell.x), int(cell.y))) return nullptr;
    auto* dino = new CDinoEntity(net, cell, kind);
    dino->AttachTo(this);
    dino->SetLayer(10.0f);
    dino->UpdateOrder();
    dinosaurs.push_back(dino);
    AddToManager(dino);
    return dino;
}

bool CTerrainEntity::RemoveDinosaurAt(const hgeVector& cell) {
    // Any cell of a dinosaur's 3 x 3 area finds it.
    for (auto it = dinosaurs.begin(); it != dinosaurs.end(); ++it) {
        CDinoEntity* dino = *it;
        const hgeVector at = dino->GetCell();
        // A dinosaur at 10, 10 is found from 9 to 11 on both axes; the first match in the list
        // wins.
        if (std::fabs(at.x - cell.x) > 1.0f || std::fabs(at.y - cell.y) > 1.0f) continue;
        // Gives the ground back while the dinosaur's own cell is still at hand; the given cell may
        // be only a neighbour of it.
        SetCellTypeAround(int(at.x), int(at.y), NONE);
        RemoveObjectFromSoundGroups(dino);
        // This makes the iterator invalid, so the loop has to end with the return below.
        dinosaurs.erase(it);
        dino->Kill();
        return true;
    }
    return false;
}

CSkinesEntity* CTerrainEntity::AddSkins() {
    auto* skin = new CSkinesEntity;
    skin->AttachTo(this);
    skin->world = this;
    skin->MoveToRandomCell();
    skins.push_back(skin);
    AddToManager(skin);
    return skin;
}

// Needs the exact cell, with no tolerance as for dinosaurs.
CSkinesEntity* CTerrainEntity::FindSkinsAt(const hgeVector& cell) const {
    for (CSkinesEntity* skin : skins)
        if (skin->GetCell().x == cell.x && skin->GetCell().y == cell.y) return skin;
    return nullptr;
}

CPterodactylEntity* CTerrainEntity::AddPterodactyl() {
    auto* pterodactyl = new CPterodactylEntity;
    pterodactyl->AttachTo(this);
    pterodactyl->world = this;
    pterodactyls.push_back(pterodactyl);
    AddToManager(pterodactyl);
    return pterodactyl;
}

// Each creature leaves the sound groups before it is killed, and each list is emptied afterwards
// so that no dead pointer stays behind. Unlike RemoveDinosaurAt, this doesn't reset the cells
// under the dinosaurs.
void CTerrainEntity::KillWildlife() {
    for (CDinoEntity* dino : dinosaurs) {
        RemoveObjectFromSoundGroups(dino);
        dino->Kill();
    }
    dinosaurs.clear();
    for (CSkinesEntity* skin : skins) {
        RemoveObjectFromSoundGroups(skin);
        skin->Kill();
    }
    skins.clear();
    for (CPterodactylEntity* pterodactyl : pterodactyls) {
        RemoveObjectFromSoundGroups(pterodactyl);
        pterodactyl->Kill();
    }
    pterodactyls.clear();
    stable = nullptr;
}

}  // namespace OrbinFramework
