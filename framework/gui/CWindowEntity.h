// A window drawn from a named resource sprite; with a hit rectangle it can
// be dragged, stopping at the screen edges. Its local position takes screen
// positions while dragged, so it belongs under a parent at the origin.
#pragma once

#include "framework/gui/CGUIEntity.h"

#include <string>

namespace OrbinFramework {

class CWindowEntity : public CGUIEntity {
public:
    CWindowEntity();

    void Update(float dt) override;
    void Render() override;
    void OnLeftButton(bool down) override;

    void SetSpriteName(const std::string& spriteName) { this->spriteName = spriteName; }

    float dragOffsetX = 0.0f;
    float dragOffsetY = 0.0f;
    std::string spriteName;
    bool dragging = false;
};

}  // namespace OrbinFramework
