/*
 * Scans the whole grid on each update and gives up at the first ripe field, so the mill is looked
 * at only when none is left.
 */
#include "hud/tasks/CCollectionMaizeTask.h"

#include "app/ObjectType.h"
#include "objects/CGardenEntity.h"
#include "objects/CMillEntity.h"
#include "world/CTerrainEntity.h"

namespace OrbinFramework {

void CCollectionMaizeTask::Update(float) {
    if (done || !world) return;
    // Field stages carry their own types, so only finished fields are seen.
    for (int i = 0; i < world->GetColumns(); ++i)
        for (int j = 0; j < world->GetRows(); ++j) {
            if (world->GetCellType(i, j) != GARTEN) continue;
            // A cell with no owner, or one of another class, gives null and does not hold the task
            // back.
            const auto* field = dynamic_cast<const CGardenEntity*>(world->cells.At(i, j).owner);
            if (field && field->IsRipe()) return;
        }
    const auto* mill = dynamic_cast<const CMillEntity*>(world->FindObjectOfType(MILL));
    if (mill && mill->corn != 0) Complete();
}

}  // namespace OrbinFramework
