// Axis-aligned rectangle; a clean one takes the next encapsulated point as
// its first corner.
#pragma once

class hgeRect {
public:
    float x1, y1, x2, y2;

    hgeRect() : x1(0), y1(0), x2(0), y2(0), bClean(true) {}
    hgeRect(float _x1, float _y1, float _x2, float _y2)
        : x1(_x1), y1(_y1), x2(_x2), y2(_y2), bClean(false) {}

    void Clear() { bClean = true; }
    bool IsClean() const { return bClean; }
    void Set(float _x1, float _y1, float _x2, float _y2) {
        x1 = _x1;
        y1 = _y1;
        x2 = _x2;
        y2 = _y2;
        bClean = false;
    }
    void Encapsulate(float x, float y);
    // Right and bottom edges lie outside.
    bool TestPoint(float x, float y) const;
    // Rectangles that only touch do not intersect.
    bool Intersect(const hgeRect* rect) const;

private:
    bool bClean;
};
