/*
 * Holds the vector operations that need more than plain component arithmetic; Angle normalizes
 * copies through InvSqrt, so neither vector changes.
 */
#include "framework/hge/hgeVector.h"

#include <cstdint>
#include <cstring>

float InvSqrt(float v) {
    int32_t i;
    std::memcpy(&i, &v, sizeof(i));
    // Halving the float's bits as an integer gives a first guess, which one Newton step below
    // refines.
    const int32_t bits = 0x5F3759DF - (i >> 1);
    float r;
    std::memcpy(&r, &bits, sizeof(r));
    const float half = 0.4999f;
    float t = v * half;
    t = t * r;
    t = r * t;
    return r * (1.5f - t);
}

float hgeVector::Angle(const hgeVector* v) const {
    if (v) {
        hgeVector s = *this, t = *v;
        s.Normalize();
        t.Normalize();
        return std::acos(s.Dot(&t));
    }
    return std::atan2(y, x);
}

hgeVector* hgeVector::Rotate(float a) {
    const float c = std::cos(a), s = std::sin(a);
    const float nx = x * c - y * s;
    const float ny = x * s + y * c;
    x = nx;
    y = ny;
    return this;
}
