#pragma once

#include "framework/gui/CGUIEntity.h"

#include <string>

namespace OrbinFramework {

class CAnimEntity;
class CAnimationEffector;
class CButtonListener;

// A level of the sprout level select: a flower on its stalk. While enabled
// it reports hover and presses to the select under its name; disabled it
// only draws. The selected flower carries a butterfly with pollen. The
// butterfly and its flight are children, null while absent.
class CFlowerIcon : public CGUIEntity {
public:
    CFlowerIcon(const std::string& entityName, CButtonListener* buttonListener);

    void Update(float dt) override;
    void Render() override;
    void OnMouseOver(bool over) override;
    void OnLeftButton(bool down) override;

    void SetSprite(const std::string& spriteName);
    // A negative length draws no stalk.
    void AddStalk(float length);
    void SetSelected(bool on);
    // Only while a butterfly sits here.
    void FlyButterflyFrom(float px, float py);

    // Not owned.
    CButtonListener* listener;
    CAnimEntity* butterfly = nullptr;
    CAnimationEffector* butterflyFlight = nullptr;
    bool hoveredIcon = false;
    bool pressed = false;
    bool enabled = false;
    bool selected = false;
    std::string sprite;
    float iconAngle = 0.0f;
    // -1 draws the flower mirrored, so neighbours differ.
    float mirror = 1.0f;
};

}  // namespace OrbinFramework
