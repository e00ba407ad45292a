// A clickable text: the member window shows the member's name with it, and a
// click on the name reports the button's name to its listener. The text
// grows while hovered and shrinks while pressed; the hit rectangle stays at
// the resting size. Owned by the entity manager.
#pragma once

#include "framework/gui/CGUIEntity.h"

#include <string>

namespace OrbinFramework {

class CBitmapFont;
class CButtonListener;

class CButtonRenameEntity : public CGUIEntity {
public:
    CButtonRenameEntity(const std::string& buttonName, CButtonListener* buttonListener);

    void Update(float dt) override;
    void Render() override;
    void Resume() override;
    void OnMouseOver(bool over) override;
    void OnLeftButton(bool down) override;

    // Keeps the text and sizes the hit rectangle to it at the text scale
    // (the font at its resting scale 1.0), centred on the position.
    void SetText(const std::string& newText);
    void SetFont(const std::string& fontName);

    CButtonListener* listener;
    std::string text;
    bool hoveredText = false;
    bool pressed = false;
    float textOffsetX = 0.0f;
    float textOffsetY = 0.0f;
    float textScale = 1.0f;
    // From the font registry; not owned.
    CBitmapFont* font = nullptr;
};

}  // namespace OrbinFramework
