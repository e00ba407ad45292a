// Second-order filter (the usual cookbook shapes) whose corner may move while
// it runs, for sweeps.
#pragma once

namespace soundgen {

class Biquad {
public:
    enum Shape { LowPass, HighPass, BandPass };

    Biquad() = default;
    Biquad(Shape shape, double rate);

    // q is the quality; for band-pass the peak gain stays at 1.
    void Set(double freq, double q);
    double Process(double x);

private:
    Shape m_shape = LowPass;
    double m_rate = 44100.0;
    double m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

}  // namespace soundgen
