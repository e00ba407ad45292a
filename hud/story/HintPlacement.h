// Where a hint panel's parchment stands on the screen so that it leaves in
// sight what the panel is about (a site, a member, a tool on the ground)
// and what must stay readable and clickable (an edge arrow, the Task and
// Skip buttons, the member's status line), all of it inside the screen's
// part above the bar. Plain geometry, screen pixels; no entity is touched.
#pragma once

#include "framework/hge/hgeRect.h"
#include "framework/hge/hgeVector.h"

#include <vector>

namespace OrbinFramework {

// Which side of its subject a parchment stands on. Over: it covers some of
// it (or there is no subject).
enum class EHintSide { kAbove, kLeft, kRight, kBelow, kOver };

struct SHintLayout {
    // The parchment about the panel's position.
    hgeRect parchment;
    // Where the whole parchment may lie on the screen.
    hgeRect bounds;
    // What the parchment must not cover; empty rectangles (x2 <= x1) count
    // for nothing.
    std::vector<hgeRect> keepOff;
    // The drawn shape the panel is about, or empty: covered only where no
    // place in the bounds leaves it clear.
    hgeRect subject;
    // Between the parchment and its subject, room for the panel's arrow.
    float subjectGap = 0.0f;
};

// An empty rectangle: no width or no height.
bool IsEmptyRect(const hgeRect& r);

// The parchment at that panel position, on the screen.
hgeRect ParchmentAt(const SHintLayout& layout, const hgeVector& place);

// The panel's position: the wanted one moved into the bounds, kept when its
// parchment covers nothing it must leave clear. Otherwise the place nearest
// to it that covers nothing: above the subject if there is room, else
// beside it, else below it (members come and stand in front of a site).
// With no such place, the one that covers least of the keepOff rectangles,
// then of the subject.
hgeVector PlaceHintClear(const SHintLayout& layout, const hgeVector& wanted);

// The side of the subject the parchment stands on; a parchment off both a
// side and the top or foot counts as beside it, except above.
EHintSide SideOfSubject(const hgeRect& parchment, const hgeRect& subject);

}  // namespace OrbinFramework
