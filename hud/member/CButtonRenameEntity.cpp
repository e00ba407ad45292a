/*
 * Draws one line of text that behaves as a button and tells its listener about hover and press
 * under the button's name. SetText measures the text and sets the hit rectangle, the mouse
 * handlers set two flags, and Render picks the scale from them. The font comes from the registry,
 * so its scale and rotation are put back after use.
 */
#include "hud/member/CButtonRenameEntity.h"

#include "framework/entity/DrawSprite.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CButtonListener.h"
#include "framework/gui/CFontRegistry.h"

namespace OrbinFramework {

namespace {

constexpr float kPressedScale = 0.9f;
constexpr float kHoveredScale = 1.1f;

// Walks up the parents too, so a paused window also stops the updates of its text.
bool IsPausedUp(const CEntity* e) {
    for (; e; e = e->parent)
        if (e->paused) return true;
    return false;
}

}  // namespace

CButtonRenameEntity::CButtonRenameEntity(const std::string& buttonName, CButtonListener* buttonListener)
    : listener(buttonListener) {
    name = buttonName;
    SetFont("Doriv_0");
}

void CButtonRenameEntity::SetFont(const std::string& fontName) { font = GetFontRegistry()->GetFont(fontName); }

void CButtonRenameEntity::SetText(const std::string& newText) {
    text = newText;
    if (!font) return;
    // Measured at scale 1 and multiplied once: a width of 100 at textScale 0.8 gives 80. Set
    // textScale before calling this, since changing it later does not resize the rectangle.
    const float resting = font->scale;
    font->scale = 1.0f;
    const float width = font->GetLineWidth(text.c_str());
    font->scale = resting;
    SetHitSize(width * textScale, font->height * textScale);
}

void CButtonRenameEntity::Update(float dt) {
    if (IsPausedUp(this)) return;
    CGUIEntity::Update(dt);
}

void CButtonRenameEntity::Render() {
    if (text.empty() || !font) return;
    float s = textScale;
    if (pressed)
        s *= kPressedScale;
    else if (hoveredText)
        s *= kHoveredScale;
    const SAbsTransform t = GetAbsoluteTransform();
    font->scale = s;
    font->rotation = t.angle;
    font->SetColor(ScaleAlpha(0xFFFFFFFF, t.alpha));
    font->Render(t.x + textOffsetX, t.y - font->height / 2 + textOffsetY, HGETEXT_CENTER, text.c_str());
    font->rotation = 0.0f;
    font->scale = 1.0f;
}

// A release that arrives during a pause is ignored, so the press is dropped here or the text would
// stay shrunk.
void CButtonRenameEntity::Resume() {
    CGUIEntity::Resume();
    pressed = false;
}

void CButtonRenameEntity::OnMouseOver(bool over) {
    if (paused) return;
    hoveredText = over;
    if (!listener) return;
    if (over)
        listener->OnButtonEnter(name);
    else
        listener->OnButtonLeave(name);
}

void CButtonRenameEntity::OnLeftButton(bool down) {
    if (paused) return;
    pressed = down;
    if (down && listener) listener->OnButtonPressed(name);
}

}  // namespace OrbinFramework
