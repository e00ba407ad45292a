// Renders one sound effect from its recipe: a "sound" line (len, level, loop)
// with one indented line per layer (tone, noise, pluck, crackle, say).
#pragma once

#include "Directive.h"

#include <vector>

namespace soundgen {

class EffectSynth {
public:
    explicit EffectSynth(double rate) : m_rate(rate) {}

    // Mono samples, at the recipe's level (0..1]. Throws std::runtime_error on a bad
    // recipe. A looping sound is cross-faded onto its own start, so that
    // its end runs on into its beginning without a click.
    std::vector<float> Render(const Directive& sound) const;

    // Removes offset, softens the ends of a one-shot and sets the loudness:
    // level 1 is a loud effect. False when there is nothing to hear.
    static bool Finish(std::vector<double>& mix, double level, bool loop, double rate);

    // Seconds cross-faded at the seam of a loop.
    static constexpr double kLoopFold = 0.15;
    // Loudest-50-ms RMS at level 1, and the highest peak allowed.
    static constexpr double kLoudness = 0.3;
    static constexpr double kMaxPeak = 0.85;

private:
    void AddLayer(const Directive& layer, double soundLen, unsigned long long seed,
                  std::vector<double>& mix) const;
    std::vector<double> Layer(const Directive& layer, double dur, double freqScale,
                              unsigned long long seed) const;

    double m_rate;
};

}  // namespace soundgen
