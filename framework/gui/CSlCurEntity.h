// The draggable cursor of a slider; a child of its slider.
#pragma once

#include "framework/gui/CGUIEntity.h"

#include <string>

namespace OrbinFramework {

class CSlCurListener;

class CSlCurEntity : public CGUIEntity {
public:
    explicit CSlCurEntity(CSlCurListener* cursorOwner);

    void Update(float dt) override;
    void Render() override;
    void OnLeftButton(bool down) override;

    CSlCurListener* owner;
    std::string spriteName;
    bool dragging = false;
};

}  // namespace OrbinFramework
