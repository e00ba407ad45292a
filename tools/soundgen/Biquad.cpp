/*
 * Runs samples through a second-order recursive filter: Set turns a corner frequency into five
 * coefficients, and Process applies them to the current input and the last two inputs and outputs.
 */
#include "Biquad.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

Biquad::Biquad(Shape shape, double rate) : m_shape(shape), m_rate(rate) {}

// Touches only the coefficients, so the four history values survive and a sweep can retune
// mid-sound without a restart. Until the first call the filter passes its input unchanged.
void Biquad::Set(double freq, double q) {
    // Keep the corner inside the band the rate can carry.
    freq = std::clamp(freq, 10.0, m_rate * 0.45);
    q = std::max(q, 0.1);
    const double w = 2.0 * M_PI * freq / m_rate;
    const double cw = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    double b0, b1, b2;
    switch (m_shape) {
    case LowPass:
        b0 = (1.0 - cw) / 2.0; b1 = 1.0 - cw; b2 = b0;
        break;
    case HighPass:
        b0 = (1.0 + cw) / 2.0; b1 = -(1.0 + cw); b2 = b0;
        break;
    default:
        b0 = alpha; b1 = 0.0; b2 = -alpha;
        break;
    }
    m_b0 = b0 / a0; m_b1 = b1 / a0; m_b2 = b2 / a0;
    m_a1 = -2.0 * cw / a0; m_a2 = (1.0 - alpha) / a0;
}

double Biquad::Process(double x) {
    const double y = m_b0 * x + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
    m_x2 = m_x1; m_x1 = x;
    m_y2 = m_y1; m_y1 = y;
    return y;
}

}  // namespace soundgen
