/*
 * Turns mouse events into two flags, from which Update derives the picture's scale. The picture
 * and the glow are child entities handed to the manager. A press stays set after the button is
 * released, and hover changes are ignored until the flag is cleared from outside.
 */
#include "minigames/gomoku/CIconGomokuButton.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/AddToManager.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CGlowEffector.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/gui/CButtonListener.h"
#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"

namespace OrbinFramework {

CIconGomokuButton::CIconGomokuButton(const std::string& entityName, CButtonListener* buttonListener)
    : listener(buttonListener) {
    name = entityName;
}

CIconGomokuButton::~CIconGomokuButton() = default;

void CIconGomokuButton::Update(float dt) {
    CGUIEntity::Update(dt);
    // No picture exists until SetPicture has been called.
    if (!picture) return;
    // The press wins over the hover: 0.9 while pressed, even under the mouse, else 1.1 when
    // hovered, else 1.0.
    const float s = pressed ? 0.9f : iconHovered ? 1.1f : 1.0f;
    if (picture->hscale != s || picture->vscale != s) picture->SetScale(s);
}

void CIconGomokuButton::Render() {}

void CIconGomokuButton::OnMouseOver(bool over) {
    if (pressed) return;
    iconHovered = over;
    if (!listener) return;
    if (over)
        listener->OnButtonEnter(name);
    else
        listener->OnButtonLeave(name);
}

// Only the press counts; the release is ignored and does not clear the flag.
void CIconGomokuButton::OnLeftButton(bool down) {
    if (!down) return;
    pressed = true;
    if (listener) listener->OnButtonPressed(name);
}

void CIconGomokuButton::SetPicture(const std::string& animationName) {
    // The old picture goes first, so repeated calls do not stack icons.
    if (picture) picture->Kill();
    picture = new CAnimEntity;
    // Not played: the icon shows frame 0, the resting look.
    if (engine && engine->resources)
        if (hgeAnimation* animation = engine->resources->GetAnimation(animationName.c_str()))
            picture->SetAnimationCopy(*animation);
    picture->AttachTo(this);
    AddToManager(picture);
}

void CIconGomokuButton::SetSelected(bool on) {
    // Killed whether turning on or off, so selecting twice still leaves one mark.
    if (mark) mark->Kill();
    mark = nullptr;
    if (!on) return;
    mark = new CSpriteEntity;
    mark->CreateSprite("Shock");
    if (mark->sprite) mark->sprite->SetBlendMode(0);
    mark->AttachTo(this);
    // A negative order puts the mark behind the icon's picture.
    mark->SetOrder(-0.1f);
    mark->SetPosition(0.0f, -5.0f);
    AddToManager(mark);
    auto* glow = new CGlowEffector;
    glow->turnRate = 0.3f;
    glow->pulseSpeed = 0.1f;
    // Attached to the mark, not to the button, so it acts on the glow sprite alone.
    glow->AttachTo(mark);
    AddToManager(glow);
}

}  // namespace OrbinFramework
