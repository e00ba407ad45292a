#pragma once

#include "framework/gui/CGUIEntity.h"

#include <string>

namespace OrbinFramework {

class CAnimationEffector;
class CButtonListener;
class CSpriteEntity;

// One spot of a difference: an invisible press area over the picture and
// the circle that marks it once found.
class CBttnCompare : public CGUIEntity {
public:
    CBttnCompare(const std::string& entityName, CButtonListener* buttonListener);

    void Update(float dt) override;
    void Render() override;
    void OnLeftButton(bool down) override;

    void SetCircle(const std::string& spriteName);
    void SetFound(bool on, float delay);

    CButtonListener* listener;
    bool pressed = false;
    bool found = false;
    // Children; null when none.
    CSpriteEntity* circle = nullptr;
    CAnimationEffector* appear = nullptr;
};

}  // namespace OrbinFramework
