/*
 * Turns the 'K' letters of the footprint into world cells and uses them to decide whether an adult
 * is present. When the check timer fires and no adult stands on such a cell, the children are sent
 * on random walks.
 */
#include "objects/CKinderGartenEntity.h"

#include "app/SObjectDescription.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CTimer.h"
#include "tribe/CHumanEntity.h"
#include "world/CTerrainEntity.h"

#include <algorithm>

namespace OrbinFramework {

CKinderGartenEntity::CKinderGartenEntity(SObjectDescription* objectDescription, float objectOrder,
                                         const hgeVector& position)
    : CObject(objectDescription, objectOrder, position) {
    // Without a world the list stays empty until CollectPlayCells is called later; that call
    // clears the list first, so repeating it is harmless.
    if (world) CollectPlayCells(*world);
    checkTimer = new CTimer(kCheckTimerId, this);
    checkTimer->AddEvent(kCheckEvent, kCheckSeconds);
    checkTimer->AttachTo(this);
    checkTimer->Resume();
    if (engine && engine->entityManager) engine->entityManager->Add(checkTimer);
}

void CKinderGartenEntity::CollectPlayCells(const CTerrainEntity& terrain) {
    playCells.clear();
    if (!description) return;
    float r0 = 0.0f, c0 = 0.0f;
    description->FindFirstFootprintCell(r0, c0);
    const float i = x / 20.0f;
    const float j = y / 20.0f;
    for (size_t r = 0; r < description->field.size(); ++r) {
        const std::string& row = description->field[r];
        for (size_t c = 0; c < row.size(); ++c) {
            if (row[c] != 'K') continue;
            // Footprint rows run along x and letters along y, both counted from the first
            // footprint cell. At position (600, 400) with that cell at (0, 1), a 'K' in row 2,
            // column 3 gives (32, 22).
            const hgeVector at(i - r0 + float(r), j - c0 + float(c));
            if (terrain.IsCellInGrid(static_cast<int>(at.x), static_cast<int>(at.y))) playCells.push_back(at);
        }
    }
}

// Compares coordinates exactly, so a cell with a fractional part does not match a whole one.
bool CKinderGartenEntity::IsPlayCell(const hgeVector& c) const {
    return std::find(playCells.begin(), playCells.end(), c) != playCells.end();
}

CHumanEntity* CKinderGartenEntity::FindAdultInside() const {
    if (!world) return nullptr;
    for (CHumanEntity* h : world->humans)
        if (h && h->age >= CHumanEntity::kAdultAge && IsPlayCell(h->cell)) return h;
    return nullptr;
}

void CKinderGartenEntity::OnTimer(int timerId, int eventId) {
    CObject::OnTimer(timerId, eventId);
    if (timerId != kCheckTimerId || eventId != kCheckEvent || !world || FindAdultInside()) return;
    // A walk may change the list only through orders: the members stay.
    const std::vector<CHumanEntity*> members = world->humans;
    // Every child in the world is sent walking, not just those on play cells.
    for (CHumanEntity* h : members)
        if (h && h->age < CHumanEntity::kChildAge) h->WalkRandomly(70, 70);
}

}  // namespace OrbinFramework
