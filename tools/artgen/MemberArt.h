// Painters of the tribe-member windows (needs window, member window, cards,
// bone meters, marks) and of the object information panel's icons.
#pragma once

#include "Description.h"

#include <cairo.h>
#include <string>

namespace memberart {

// True for the painter names this file draws.
bool Handles(const std::string& draw);
// Returns false (and sets error) for bad arguments.
bool Paint(cairo_t* cr, const ArtEntry& e, int frame, int frames, std::string& error);

} // namespace memberart
