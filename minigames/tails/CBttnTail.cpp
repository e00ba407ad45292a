/*
 * Runs one sliding stone: its own picture, a child gem animation and short-lived effectors that
 * slide or shake it. MoveTo and Wobble create an effector, and Update kills it once it has paused
 * and clears the pointer. A non-null move therefore means the stone is still sliding, which
 * CTailsScreen reads before it moves a stone or calls the board solved. Mouse events go to the
 * listener under the stone's name.
 */
#include "minigames/tails/CBttnTail.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/AddToManager.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/DrawSprite.h"
#include "framework/gui/CButtonListener.h"
#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"

#include <cmath>

namespace OrbinFramework {

namespace {

constexpr float kTailSlideSeconds = 0.4f;

}  // namespace

CBttnTail::CBttnTail(const std::string& entityName, CButtonListener* buttonListener) : listener(buttonListener) {
    name = entityName;
}

CBttnTail::~CBttnTail() = default;

// The stone keeps its own copy, and its hit area follows the picture's size.
void CBttnTail::SetSprite(const hgeSprite& source) {
    sprite = std::make_unique<hgeSprite>(source);
    SetHitSize(sprite->GetWidth(), sprite->GetHeight());
}

// An unknown animation still leaves a gem entity, only without an animation; IsGemPlaying is then
// false, so it does not hold up the solve check.
void CBttnTail::SetGem(const std::string& animationName, const hgeVector& offset) {
    if (gem) gem->Kill();
    gem = new CAnimEntity;
    hgeAnimation* source =
        engine && engine->resources ? engine->resources->GetAnimation(animationName.c_str()) : nullptr;
    if (source) gem->SetAnimationCopy(*source);
    gem->AttachTo(this);
    gem->SetOrder(0.001f);
    gem->SetPosition(offset.x, offset.y);
    // Looping, rewound to its first frame, and still until the solve.
    if (gem->animation) {
        gem->animation->SetMode(HGEANIM_FWD | HGEANIM_LOOP);
        gem->animation->Stop();
    }
    AddToManager(engine, gem);
}

bool CBttnTail::IsGemPlaying() const { return gem && gem->animation && gem->animation->IsPlaying(); }

// An animated call replaces move, so it must come only when no slide is running; CTailsScreen sees
// to this with AnyMoving.
void CBttnTail::MoveTo(const hgeVector& position, bool animated) {
    if (!animated) {
        SetPosition(position.x, position.y);
        return;
    }
    // A wobble still running would put the stone back at its old cell after
    // the slide: it is finished first, and the slide starts from rest.
    if (wobble) {
        wobble->GoToEnd();
        wobble->Kill();
        wobble = nullptr;
    }
    move = new CAnimationEffector;
    move->playMode = CAnimationEffector::PLAY_ONCE;
    move->AttachTo(this);
    move->AddKey(CAnimationEffector::TRACK_X, 0.0f, x);
    move->AddKey(CAnimationEffector::TRACK_Y, 0.0f, y);
    move->AddKey(CAnimationEffector::TRACK_X, kTailSlideSeconds, position.x);
    move->AddKey(CAnimationEffector::TRACK_Y, kTailSlideSeconds, position.y);
    move->Start();
    AddToManager(engine, move);
}

void CBttnTail::Wobble() {
    // A second shake would take its rest position from a displaced stone, so a running one is left
    // alone.
    if (wobble) return;
    wobble = new CAnimationEffector;
    wobble->playMode = CAnimationEffector::PLAY_ONCE;
    wobble->AttachTo(this);
    // Six jolts, each back at rest a twelfth of a second later. The jump falls from 10 at t = 0 to
    // about 5.1 at t = 5/6, and the last key, at 11/12 s, returns the stone to where it began.
    for (int k = 0; k < 6; ++k) {
        const float t = k / 6.0f;
        const float jump = 5.0f + 5.0f * std::exp(-5.0f * t);
        wobble->AddKey(CAnimationEffector::TRACK_X, t, x + jump);
        wobble->AddKey(CAnimationEffector::TRACK_Y, t, y + jump);
        wobble->AddKey(CAnimationEffector::TRACK_X, t + 1.0f / 12.0f, x);
        wobble->AddKey(CAnimationEffector::TRACK_Y, t + 1.0f / 12.0f, y);
    }
    wobble->Start();
    AddToManager(engine, wobble);
}

void CBttnTail::Update(float dt) {
    CGUIEntity::Update(dt);
    if (move && move->paused) {
        move->Kill();
        move = nullptr;
    }
    if (wobble && wobble->paused) {
        wobble->Kill();
        wobble = nullptr;
    }
}

void CBttnTail::Render() {
    if (sprite) DrawSprite(*sprite, 0xFFFFFFFF, *this);
}

void CBttnTail::OnMouseOver(bool over) {
    if (!listener) return;
    if (over)
        listener->OnButtonEnter(name);
    else
        listener->OnButtonLeave(name);
}

void CBttnTail::OnLeftButton(bool down) {
    if (!listener) return;
    if (down)
        listener->OnButtonPressed(name);
    else
        listener->OnButtonReleased(name);
}

}  // namespace OrbinFramework
