#pragma once

#include "framework/gui/CGUIEntity.h"

#include <string>

namespace OrbinFramework {

class CAnimEntity;
class CButtonListener;
class CSpriteEntity;

// One level of the bricks level select: the picture of a won level and,
// on the next level to play, the crayon mark. It draws nothing itself; its
// children (manager entities) draw. Enabled, it reports to the select.
class CBrickMapIcon : public CGUIEntity {
public:
    CBrickMapIcon(const std::string& entityName, CButtonListener* buttonListener);

    void Update(float dt) override;
    void Render() override;
    void OnMouseOver(bool over) override;
    void OnLeftButton(bool down) override;

    // Played once from its first frame, the clock preset by that many seconds.
    void SetAnimation(const std::string& animationName, float clock);
    void SetMarked(bool on);
    void SetEnabled(bool on) { enabled = on; }

    // Not owned.
    CButtonListener* listener;
    bool hoveredIcon = false;
    bool pressed = false;
    bool enabled = false;
    bool marked = false;
    CSpriteEntity* crayon = nullptr;
    CAnimEntity* picture = nullptr;

private:
    // Only ever grows.
    void FitHitRect(float w, float h);
};

}  // namespace OrbinFramework
