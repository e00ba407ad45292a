/*
 * Draws a window and lets the mouse drag it: a press records the grab point relative to the
 * window, and Update keeps that offset while the button is held.
 */
#include "framework/gui/CWindowEntity.h"

#include "framework/engine/CEngine.h"
#include "framework/gui/DrawNamedSprite.h"

namespace OrbinFramework {

CWindowEntity::CWindowEntity() = default;

void CWindowEntity::OnLeftButton(bool down) {
    dragging = down;
    if (!engine) return;
    dragOffsetX = engine->mouseX - GetAbsoluteX();
    dragOffsetY = engine->mouseY - GetAbsoluteY();
}

void CWindowEntity::Update(float dt) {
    CGUIEntity::Update(dt);
    if (!dragging || !engine) return;
    const float px = engine->mouseX - dragOffsetX;
    const float py = engine->mouseY - dragOffsetY;
    // Tests the window's position, not its edges. If either coordinate would leave the screen, the
    // whole step is skipped, so the window does not slide along the border.
    if (px > 0 && px < engine->screenWidth && py > 0 && py < engine->screenHeight) SetPosition(px, py);
}

void CWindowEntity::Render() { DrawNamedSprite(*this, spriteName, true); }

}  // namespace OrbinFramework
