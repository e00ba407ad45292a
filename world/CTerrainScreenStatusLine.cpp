// What the selected member's hints read of the resource panel's status line.
#include "world/CTerrainScreen.h"

namespace OrbinFramework {

// The resource panel and its status line come with the building work; until
// then nothing slides, so the hints of the needs window are not held back.
bool CTerrainScreen::IsStatusLineSettled() const { return true; }

}  // namespace OrbinFramework
