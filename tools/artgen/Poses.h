// The tribe members' layered activity animations (draw=pose). Every layer of
// one sex, activity and direction is painted from the same pose per frame,
// so body, dress, hair, accessory, basket and carried item line up when the
// game draws them on top of each other at one hot spot.
//
// Keys: sex=man|woman, act=<activity word>, dir=Left|Up|Down|LeftUp|LeftDown,
// layer=body|dress|hair|bone|flower|basket|item, type=<dress or hair type>,
// item=<carried item word>, child=1. The feet stand 50 px below the hot spot.
#pragma once

#include "Description.h"

#include <cairo.h>

namespace poses {

// One joint angle set, in radians from straight down, forward positive.
struct Pose {
    double lean = 0;     // torso forward
    double bob = 0;      // pelvis raised (px)
    double thigh[2] = {0, 0}, knee[2] = {0, 0};   // [0] left, [1] right; knee bends back
    double arm[2] = {0, 0}, elbow[2] = {0, 0};    // elbow bends forward
    double spread[2] = {0.12, 0.12};              // arm raised sideways
    double head = 0;     // head tilt forward
    double toolAngle = 0;  // extra turn of the held tool
};

// The pose of an activity at frame i of n; unknown activities stand still.
Pose PoseAt(const std::string& act, bool woman, bool child, int i, int n);

// Paints one frame of the entry; false for an unknown layer or direction.
bool Paint(cairo_t* cr, const ArtEntry& e, int frame, int frames, std::string& error);

} // namespace poses
