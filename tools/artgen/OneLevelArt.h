// Painters of the one-level mini-games' art: the animals' clearing and
// tracks, the tails tray, stones and gem pieces, the compare picture with
// its six differences and its rings.
#pragma once

#include "Description.h"

#include <cairo.h>
#include <string>

namespace onelevelart {

// True for the painter names this file draws.
bool Handles(const std::string& draw);
void Paint(cairo_t* cr, const ArtEntry& e, int frame, int frames);

} // namespace onelevelart
