// The drawing routines named by draw=... in the art description. Each paints
// one frame into the context, whose origin is the frame's top-left corner.
#pragma once

#include "Description.h"

#include <cairo.h>
#include <string>

namespace painters {

// Returns false (and sets error) for an unknown painter or bad arguments.
bool Paint(cairo_surface_t* surface, cairo_t* cr, const ArtEntry& e, int frame, int frames,
           std::string& error);

} // namespace painters
