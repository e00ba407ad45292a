// A dinosaur icon of the gomoku choice window: frame 0 of the dinosaur's
// win animation, bigger under the mouse, smaller while pressed, and a glow
// behind the chosen one. Draws nothing itself.
#pragma once

#include "framework/gui/CGUIEntity.h"

#include <string>

namespace OrbinFramework {

class CAnimEntity;
class CButtonListener;
class CSpriteEntity;

class CIconGomokuButton : public CGUIEntity {
public:
    CIconGomokuButton(const std::string& entityName, CButtonListener* buttonListener);
    ~CIconGomokuButton() override;

    void Update(float dt) override;
    void Render() override;
    void OnMouseOver(bool over) override;
    void OnLeftButton(bool down) override;

    void SetPicture(const std::string& animationName);
    void SetSelected(bool on);

    CButtonListener* listener;
    CSpriteEntity* mark = nullptr;
    CAnimEntity* picture = nullptr;
    bool iconHovered = false;
    // Cleared only by the choice window.
    bool pressed = false;
};

}  // namespace OrbinFramework
