// A clickable text link in a resource-manager font. Unlike buttons, links
// report the release as well as the press.
#pragma once

#include "framework/gui/CGUIEntity.h"
#include "platform/hge/hge.h"

#include <string>

namespace OrbinFramework {

class CButtonListener;

class CRefTextEntity : public CGUIEntity {
public:
    CRefTextEntity(const std::string& entityName, CButtonListener* buttonListener);

    void Update(float dt) override;
    void Render() override;
    // Also clears the pressed look.
    void Resume() override;
    void OnMouseOver(bool over) override;
    void OnLeftButton(bool down) override;

    CButtonListener* listener;
    // String-table key; empty draws nothing.
    std::string textKey;
    std::string fontName = "Main";
    // Its alpha byte is scaled by the absolute alpha.
    DWORD colour = 0xFFFFFFFF;
    bool highlighted = false;
    bool pressed = false;
    // HGE key code; 0 = none.
    int hotKey = 0;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
};

}  // namespace OrbinFramework
