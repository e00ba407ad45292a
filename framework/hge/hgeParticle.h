// One live particle of a particle system.
#pragma once

#include "framework/hge/hgeColorRGB.h"
#include "framework/hge/hgeVector.h"

// Each Delta is a change per unit of time, applied by the particle system's Update until fAge
// reaches fTerminalAge and the particle is removed.
struct hgeParticle {
    hgeVector vecLocation;
    hgeVector vecVelocity;

    float fGravity;
    float fRadialAccel;
    float fTangentialAccel;

    float fSpin;
    float fSpinDelta;

    float fSize;
    float fSizeDelta;

    hgeColorRGB colColor;
    hgeColorRGB colColorDelta;

    float fAge;
    float fTerminalAge;
};
