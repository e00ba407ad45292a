// What the selected member's hints read of the resource panel's status line.
#include "world/CTerrainScreen.h"

#include "hud/CStatusHumanEntity.h"
#include "hud/panel/CPanelScreen.h"

namespace OrbinFramework {

// The needs window's hints point at the strip: they wait until it has
// finished sliding.
bool CTerrainScreen::IsStatusLineSettled() const {
    return panel && panel->statusLine && !panel->statusLine->slide;
}

}  // namespace OrbinFramework
