// Painters of the sky's creatures and their gold: the flapping pterodactyl
// and the gold nugget it drops into its nest.
#pragma once

#include "Description.h"

#include <cairo.h>

namespace wildlifeart {

// A pterodactyl seen from below and the side, flying left, centred; the
// wings beat once over the frames (the shadow is the same art drawn black).
void Pterodactyl(cairo_t* cr, const ArtEntry& e, double w, double h, int frame, int frames);
// A lumpy gold nugget with a bright facet, centred.
void Nugget(cairo_t* cr, const ArtEntry& e, double w, double h);

} // namespace wildlifeart
