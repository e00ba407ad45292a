#pragma once

namespace OrbinFramework {

class CBricksScreen;

// The one level start of bricks, with or without a play root: reads level
// n into a new game screen; a level without bricks ends at once with the
// "not read" window.
CBricksScreen* OpenBricksLevel(int level);

}  // namespace OrbinFramework
