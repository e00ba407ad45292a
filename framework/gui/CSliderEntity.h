// A horizontal slider: a track sprite and a draggable cursor; the value runs
// 0..1 between the track ends less half the cursor width at each side.
#pragma once

#include "framework/gui/CGUIEntity.h"
#include "framework/gui/CSlCurListener.h"

#include <string>

namespace OrbinFramework {

class CSliderListener;
class CSlCurEntity;

class CSliderEntity : public CGUIEntity, public CSlCurListener {
public:
    CSliderEntity(const std::string& entityName, CSliderListener* sliderListener);

    void Render() override;
    void OnLeftButton(bool down) override;
    void OnCursorDragged() override;

    void SetSpriteName(const std::string& spriteName) { trackSprite = spriteName; }
    void SetCursorSprite(const std::string& spriteName);
    // The cursor's hit rectangle, centred on the slider; sets the margins.
    void SetCursorSize(float w, float h);
    // Clamped to 0..1; moves the cursor.
    void SetValue(float v);
    float GetValue() const { return value; }

    CSliderListener* listener;
    std::string trackSprite;
    CSlCurEntity* cursor;
    float value = 0.0f;
    float margin = 0.0f;

private:
    float TrackLeft() const;
    float TrackRight() const;
    // Puts the cursor at mouse x within the track and reports the value.
    void FollowMouse();
};

}  // namespace OrbinFramework
