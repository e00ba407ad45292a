/*
 * A sprite button that stands in a numbered place and slides when it trades places with a
 * neighbour. TrySwap exchanges the place numbers at once and starts a half-second slide for both
 * feet, so the logical order is ahead of the picture. Update ends the slide and then decides
 * whether the glow shows. Mouse events are kept as flags and passed to the listener by name.
 */
#include "minigames/animals/CBttnFoot.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/AddToManager.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/DrawSprite.h"
#include "framework/gui/CButtonListener.h"
#include "framework/hge/hgeSprite.h"

#include <cstdlib>

namespace OrbinFramework {

CBttnFoot::CBttnFoot(const std::string& entityName, CButtonListener* buttonListener) : listener(buttonListener) {
    name = entityName;
}

// Defined here because the unique_ptr needs the complete hgeSprite, which the header only
// declares.
CBttnFoot::~CBttnFoot() = default;

void CBttnFoot::SetSprite(const hgeSprite& source) {
    sprite = std::make_unique<hgeSprite>(source);
    SetHitSize(sprite->GetWidth(), sprite->GetHeight());
}

void CBttnFoot::SetLight(const hgeSprite& source) {
    if (light) light->Kill();
    light = new CSpriteEntity;
    light->SetSpriteCopy(source);
    light->AttachTo(this);
    light->SetOrder(0.01f);
    AddToManager(engine, light);
    auto* pulse = new CAnimationEffector;
    pulse->playMode = CAnimationEffector::PLAY_LOOP;
    pulse->AttachTo(light);
    // First and last keys are both 0.7, so the loop restarts without a jump in brightness.
    pulse->AddKey(CAnimationEffector::TRACK_ALPHA, 0.0f, 0.7f);
    pulse->AddKey(CAnimationEffector::TRACK_ALPHA, 1.3f, 1.0f);
    pulse->AddKey(CAnimationEffector::TRACK_ALPHA, 2.6f, 0.7f);
    pulse->Start();
    AddToManager(engine, pulse);
}

void CBttnFoot::SetSelected(bool on) {
    // A sliding foot refuses selection, but deselecting still works during a slide.
    if (on && move) return;
    selected = on;
}

// The previous move is left running: it started earlier and ends earlier,
// and this newer one, updated after it, sets the position every frame.
void CBttnFoot::MoveTo(const hgeVector& point) {
    move = new CAnimationEffector;
    move->playMode = CAnimationEffector::PLAY_ONCE;
    move->AttachTo(this);
    move->AddKey(CAnimationEffector::TRACK_X, 0.0f, x);
    move->AddKey(CAnimationEffector::TRACK_Y, 0.0f, y);
    move->AddKey(CAnimationEffector::TRACK_X, 0.5f, point.x);
    move->AddKey(CAnimationEffector::TRACK_Y, 0.5f, point.y);
    move->Start();
    AddToManager(engine, move);
}

bool CBttnFoot::TrySwap(CBttnFoot& other) {
    // Only direct neighbours trade: places 2 and 3 swap, while 2 and 4 return false with nothing
    // changed.
    if (std::abs(other.place - place) != 1) return false;
    const hgeVector mine(x, y), theirs(other.x, other.y);
    const int myPlace = place;
    MoveTo(theirs);
    place = other.place;
    other.MoveTo(mine);
    other.place = myPlace;
    return true;
}

void CBttnFoot::Update(float dt) {
    CGUIEntity::Update(dt);
    if (move && move->paused) {
        move->Kill();
        move = nullptr;
    }
    if (light) {
        // place already holds the new value during the slide, so the move check keeps the glow off
        // until the foot arrives.
        const bool shown = !move && IsInPlace();
        if (light->visible != shown) light->SetVisible(shown);
    }
}

void CBttnFoot::Render() {
    if (!sprite) return;
    DrawSprite(*sprite, selected ? 0xFF9B9B9B : 0xFFFFFFFF, *this);
}

void CBttnFoot::OnMouseOver(bool over) {
    hovered = over;
    if (!listener) return;
    if (over)
        listener->OnButtonEnter(name);
    else
        listener->OnButtonLeave(name);
}

void CBttnFoot::OnLeftButton(bool down) {
    pressed = down;
    if (!listener) return;
    if (down)
        listener->OnButtonPressed(name);
    else
        listener->OnButtonReleased(name);
}

}  // namespace OrbinFramework
