// The engine's mouse put at another screen point for as long as this lives,
// so that the hit tests every object runs against the mouse answer for that
// point: a spot where nothing may cover a precious stone. A null engine is
// left alone.
#pragma once

#include "framework/hge/hgeVector.h"

namespace OrbinFramework {

class CEngine;

class CScopedMouse {
public:
    CScopedMouse(CEngine* engine, const hgeVector& at);
    ~CScopedMouse();
    CScopedMouse(const CScopedMouse&) = delete;
    CScopedMouse& operator=(const CScopedMouse&) = delete;

    void MoveTo(const hgeVector& at);

private:
    CEngine* engine;
    float savedX = 0.0f;
    float savedY = 0.0f;
};

}  // namespace OrbinFramework
