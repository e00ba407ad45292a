// Renders one sound effect from its recipe: a "sound" line (len, peak, loop)
// with one indented line per layer (tone, noise, pluck, crackle, say).
#pragma once

#include "Directive.h"

#include <vector>

namespace soundgen {

class EffectSynth {
public:
    explicit EffectSynth(double rate) : m_rate(rate) {}

    // Mono samples in [-peak, peak]. Throws std::runtime_error on a bad
    // recipe. A looping sound is cross-faded onto its own start, so that
    // its end runs on into its beginning without a click.
    std::vector<float> Render(const Directive& sound) const;

    // Seconds cross-faded at the seam of a loop.
    static constexpr double kLoopFold = 0.15;

private:
    void AddLayer(const Directive& layer, double soundLen, unsigned long long seed,
                  std::vector<double>& mix) const;
    std::vector<double> Layer(const Directive& layer, double dur, double freqScale,
                              unsigned long long seed) const;

    double m_rate;
};

}  // namespace soundgen
