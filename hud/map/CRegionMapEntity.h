// The overview map's outline of what the screen would show around the
// cursor: 0.24 of the screen, kept inside the map area, a 2-px black frame.
// A child of the map window, faded in and out by it.
#pragma once

#include "framework/gui/CScreenEntity.h"

namespace OrbinFramework {

class CRegionMapEntity : public CScreenEntity {
public:
    CRegionMapEntity();

    void Render() override;

    // The outline's top-left corner for the cursor, clamped into the map area.
    static void Place(float mx, float my, float& x, float& y);
};

}  // namespace OrbinFramework
