// Painters of the puzzle's art: the pieces cut from one picture of the
// tribe's boat on the shipyard's beach, and the calm work place under them.
#pragma once

#include "Description.h"

#include <cairo.h>
#include <string>

namespace puzzleart {

// True for the painter names this file draws.
bool Handles(const std::string& draw);
// Returns false (and sets error) for bad arguments.
bool Paint(cairo_t* cr, const ArtEntry& e, std::string& error);

} // namespace puzzleart
