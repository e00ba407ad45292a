// 2-D vector of floats, with the engine's fast inverse square root.
#pragma once

#include <cmath>

// Approximate 1/sqrt(v) in single precision; 0 gives a large finite number.
float InvSqrt(float v);

class hgeVector {
public:
    float x, y;

    hgeVector(float _x, float _y) : x(_x), y(_y) {}
    hgeVector() : x(0), y(0) {}

    hgeVector operator-() const { return hgeVector(-x, -y); }
    hgeVector operator-(const hgeVector& v) const { return hgeVector(x - v.x, y - v.y); }
    hgeVector operator+(const hgeVector& v) const { return hgeVector(x + v.x, y + v.y); }
    hgeVector& operator-=(const hgeVector& v) {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    hgeVector& operator+=(const hgeVector& v) {
        x += v.x;
        y += v.y;
        return *this;
    }
    bool operator==(const hgeVector& v) const { return x == v.x && y == v.y; }
    bool operator!=(const hgeVector& v) const { return !(*this == v); }

    hgeVector operator/(float scalar) const { return hgeVector(x / scalar, y / scalar); }
    hgeVector operator*(float scalar) const { return hgeVector(x * scalar, y * scalar); }
    hgeVector& operator*=(float scalar) {
        x *= scalar;
        y *= scalar;
        return *this;
    }

    float Dot(const hgeVector* v) const { return x * v->x + y * v->y; }
    float Length() const { return std::sqrt(Dot(this)); }
    // With no vector, the angle of this one; with one, the angle between both.
    float Angle(const hgeVector* v = nullptr) const;

    hgeVector* Normalize() {
        const float rc = InvSqrt(Dot(this));
        x *= rc;
        y *= rc;
        return this;
    }
    hgeVector* Rotate(float a);
};

inline hgeVector operator*(float s, const hgeVector& v) { return v * s; }
