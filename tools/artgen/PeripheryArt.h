// Painters of the island's small animals and the windows around the game:
// gophers, the overview map's and the tools window's frames, the tool
// pictures, the totem signs.
#pragma once

#include "Description.h"

#include <cairo.h>
#include <string>

namespace peripheryart {

bool Handles(const std::string& draw);
bool Paint(cairo_t* cr, const ArtEntry& e, int frame, int frames, std::string& error);

} // namespace peripheryart
