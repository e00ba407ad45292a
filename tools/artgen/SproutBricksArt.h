// Painters of the sprout and bricks art: grid pieces, the sprout's growth,
// the flower hill, butterflies, bricks, their faces, table and level icons.
#pragma once

#include "Description.h"

#include <cairo.h>
#include <string>

namespace sproutbricksart {

// True for the painter names this file draws.
bool Handles(const std::string& draw);
// Returns false (and sets error) for bad arguments.
bool Paint(cairo_t* cr, const ArtEntry& e, int frame, int frames, std::string& error);

} // namespace sproutbricksart
