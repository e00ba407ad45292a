// Small pictures used on icons, tools and idea bubbles, each drawn into a
// square of side s centred on (cx, cy).
#pragma once

#include <cairo.h>
#include <string>

namespace symbols {

// Returns false for an unknown symbol name.
bool Draw(cairo_t* cr, const std::string& name, double cx, double cy, double s);
// A red diagonal bar over the square: "missing" or "not allowed".
void Cross(cairo_t* cr, double cx, double cy, double s);

} // namespace symbols
