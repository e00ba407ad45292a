// Colour of four float components, unclamped by these operations.
#pragma once

// The arithmetic treats alpha like the other components and works in place or on a new value, so
// 0.8 + 0.5 stays 1.3 and a difference can be negative.
class hgeColorRGB {
public:
    float r, g, b, a;

    hgeColorRGB(float _r, float _g, float _b, float _a) : r(_r), g(_g), b(_b), a(_a) {}
    // Starts at zero in alpha too, ready for summing with +=.
    hgeColorRGB() : r(0), g(0), b(0), a(0) {}

    hgeColorRGB operator+(const hgeColorRGB& c) const { return hgeColorRGB(r + c.r, g + c.g, b + c.b, a + c.a); }
    hgeColorRGB operator-(const hgeColorRGB& c) const { return hgeColorRGB(r - c.r, g - c.g, b - c.b, a - c.a); }
    hgeColorRGB operator*(float s) const { return hgeColorRGB(r * s, g * s, b * s, a * s); }
    hgeColorRGB& operator+=(const hgeColorRGB& c) {
        r += c.r;
        g += c.g;
        b += c.b;
        a += c.a;
        return *this;
    }
    hgeColorRGB& operator*=(float s) {
        r *= s;
        g *= s;
        b *= s;
        a *= s;
        return *this;
    }
};
