// The player's aim: which presses still count as clicks on what the player
// aimed at.
#include "world/CTerrainEntity.h"

namespace OrbinFramework {

void CTerrainEntity::NoteViewMovedUnderMouse() {
    viewStillSeconds = 0.0f;
    pressOnStillView = false;
}

void CTerrainEntity::WatchPlayerAim(float dt) {
    const hgeVector view(x, y);
    // Effectors (the world's smooth scroll) move the world directly; every
    // other move goes through SetViewPosition.
    if (aimWatched && view != watchedView && !viewSetByCall) {
        NoteViewMovedUnderMouse();
    } else {
        viewStillSeconds += dt;
    }
    aimWatched = true;
    watchedView = view;
    viewSetByCall = false;
}

}  // namespace OrbinFramework
