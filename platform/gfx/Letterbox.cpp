/*
 * Fits the logical screen into an output by one scale factor and maps points and rectangles
 * between the two. The constructor fixes scale and rectangle; the other methods only read them.
 */
#include "platform/gfx/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace OrbinFramework {

Letterbox::Letterbox(int logicalWidth, int logicalHeight, int outputWidth, int outputHeight)
    : m_logicalW(std::max(1, logicalWidth)), m_logicalH(std::max(1, logicalHeight)), m_outH(outputHeight) {
    m_scale = std::min(static_cast<float>(outputWidth) / m_logicalW, static_cast<float>(outputHeight) / m_logicalH);
    // An output with no width or height would give scale 0, and ToLogical divides by it.
    if (!(m_scale > 0.0f)) m_scale = 1.0f;
    m_w = static_cast<int>(std::lround(m_logicalW * m_scale));
    m_h = static_cast<int>(std::lround(m_logicalH * m_scale));
    // 800x600 in 1920x1080 scales by 1.8 to 1440x1080, leaving 240 at each side.
    m_x = (outputWidth - m_w) / 2;
    m_y = (outputHeight - m_h) / 2;
}

void Letterbox::ToLogical(float outX, float outY, float* x, float* y) const {
    // The picture's top edge, counted from the top of the output.
    const float top = static_cast<float>(m_outH - m_y - m_h);
    *x = std::clamp((outX - m_x) / m_scale, 0.0f, std::nextafter(static_cast<float>(m_logicalW), 0.0f));
    *y = std::clamp((outY - top) / m_scale, 0.0f, std::nextafter(static_cast<float>(m_logicalH), 0.0f));
}

void Letterbox::ToOutput(float x, float y, float* outX, float* outY) const {
    *outX = m_x + x * m_scale;
    *outY = (m_outH - m_y - m_h) + y * m_scale;
}

void Letterbox::ToScissor(int x, int y, int w, int h, int rect[4]) const {
    // Edges are rounded, not sizes, so adjoining rectangles meet without gap or overlap.
    const int x0 = m_x + static_cast<int>(std::lround(x * m_scale));
    const int x1 = m_x + static_cast<int>(std::lround((x + w) * m_scale));
    const int y0 = m_y + static_cast<int>(std::lround((m_logicalH - (y + h)) * m_scale));
    const int y1 = m_y + static_cast<int>(std::lround((m_logicalH - y) * m_scale));
    rect[0] = x0;
    rect[1] = y0;
    rect[2] = std::max(0, x1 - x0);
    rect[3] = std::max(0, y1 - y0);
}

}  // namespace OrbinFramework
