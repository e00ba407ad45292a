/*
 * Draws the "BgTaskBttn" plate beneath the button's own picture and tests points against that
 * plate's box. Both methods look the sprite up by name and use the same fixed corner, so a change
 * of place must go through kPlateX and kPlateY to keep them aligned.
 */
#include "hud/tasks/CTaskButtonEntity.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/DrawSprite.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/hge/hgeRect.h"
#include "framework/hge/hgeSprite.h"

namespace OrbinFramework {

CTaskButtonEntity::CTaskButtonEntity(const std::string& entityName, CButtonListener* buttonListener)
    : CMyButtonEntity(entityName, buttonListener) {}

void CTaskButtonEntity::Render() {
    if (hgeSprite* plate = LookupSprite(engine, "BgTaskBttn")) {
        plate->SetColor(ScaleAlpha(0xFFFFFFFF, GetAbsoluteAlpha()));
        plate->Render(kPlateX, kPlateY);
    }
    CMyButtonEntity::Render();
}

bool CTaskButtonEntity::IsOverBackground(float px, float py) const {
    hgeSprite* plate = LookupSprite(engine, "BgTaskBttn");
    // Without the sprite no point counts as over the plate.
    if (!plate) return false;
    hgeRect box;
    plate->GetBoundingBox(kPlateX, kPlateY, &box);
    return box.TestPoint(px, py);
}

}  // namespace OrbinFramework
