// The player's aim: when the view may move by itself, and which presses
// still count as clicks on what the player aimed at.
#include "world/CTerrainEntity.h"

#include "framework/engine/CEngine.h"
#include "platform/hge/hge.h"

#include <algorithm>

namespace OrbinFramework {

namespace {

bool MouseButtonActive(HGE* hge) {
    for (int key : {HGEK_LBUTTON, HGEK_RBUTTON})
        if (hge->Input_GetKeyState(key) || hge->Input_KeyDown(key) || hge->Input_KeyUp(key)) return true;
    return false;
}

}  // namespace

bool CTerrainEntity::MayMoveViewByItself() const { return !regionDrag && viewHoldSeconds <= 0.0f; }

void CTerrainEntity::NotePlayerActivity() { viewHoldSeconds = kQuietSeconds; }

void CTerrainEntity::NoteJumpThroughMap() {
    NotePlayerActivity();
    lookAroundSeconds = kLookAroundSeconds;
}

bool CTerrainEntity::MayMoveViewTo(const hgeVector& worldPoint) const {
    return MayMoveViewByItself() && (lookAroundSeconds <= 0.0f || IsPointInView(worldPoint));
}

void CTerrainEntity::NoteViewMovedUnderMouse() {
    viewStillSeconds = 0.0f;
    pressOnStillView = false;
}

void CTerrainEntity::WatchPlayerAim(float dt) {
    viewHoldSeconds = std::max(0.0f, viewHoldSeconds - dt);
    lookAroundSeconds = std::max(0.0f, lookAroundSeconds - dt);
    const hgeVector mouse(engine ? engine->mouseX : 0.0f, engine ? engine->mouseY : 0.0f);
    const hgeVector view(x, y);
    // Effectors (a hint's or the world's smooth scroll) move the world
    // directly; every other move goes through SetViewPosition.
    if (aimWatched && view != watchedView && !viewSetByCall) {
        NoteViewMovedUnderMouse();
    } else {
        viewStillSeconds += dt;
    }
    if (aimWatched && mouse != watchedMouse) NotePlayerActivity();
    if (engine && engine->hge && MouseButtonActive(engine->hge)) NotePlayerActivity();
    aimWatched = true;
    watchedMouse = mouse;
    watchedView = view;
    viewSetByCall = false;
}

}  // namespace OrbinFramework
