/*
 * Starts the phasor at (0, gain), so the wave sets out from zero; exp(-6.9) is about 0.001.
 */
#include "Partial.h"

#include <cmath>

namespace soundgen {

Partial::Partial(double freq, double gain, double seconds, double rate)
    : m_re(0.0), m_im(gain), m_cos(std::cos(2 * M_PI * freq / rate)),
      m_sin(std::sin(2 * M_PI * freq / rate)), m_fall(std::exp(-6.9 / (seconds * rate))) {}

}  // namespace soundgen
