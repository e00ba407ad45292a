// Speaks made-up words: a buzzing source with breath noise through three
// moving vocal resonances, plus hiss and bursts for the consonants.
#pragma once

#include <string>
#include <vector>

namespace soundgen {

struct VoiceParams {
    double pitch = 120.0;    // Hz at contour 0
    double formant = 1.0;    // resonance scale: about 1.17 for women, more for children
    double speed = 1.0;      // > 1 speaks faster
    double breath = 0.08;    // breathiness 0..1
    double vibrato = 0.15;   // semitones
    double roughness = 0.0;  // irregular pitch 0..1, for growls and cries
};

class VoiceSynth {
public:
    explicit VoiceSynth(double rate) : m_rate(rate) {}

    // text: letters a e i o u (doubled for long) and consonants
    // b d f g h k l m n p r s t w y; '-' parts syllables, ' ' adds a pause,
    // '!' stresses the last syllable. contour: pitch in semitones at evenly
    // spaced points over the utterance. Throws on an unknown letter.
    std::vector<float> Render(const std::string& text, const std::vector<double>& contour,
                              const VoiceParams& voice, unsigned long long seed) const;

    // Length in seconds that Render will produce.
    double Duration(const std::string& text, const VoiceParams& voice) const;

private:
    double m_rate;
};

}  // namespace soundgen
