/*
 * Maps a value in 0..1 to a cursor position on a horizontal track and back. SetValue goes from
 * value to position and tells nobody; FollowMouse goes from mouse to value and reports to the
 * listener. A press on the track and a drag of the child cursor both end in FollowMouse.
 */
#include "framework/gui/CSliderEntity.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/gui/CSlCurEntity.h"
#include "framework/gui/CSliderListener.h"
#include "framework/gui/DrawNamedSprite.h"

#include <algorithm>

namespace OrbinFramework {

CSliderEntity::CSliderEntity(const std::string& entityName, CSliderListener* sliderListener)
    : listener(sliderListener) {
    name = entityName;
    cursor = new CSlCurEntity(this);
    cursor->AttachTo(this);
    cursor->SetOrder(2.0f);
    if (engine && engine->entityManager) engine->entityManager->Add(cursor);
}

void CSliderEntity::SetCursorSprite(const std::string& spriteName) { cursor->spriteName = spriteName; }

void CSliderEntity::SetCursorSize(float w, float h) {
    cursor->SetHitRect(GetAbsoluteX() - w / 2, GetAbsoluteY() - h / 2, w, h);
    margin = w / 2;
}

float CSliderEntity::TrackLeft() const { return hitRect.x1 + margin; }

float CSliderEntity::TrackRight() const { return hitRect.x2 - margin; }

void CSliderEntity::SetValue(float v) {
    value = std::min(1.0f, std::max(0.0f, v));
    const float left = TrackLeft();
    const float right = TrackRight();
    cursor->SetAbsoluteX(right > left ? left + value * (right - left) : left);
}

void CSliderEntity::FollowMouse() {
    const float left = TrackLeft();
    const float right = TrackRight();
    if (right > left) {
        const float x = std::min(right, std::max(left, engine->mouseX));
        cursor->SetAbsoluteX(x);
        value = std::min(1.0f, std::max(0.0f, (x - left) / (right - left)));
    } else {
        // A track without room has one cursor place; the stored value is
        // kept rather than replaced by a division by zero.
        cursor->SetAbsoluteX(left);
    }
    // Not checked for null, so a slider that takes mouse input needs a listener.
    listener->OnSliderChanged(name, value);
}

void CSliderEntity::OnLeftButton(bool down) {
    if (!down || !engine) return;
    FollowMouse();
}

void CSliderEntity::OnCursorDragged() {
    if (!engine) return;
    // Outside the slider the drag changes nothing. Inside, but within the margin, FollowMouse
    // clamps, so exactly 0 and 1 can be reached.
    if (engine->mouseX <= hitRect.x1 || engine->mouseX >= hitRect.x2) return;
    FollowMouse();
}

void CSliderEntity::Render() { DrawNamedSprite(*this, trackSprite, false); }

}  // namespace OrbinFramework
