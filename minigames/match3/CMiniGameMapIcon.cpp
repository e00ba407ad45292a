/*
 * Draws a map point as a picture that grows under the cursor and shrinks while held, and passes
 * hover and clicks to the listener under the icon's name. The input handlers keep their state in
 * flags, which Render turns into a scale. SetSprite and SetBaseScale keep the hit rectangle in
 * step with the picture, and SetSelected builds or kills the glow.
 */
#include "minigames/match3/CMiniGameMapIcon.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CGlowEffector.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/DrawSprite.h"
#include "framework/gui/CButtonListener.h"
#include "framework/hge/hgeSprite.h"

namespace OrbinFramework {

CMiniGameMapIcon::CMiniGameMapIcon(const std::string& entityName, CButtonListener* buttonListener)
    : listener(buttonListener) {
    name = entityName;
}

CMiniGameMapIcon::~CMiniGameMapIcon() { delete picture; }

void CMiniGameMapIcon::SetSprite(const hgeSprite& sprite) {
    delete picture;
    picture = new hgeSprite(sprite);
    // Run again so that the hit rectangle takes the new picture's size; a scale set before there
    // was a picture takes effect here.
    SetBaseScale(baseScale);
}

void CMiniGameMapIcon::SetBaseScale(float s) {
    baseScale = s;
    if (picture) SetHitSize(s * picture->GetWidth(), s * picture->GetHeight());
}

void CMiniGameMapIcon::Update(float dt) {
    if (enabled) CGUIEntity::Update(dt);
}

void CMiniGameMapIcon::OnMouseOver(bool over) {
    if (!enabled) return;
    hoveredIcon = over;
    if (over)
        listener->OnButtonEnter(name);
    else
        listener->OnButtonLeave(name);
}

void CMiniGameMapIcon::OnLeftButton(bool down) {
    // Recorded before the guard, so that a release ends the shrunken look even if the icon was
    // disabled or selected in between.
    pressed = down;
    if (!enabled || selected) return;
    if (down)
        listener->OnButtonPressed(name);
    else
        listener->OnButtonReleased(name);
}

void CMiniGameMapIcon::SetSelected(bool s) {
    selected = s;
    // The test for an existing glow keeps a repeated call from stacking a second one.
    if (selected && !glow) {
        glow = new CSpriteEntity;
        glow->AttachTo(this);
        glow->CreateSprite("Shock");
        // Additive: a halo, not a disc.
        if (glow->sprite) glow->sprite->SetBlendMode(BLEND_COLORMUL | BLEND_ALPHAADD | BLEND_NOZWRITE);
        glow->SetOrder(-0.1f);
        auto* pulse = new CGlowEffector;
        pulse->turnRate = 0.3f;
        pulse->pulseSpeed = 0.1f;
        pulse->AttachTo(glow);
        if (engine && engine->entityManager) {
            engine->entityManager->Add(glow);
            engine->entityManager->Add(pulse);
        }
    } else if (!selected && glow) {
        glow->Kill();
        // Forgotten at once, so that the next selection builds a new glow.
        glow = nullptr;
    }
}

void CMiniGameMapIcon::Render() {
    // Pressed wins over hover: at a base scale of 2 the icon draws at 1.8 held, 2.2 hovered and 2
    // otherwise.
    const float s = pressed ? baseScale * 0.9f : hoveredIcon ? baseScale * 1.1f : baseScale;
    if (hscale != s || vscale != s) {
        hscale = vscale = s;
        OnScaleChanged();
    }
    if (!picture) return;
    const SAbsTransform t = GetAbsoluteTransform();
    picture->SetColor(ScaleAlpha(0xFFFFFFFF, t.alpha));
    picture->RenderEx(t.x, t.y, t.angle, t.sx, t.sy);
}

}  // namespace OrbinFramework
