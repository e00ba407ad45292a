// The cells where gophers may appear, shared by every gopher of the island
// and written into the save file in order.
#pragma once

#include "framework/hge/hgeVector.h"

#include <vector>

namespace OrbinFramework {

// The one list; the world empties it when it resets.
std::vector<hgeVector>& GopherPositions();

// Adds the cell unless it is already listed.
void AddGopherPosition(const hgeVector& cell);

}  // namespace OrbinFramework
