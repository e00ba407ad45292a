/*
 * Scales itself with the mouse state and carries two child pictures, the crayon and the level
 * animation, each replaced by killing the old child first. The scale is worked out in Render from
 * the flags the mouse handlers set. Enter, leave and press go to the listener by name, and only
 * while the icon is enabled.
 */
#include "minigames/bricks/CBrickMapIcon.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/gui/CButtonListener.h"
#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"

namespace OrbinFramework {

CBrickMapIcon::CBrickMapIcon(const std::string& entityName, CButtonListener* buttonListener)
    : listener(buttonListener) {
    name = entityName;
}

void CBrickMapIcon::Update(float dt) {
    if (enabled) CGUIEntity::Update(dt);
}

void CBrickMapIcon::OnMouseOver(bool over) {
    if (!enabled) return;
    hoveredIcon = over;
    if (over)
        listener->OnButtonEnter(name);
    else
        listener->OnButtonLeave(name);
}

void CBrickMapIcon::OnLeftButton(bool down) {
    // The flag is kept even while disabled; a release is not reported.
    pressed = down;
    if (enabled && down) listener->OnButtonPressed(name);
}

void CBrickMapIcon::Render() {
    // Pressed wins over hovered, giving 0.95 rather than 1.05.
    const float s = pressed ? 0.95f : hoveredIcon ? 1.05f : 1.0f;
    if (hscale != s || vscale != s) {
        hscale = vscale = s;
        OnScaleChanged();
    }
}

void CBrickMapIcon::FitHitRect(float w, float h) {
    // Both sides must be smaller: a 40 by 40 box grows for a 60 by 60 picture but stays for 60 by
    // 30.
    if (hitRect.x2 - hitRect.x1 < w && hitRect.y2 - hitRect.y1 < h) SetHitSize(w, h);
}

void CBrickMapIcon::SetMarked(bool on) {
    marked = on;
    if (crayon) crayon->Kill();
    crayon = nullptr;
    if (!on) return;
    crayon = new CSpriteEntity;
    // Without the sprite the crayon entity still exists, only with no picture set.
    if (hgeSprite* mark = LookupSprite(engine, "Crayon")) {
        crayon->SetSpriteCopy(*mark);
        FitHitRect(mark->GetWidth(), mark->GetHeight());
    }
    crayon->AttachTo(this);
    crayon->SetOrder(7.0f);
    if (engine && engine->entityManager) engine->entityManager->Add(crayon);
}

void CBrickMapIcon::SetAnimation(const std::string& animationName, float clock) {
    if (picture) picture->Kill();
    picture = new CAnimEntity;
    if (hgeAnimation* a = engine && engine->resources ? engine->resources->GetAnimation(animationName.c_str()) : nullptr) {
        picture->SetAnimationCopy(*a);
        picture->animation->SetMode(HGEANIM_FWD | HGEANIM_NOLOOP);
        picture->animation->SetSpeed(0.8f);
        picture->animation->SetFrame(0);
        picture->animation->Play();
        // The clock goes in after Play, because HGE's Play resets it.
        picture->animation->SetTimeSinceLastFrame(clock);
        FitHitRect(picture->animation->GetWidth(), picture->animation->GetHeight());
    }
    picture->AttachTo(this);
    picture->SetOrder(5.0f);
    if (engine && engine->entityManager) engine->entityManager->Add(picture);
}

}  // namespace OrbinFramework
