/*
 * Turns left button events into a drag state and, while it lasts, notifies the owner on each
 * Update; the owner does the moving.
 */
#include "framework/gui/CSlCurEntity.h"

#include "framework/gui/CSlCurListener.h"
#include "framework/gui/DrawNamedSprite.h"

namespace OrbinFramework {

CSlCurEntity::CSlCurEntity(CSlCurListener* cursorOwner) : owner(cursorOwner) {}

void CSlCurEntity::OnLeftButton(bool down) { dragging = down && !dragging; }

void CSlCurEntity::Update(float dt) {
    CGUIEntity::Update(dt);
    if (dragging && owner) owner->OnCursorDragged();
}

void CSlCurEntity::Render() { DrawNamedSprite(*this, spriteName, false); }

}  // namespace OrbinFramework
