/*
 * Draws a privately owned icon copy over the button's own rendering, resized by the button's
 * state.
 */
#include "framework/gui/CButtonIconEntity.h"

#include "framework/entity/DrawSprite.h"
#include "framework/hge/hgeSprite.h"

namespace OrbinFramework {

CButtonIconEntity::CButtonIconEntity(const std::string& entityName, CButtonListener* buttonListener)
    : CMyButtonEntity(entityName, buttonListener) {}

CButtonIconEntity::~CButtonIconEntity() { delete icon; }

void CButtonIconEntity::SetIcon(const hgeSprite& sprite) {
    delete icon;
    icon = new hgeSprite(sprite);
}

void CButtonIconEntity::Render() {
    CMyButtonEntity::Render();
    if (!icon) return;
    // Pressed wins over highlighted: 0.475 against 0.525, around a resting 0.5.
    float s = 0.5f;
    if (pressed)
        s = 0.5f - 0.5f / 20;
    else if (highlighted)
        s = 0.5f + 0.5f / 20;
    // The icon follows neither the button's angle nor its scale.
    icon->SetColor(ScaleAlpha(0xFFFFFFFF, GetAbsoluteAlpha()));
    // A vertical scale of 0 tells RenderEx to reuse the horizontal one.
    icon->RenderEx(GetAbsoluteX(), GetAbsoluteY(), 0.0f, s, 0.0f);
}

void CButtonIconEntity::OnMouseOver(bool over) {
    // Hover changes are ignored while pressed, so the pressed look holds.
    if (pressed) return;
    CMyButtonEntity::OnMouseOver(over);
}

void CButtonIconEntity::OnLeftButton(bool down) {
    if (down) CMyButtonEntity::OnLeftButton(true);
}

}  // namespace OrbinFramework
