// Painters of the settings dialog, the pause menu and the main menu's
// backdrop, kept apart from the island's painters.
#pragma once

#include "Description.h"

#include <cairo.h>

namespace menuart {

// part=groove: a carved slider track; part=knob: a wooden slider knob.
void Slider(cairo_t* cr, const ArtEntry& e, double w, double h);
// An empty box above the same box ticked, each half the height.
void CheckBox(cairo_t* cr, const ArtEntry& e, double w, double h);

// page=1..6: an open book, a picture made of the game's symbols on the left
// page and a heading with a few short lines on the right.
void HelpPage(cairo_t* cr, const ArtEntry& e, double w, double h);

// The main menu's island scene, 800 x 600. part=backdrop: the whole picture;
// part=mask: only the island, the left bank and the signpost, the same pixels
// (both come from one scene description), sky and sea transparent.
void MenuBackdrop(cairo_t* cr, const ArtEntry& e, double w, double h);
// A soft white cloud, at most about 0.7 opaque.
void Cloud(cairo_t* cr, const ArtEntry& e, double w, double h);
// A round carved-wood medallion with the tribe's sun and a palm.
void Medallion(cairo_t* cr, const ArtEntry& e, double w, double h);

} // namespace menuart
