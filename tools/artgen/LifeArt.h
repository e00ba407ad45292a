// Painters of the living tribe's world art: the angel over a dying member,
// the ferns and the shaman fern's blossom, the swing's ropes and the child
// riding it, and the curtains that close the hut doors.
#pragma once

#include "Description.h"

#include <cairo.h>
#include <string>

namespace lifeart {

bool Handles(const std::string& draw);
void Paint(cairo_t* cr, const ArtEntry& e, int frame, int frames);

} // namespace lifeart
