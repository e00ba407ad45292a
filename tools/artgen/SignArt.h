// Painter of the totem signs: a wooden signpost beside each totem whose board
// shows the emblem of the game that totem opens.
#pragma once

#include "Description.h"

#include <cairo.h>

namespace signart {

// kind=replace (three gems), sprout (a green sprout) or brick (a brick
// wall); the post's foot stands at the bottom middle.
void SignPost(cairo_t* cr, const ArtEntry& e, double w, double h);

} // namespace signart
