// The island screen's "Task" button: a HUD button drawn over its own
// background plate, which is also what the island's click tests avoid.
#pragma once

#include "framework/gui/CMyButtonEntity.h"

namespace OrbinFramework {

class CTaskButtonEntity : public CMyButtonEntity {
public:
    CTaskButtonEntity(const std::string& entityName, CButtonListener* listener);

    void Render() override;
    // True when the point lies in the box of "BgTaskBttn" drawn at its place.
    virtual bool IsOverBackground(float px, float py) const;

    // The plate's top left corner on the screen.
    static constexpr float kPlateX = 0.0f;
    static constexpr float kPlateY = 0.0f;
};

}  // namespace OrbinFramework
