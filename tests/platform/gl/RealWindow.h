// The real window's start and end in a test: the engine the game uses,
// never the headless one, with leak checks paused while the window (and
// Mesa's threads) live.
#pragma once

#include "platform/hge/HgeTest.h"
#include "platform/hge/hge.h"

#include <cstdlib>

// Defined in GlSmokeTest.cpp.
void PauseLeakChecks(bool pause);

namespace real_window {

// A fresh engine in `hge` with its window open; false (the engine released)
// when the window would not open. `render` may be null.
inline bool Open(HGE*& hge, bool windowed, hgeCallback frame, hgeCallback render) {
    ::unsetenv("TARVELO_VIDEO");
    hge_test::Reset();
    hge = hgeCreate(HGE_VERSION);
    hge->System_SetState(HGE_WINDOWED, windowed);
    hge->System_SetState(HGE_FRAMEFUNC, frame);
    if (render) hge->System_SetState(HGE_RENDERFUNC, render);
    hge->System_SetState(HGE_DONTSUSPEND, true);
    PauseLeakChecks(true);
    if (hge->System_Initiate()) return true;
    PauseLeakChecks(false);
    hge->Release();
    hge_test::Reset();
    return false;
}

inline void Close(HGE* hge) {
    hge->System_Shutdown();
    PauseLeakChecks(false);
    hge->Release();
    hge_test::Reset();
}

}  // namespace real_window
