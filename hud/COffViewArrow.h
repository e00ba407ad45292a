// An arrow at the island view's edge that points toward a world point lying
// off the view, with a short line saying what a click does. A click on it
// glides the view there: the view goes only where the player asks, never by
// itself. Hidden while the point is in view or without an island. The owner
// sets the point (again each frame when it follows something that moves)
// and hears the click as the button "GoThere". Arrows that would stand on
// one another (two points in one direction) are stacked along the edge, the
// later past the earlier. Owned by the entity manager; the button is a child.
#pragma once

#include "framework/entity/CEntity.h"
#include "framework/gui/CButtonListener.h"
#include "framework/hge/hgeRect.h"
#include "framework/hge/hgeVector.h"

#include <string>
#include <vector>

namespace OrbinFramework {

class CMyButtonEntity;

class COffViewArrow : public CEntity, public CButtonListener {
public:
    // Kept this far inside the island view's edges, clear of the edge-scroll
    // zones, in pixels; further above its foot, clear of the member's status
    // line that stands over the bar.
    static constexpr float kInset = 48.0f;
    static constexpr float kFootInset = 72.0f;
    // Over the island, under the hint panels (24 and up), the bar (25) and
    // the windows (35 and up): an arrow drawn over a window hid its text.
    static constexpr float kLayer = 23.5f;

    // The owner may be null; the caption is a string key.
    COffViewArrow(CButtonListener* owner, const std::string& captionKey);
    ~COffViewArrow() override;

    void Update(float dt) override;
    void Render() override;
    void OnButtonPressed(const std::string& buttonName) override;
    void OnButtonEnter(const std::string& buttonName) override;

    // The arrow's place for a point at that screen position: on the line
    // from the view's centre, kInset inside the view's edges; the angle
    // (radians, clockwise from up) turns it toward the point.
    static hgeVector EdgePlace(const hgeVector& screenPoint, float& angle);
    // Some shown arrow's button lies under that screen point: a press there
    // is the arrow's, not the island's below it.
    static bool AnyUnder(float mx, float my);
    // Shown: the point lies off the view.
    bool IsPointing() const { return shown; }
    // Glides the view so the point comes to the screen centre.
    void GoThere();
    // The screen rectangle the caption takes with the arrow at its place;
    // empty (all 0) without a caption or a font.
    hgeRect CaptionRect() const;
    // The screen rectangle the arrow with its caption takes when it points
    // at that screen position, before any stacking.
    hgeRect FootprintFor(const hgeVector& screenPoint) const;

    hgeVector worldPoint;
    // Set by an owner whose point lies in view while what stands there does
    // not: the arrow points there all the same.
    bool pointShownOffView = false;
    // Not owned.
    CButtonListener* owner = nullptr;
    std::string caption;
    // A child, owned by the entity manager.
    CMyButtonEntity* button = nullptr;

    // Shows and places the arrow for its point, or hides it; each update
    // does, and an owner that has just changed the point calls it so that
    // the arrow agrees with it in the same frame.
    void Place();

private:
    hgeRect CaptionRectAt(const hgeVector& place) const;
    // The arrow with its caption at that place.
    hgeRect Footprint(const hgeVector& place) const;
    // The edge place moved along its edge past the shown arrows made before
    // this one, first toward the view's middle, then the other way.
    hgeVector ClearOfEarlier(const hgeVector& place) const;
    bool shown = false;

    // Live arrows, oldest first.
    static std::vector<COffViewArrow*> live;
};

}  // namespace OrbinFramework
