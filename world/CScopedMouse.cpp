/*
 * Puts the engine's mouse at a given point on construction and the saved position back on
 * destruction, so nested instances must end in reverse order.
 */
#include "world/CScopedMouse.h"

#include "framework/engine/CEngine.h"

namespace OrbinFramework {

CScopedMouse::CScopedMouse(CEngine* e, const hgeVector& at) : engine(e) {
    if (!engine) return;
    savedX = engine->mouseX;
    savedY = engine->mouseY;
    MoveTo(at);
}

CScopedMouse::~CScopedMouse() {
    if (!engine) return;
    engine->mouseX = savedX;
    engine->mouseY = savedY;
}

void CScopedMouse::MoveTo(const hgeVector& at) {
    if (!engine) return;
    engine->mouseX = at.x;
    engine->mouseY = at.y;
}

}  // namespace OrbinFramework
