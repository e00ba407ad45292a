// A sine partial that rotates a phasor instead of calling sin() per sample,
// with an exponential fall: -60 dB after `seconds`.
#pragma once

namespace soundgen {

class Partial {
public:
    Partial(double freq, double gain, double seconds, double rate);

    double Next() {
        const double re = m_re * m_cos - m_im * m_sin;
        const double im = m_re * m_sin + m_im * m_cos;
        m_re = re * m_fall;
        m_im = im * m_fall;
        return m_re;
    }

private:
    double m_re, m_im, m_cos, m_sin, m_fall;
};

}  // namespace soundgen
