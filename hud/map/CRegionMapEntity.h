// The overview map's outline of what the screen would show around the
// cursor: 0.24 of the screen, kept inside the map area, a 2-px black frame.
// While the cursor is outside the map area it stands on the part of the
// island the screen shows now, so the map shows it at every opening (opened
// from the Map button, the cursor lies below the area). A child of the map
// window, faded in and out by it.
#pragma once

#include "framework/gui/CScreenEntity.h"

namespace OrbinFramework {

class CRegionMapEntity : public CScreenEntity {
public:
    CRegionMapEntity();

    void Render() override;

    // The outline's top-left corner for the cursor, clamped into the map area.
    static void Place(float mx, float my, float& x, float& y);
    // Its corner for a view offset of the island, clamped so.
    static void PlaceView(float viewX, float viewY, float& x, float& y);

    // The view offset of the island when the map opened; set by the map.
    float viewX = 0.0f, viewY = 0.0f;
    // True while the cursor lies inside the map area; set by the map.
    bool followsCursor = false;
};

}  // namespace OrbinFramework
