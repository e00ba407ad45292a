// Painter of the mini-game menu's picture buttons: a small framed scene of
// each game, normal half above, highlighted half below.
#pragma once

#include "Description.h"

#include <cairo.h>

namespace minimenuart {

// game=match3|tails|puzzle|sprout|compare|gomoku|animals|brick
void GameButton(cairo_t* cr, const ArtEntry& e, double w, double h);

} // namespace minimenuart
