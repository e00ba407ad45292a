/*
 * Draws one flower that grows under the mouse and shrinks while pressed, and passes mouse events
 * to its listener under the entity's name. SetSelected() builds or removes the butterfly;
 * FlyButterflyFrom() then lets it arrive from another point, so it has to be called after
 * SetSelected(true). Update() drops the flight once it has paused.
 */
#include "minigames/sprout/CFlowerIcon.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/AddToManager.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CParticleEntity.h"
#include "framework/entity/DrawSprite.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/gui/CButtonListener.h"
#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"
#include "minigames/sprout/CStalk.h"
#include "platform/os/StdRandom.h"

namespace OrbinFramework {

CFlowerIcon::CFlowerIcon(const std::string& entityName, CButtonListener* buttonListener)
    : listener(buttonListener) {
    name = entityName;
    // Even odds for either sign; Render() multiplies only the horizontal scale by it.
    mirror = StdRand() % 2 ? -1.0f : 1.0f;
}

void CFlowerIcon::SetSprite(const std::string& spriteName) {
    sprite = spriteName;
    // The clickable area follows the picture; if the sprite is not found, the previous hit size
    // stays.
    if (hgeSprite* picture = LookupSprite(engine, sprite)) SetHitSize(picture->GetWidth(), picture->GetHeight());
}

void CFlowerIcon::AddStalk(float length) {
    // Zero passes the test and still creates a stalk.
    if (length < 0.0f) return;
    auto* stalk = new CStalk(length);
    stalk->AttachTo(this);
    stalk->SetOrder(-80.0f);
    AddToManager(engine, stalk);
}

void CFlowerIcon::Update(float dt) {
    // A disabled icon skips the base update too, and the removal of a finished flight waits until
    // it is enabled.
    if (!enabled) return;
    CGUIEntity::Update(dt);
    if (butterflyFlight && butterflyFlight->IsPaused()) {
        butterflyFlight->Kill();
        butterflyFlight = nullptr;
    }
}

void CFlowerIcon::OnMouseOver(bool over) {
    if (!enabled) return;
    hoveredIcon = over;
    if (over)
        listener->OnButtonEnter(name);
    else
        listener->OnButtonLeave(name);
}

void CFlowerIcon::OnLeftButton(bool down) {
    // Recorded before the enabled test, so that an icon disabled while held down still loses its
    // pressed look on release.
    pressed = down;
    if (!enabled) return;
    if (down)
        listener->OnButtonPressed(name);
    else
        listener->OnButtonReleased(name);
}

void CFlowerIcon::Render() {
    // Pressed wins over hovered, so a held flower is drawn at 0.9 even with the mouse on it.
    const float s = pressed ? 0.9f : hoveredIcon ? 1.1f : 1.0f;
    hscale = vscale = s;
    if (hgeSprite* picture = sprite.empty() ? nullptr : LookupSprite(engine, sprite)) {
        picture->SetColor(ScaleAlpha(0xFFFFFFFF, GetAbsoluteAlpha()));
        picture->RenderEx(GetAbsoluteX(), GetAbsoluteY(), 0.0f, s * mirror, s);
    }
    hscale = vscale = 1.0f;
}

void CFlowerIcon::SetSelected(bool on) {
    selected = on;
    // The old butterfly goes first, even when selecting again, so a second call rebuilds it
    // instead of adding another. Its flight is attached to it and is killed before it.
    if (butterflyFlight) butterflyFlight->Kill();
    butterflyFlight = nullptr;
    if (butterfly) butterfly->Kill();
    butterfly = nullptr;
    if (!on) return;
    butterfly = new CAnimEntity;
    if (hgeAnimation* a = engine && engine->resources ? engine->resources->GetAnimation("ButterflyFly") : nullptr) {
        butterfly->SetAnimationCopy(*a);
        butterfly->animation->Play();
    }
    butterfly->AttachTo(this);
    butterfly->SetOrder(200.0f);
    AddToManager(engine, butterfly);
    auto* pollen = new CParticleEntity;
    // Attached to the butterfly rather than the flower, so the pollen travels along during a
    // flight; no pointer to it is kept.
    pollen->AttachTo(butterfly);
    pollen->SetOrder(-1.0f);
    pollen->Load("data\\Particle\\pollen.psi", "Part02");
    pollen->Fire();
    pollen->moveParticles = true;
    AddToManager(engine, pollen);
}

void CFlowerIcon::FlyButterflyFrom(float px, float py) {
    if (!butterfly) return;
    if (butterflyFlight) butterflyFlight->Kill();
    butterflyFlight = new CAnimationEffector;
    butterflyFlight->playMode = 0;
    butterflyFlight->AttachTo(butterfly);
    // Keys are relative to the flower, the butterfly's parent: with the flower at x 300 and px 500
    // the track runs from 200 to 0.
    butterflyFlight->AddKey(CAnimationEffector::TRACK_X, 0.0f, px - GetAbsoluteX());
    butterflyFlight->AddKey(CAnimationEffector::TRACK_X, 1.0f, 0.0f);
    butterflyFlight->AddKey(CAnimationEffector::TRACK_Y, 0.0f, py - GetAbsoluteY());
    butterflyFlight->AddKey(CAnimationEffector::TRACK_Y, 1.0f, 0.0f);
    butterflyFlight->Start();
    AddToManager(engine, butterflyFlight);
}

}  // namespace OrbinFramework
