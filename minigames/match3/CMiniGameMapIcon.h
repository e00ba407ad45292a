#pragma once

#include "framework/gui/CGUIEntity.h"

#include <string>

class hgeSprite;

namespace OrbinFramework {

class CButtonListener;
class CSpriteEntity;

// One level's point on a level map. While enabled it reports hover and
// presses to the map under its name; the selected point glows and ignores
// clicks. Its picture is an owned copy; the glow is a manager entity.
class CMiniGameMapIcon : public CGUIEntity {
public:
    CMiniGameMapIcon(const std::string& entityName, CButtonListener* buttonListener);
    ~CMiniGameMapIcon() override;

    void Update(float dt) override;
    void Render() override;
    void OnMouseOver(bool over) override;
    void OnLeftButton(bool down) override;

    void SetSprite(const hgeSprite& sprite);
    // The hit rectangle follows the picture at this scale.
    void SetBaseScale(float s);
    void SetSelected(bool s);

    // Not owned.
    CButtonListener* listener;
    CSpriteEntity* glow = nullptr;
    bool hoveredIcon = false;
    bool pressed = false;
    bool enabled = false;
    bool selected = false;
    hgeSprite* picture = nullptr;
    float baseScale = 1.0f;
};

}  // namespace OrbinFramework
