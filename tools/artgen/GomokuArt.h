// Painters of the gomoku art (and the shared soft glow): the clearing, the nest and its egg, the two
// dinosaurs' chips and win animations, and the white line pieces.
#pragma once

#include "Description.h"

#include <cairo.h>
#include <string>

namespace gomokuart {

// True for the painter names this file draws.
bool Handles(const std::string& draw);
// Returns false (and sets error) for bad arguments.
bool Paint(cairo_t* cr, const ArtEntry& e, int frame, int frames, std::string& error);

} // namespace gomokuart
