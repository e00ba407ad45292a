// Painters of the match-3 art: pieces, stone slabs, the level map's
// mountain, clouds and tiger.
#pragma once

#include "Description.h"

#include <cairo.h>
#include <string>

namespace match3art {

// True for the painter names this file draws.
bool Handles(const std::string& draw);
// Returns false (and sets error) for bad arguments.
bool Paint(cairo_t* cr, const ArtEntry& e, int frame, int frames, std::string& error);

} // namespace match3art
