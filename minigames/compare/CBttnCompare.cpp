/*
 * Marks one spot of a picture and reports presses on it by name. SetCircle prepares a hidden
 * circle and sizes the press area from its sprite; SetFound shows the circle with a one-shot
 * animation, which Update removes once it has ended. SetCircle has to come first, because without
 * a circle SetFound only stores the flag.
 */
#include "minigames/compare/CBttnCompare.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/gui/CButtonListener.h"
#include "framework/hge/hgeSprite.h"

namespace OrbinFramework {

CBttnCompare::CBttnCompare(const std::string& entityName, CButtonListener* buttonListener)
    : listener(buttonListener) {
    name = entityName;
}

void CBttnCompare::SetCircle(const std::string& spriteName) {
    // The manager owns entities: an old circle is killed, not deleted.
    if (circle) circle->Kill();
    circle = new CSpriteEntity;
    hgeSprite* sprite = LookupSprite(engine, spriteName);
    if (sprite) circle->SetSpriteCopy(*sprite);
    circle->AttachTo(this);
    circle->SetOrder(1.0f);
    circle->SetVisible(false);
    if (engine && engine->entityManager) engine->entityManager->Add(circle);
    // The press area is 8 smaller than the sprite each way, so a 64 by 64 circle gives 56 by 56.
    // Without a sprite the old size stays.
    if (sprite) SetHitSize(sprite->GetWidth() - 8.0f, sprite->GetHeight() - 8.0f);
}

void CBttnCompare::SetFound(bool on, float delay) {
    found = on;
    // A running animation is left alone, so a repeated call does not start a second one.
    if (!found || !circle || appear) return;
    circle->SetVisible(true);
    appear = new CAnimationEffector;
    appear->playMode = CAnimationEffector::PLAY_ONCE;
    appear->AttachTo(circle);
    // With a delay of 0.5 the circle fades in from 0.5 to 1.3, while its scale overshoots to 1.2
    // at 1.14 and settles at 1.0 at 1.3.
    appear->AddKey(CAnimationEffector::TRACK_ALPHA, delay, 0.0f);
    appear->AddKey(CAnimationEffector::TRACK_ALPHA, delay + 0.8f, 1.0f);
    appear->AddKey(CAnimationEffector::TRACK_SCALE, delay, 0.0f);
    appear->AddKey(CAnimationEffector::TRACK_SCALE, delay + 0.64f, 1.2f);
    appear->AddKey(CAnimationEffector::TRACK_SCALE, delay + 0.8f, 1.0f);
    appear->Start();
    if (engine && engine->entityManager) engine->entityManager->Add(appear);
}

void CBttnCompare::Update(float dt) {
    CGUIEntity::Update(dt);
    // A paused effector is taken as finished; clearing the pointer lets SetFound animate again.
    if (appear && appear->paused) {
        appear->Kill();
        appear = nullptr;
    }
}

// A spot is a press area over the background; its circle draws itself.
void CBttnCompare::Render() {}

void CBttnCompare::OnLeftButton(bool down) {
    // The state is kept even when no listener is set.
    pressed = down;
    if (!listener) return;
    if (down)
        listener->OnButtonPressed(name);
    else
        listener->OnButtonReleased(name);
}

}  // namespace OrbinFramework
