// Where the logical screen sits in a larger (or smaller) output: scaled to
// fit with its aspect kept and centred, bars on the other sides.
#pragma once

namespace OrbinFramework {

class Letterbox {
public:
    Letterbox(int logicalWidth, int logicalHeight, int outputWidth, int outputHeight);

    float Scale() const { return m_scale; }
    // The picture's rectangle in output pixels, counted from the left and
    // from the bottom (GL's viewport and scissor convention).
    int X() const { return m_x; }
    int Y() const { return m_y; }
    int Width() const { return m_w; }
    int Height() const { return m_h; }

    // An output position (y down) to logical coordinates inside the screen.
    void ToLogical(float outX, float outY, float* x, float* y) const;
    // A logical position to output coordinates (y down).
    void ToOutput(float x, float y, float* outX, float* outY) const;
    // A logical rectangle (y down) to an output rectangle counted from the
    // bottom, as glScissor takes it.
    void ToScissor(int x, int y, int w, int h, int rect[4]) const;

private:
    int m_logicalW, m_logicalH, m_outH;
    float m_scale;
    int m_x, m_y, m_w, m_h;
};

}  // namespace OrbinFramework
