/*
 * Turns a made-up word into mono samples in two stages. Plan expands the letters into a list of
 * timed targets, each with resonance frequencies, source levels and a duration. Render walks that
 * list sample by sample, eases its current values toward the active target, and sends a sawtooth
 * and breath noise through four resonators in series. Duration runs the same Plan, so the two
 * agree on length as long as they get the same text and voice. The methods keep nothing between
 * calls.
 */
#include "VoiceSynth.h"

#include "Biquad.h"
#include "Random.h"

#include <cmath>
#include <stdexcept>

namespace soundgen {

namespace {

// What the voice aims at during one piece of a word.
struct Target {
    double f1, f2, f3;
    double bw;       // extra bandwidth, for the dull nasal sounds
    double voiced;   // buzz level
    double asp;      // breath noise through the resonances
    double hiss;     // noise outside the resonances (s, f, bursts)
    double hissFreq;
    double dur;
    bool takeNextVowel;  // h and the stops borrow the following vowel's shape
};

bool IsVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

// The default case stands for 'u', so callers must check IsVowel first. A voiced level of at least
// 0.9 is also how Plan recognises a vowel piece later; consonants stay at 0.7 or below, and a new
// one must too.
Target VowelTarget(char c) {
    switch (c) {
    case 'a': return {730, 1090, 2440, 0, 1, 0, 0, 0, 0.15, false};
    case 'e': return {530, 1840, 2480, 0, 1, 0, 0, 0, 0.14, false};
    case 'i': return {290, 2250, 2900, 0, 0.9, 0, 0, 0, 0.13, false};
    case 'o': return {500, 850, 2400, 0, 1, 0, 0, 0, 0.15, false};
    default:  return {320, 870, 2240, 0, 0.9, 0, 0, 0, 0.14, false};
    }
}

// Sounds made of a single piece return from the first switch. The stops go on to the second and
// become two or three pieces, and a letter in neither throws.
void AddConsonant(char c, std::vector<Target>& out) {
    switch (c) {
    case 'm': out.push_back({260, 1100, 2200, 250, 0.45, 0, 0, 0, 0.08, false}); return;
    case 'n': out.push_back({260, 1500, 2400, 250, 0.45, 0, 0, 0, 0.07, false}); return;
    case 'l': out.push_back({360, 1200, 2700, 60, 0.7, 0, 0, 0, 0.06, false}); return;
    case 'r': out.push_back({420, 1300, 1700, 60, 0.65, 0, 0, 0, 0.06, false}); return;
    case 'w': out.push_back({300, 700, 2200, 40, 0.6, 0, 0, 0, 0.06, false}); return;
    case 'y': out.push_back({280, 2200, 3000, 40, 0.6, 0, 0, 0, 0.06, false}); return;
    case 'h': out.push_back({0, 0, 0, 0, 0, 0.7, 0, 0, 0.07, true}); return;
    case 's': out.push_back({0, 0, 0, 0, 0, 0.05, 0.9, 5200, 0.10, true}); return;
    case 'f': out.push_back({0, 0, 0, 0, 0, 0.1, 0.5, 3500, 0.08, true}); return;
    default: break;
    }
    double burst;
    bool voiced;
    switch (c) {
    case 'b': burst = 800; voiced = true; break;
    case 'd': burst = 3000; voiced = true; break;
    case 'g': burst = 1800; voiced = true; break;
    case 'p': burst = 900; voiced = false; break;
    case 't': burst = 3500; voiced = false; break;
    case 'k': burst = 2000; voiced = false; break;
    default: throw std::runtime_error(std::string("unknown letter in voice text: ") + c);
    }
    // Closure, release burst, then breath for the voiceless ones.
    out.push_back({250, 900, 2200, 100, voiced ? 0.12 : 0.0, 0, 0, 0, voiced ? 0.045 : 0.06, false});
    // At speed 1 a "d" takes 0.045 + 0.012 = 0.057 s and a "t" 0.06 + 0.012 + 0.035 = 0.107 s.
    out.push_back({0, 0, 0, 0, 0, 0.2, 1.0, burst, 0.012, true});
    if (!voiced)
        out.push_back({0, 0, 0, 0, 0, 0.6, 0.1, burst, 0.035, true});
}

std::vector<Target> Plan(const std::string& text, double speed) {
    std::vector<Target> out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '-' || c == '?' || c == '.') {
            continue;
        } else if (c == ' ') {
            // A pause is silent but still borrows a vowel's shape, so the resonances have already
            // moved when the sound returns.
            out.push_back({0, 0, 0, 0, 0, 0, 0, 0, 0.12, true});
        } else if (c == '!') {
            // Only pieces planned so far are searched, so the mark has to follow the syllable it
            // stresses. With no vowel before it, nothing happens.
            for (size_t j = out.size(); j-- > 0;)
                if (out[j].voiced >= 0.9) {
                    out[j].voiced *= 1.3;
                    break;
                }
        } else if (IsVowel(c)) {
            // A non-empty plan means i is at least 1, so text[i - 1] exists. "aaa" gives one piece
            // of 0.15 + 0.13 + 0.13 = 0.41 s, while "a-a" gives two pieces because the character
            // before the second vowel is '-'.
            if (!out.empty() && IsVowel(text[i - 1]) && text[i - 1] == c)
                out.back().dur += 0.13;  // long vowel
            else
                out.push_back(VowelTarget(c));
        } else {
            AddConsonant(c, out);
        }
    }
    // The last vowel lingers, as at the end of a phrase.
    for (size_t j = out.size(); j-- > 0;)
        if (out[j].voiced >= 0.9) {
            out[j].dur += 0.06;
            break;
        }
    // Borrowed shapes: from the next vowel, else the previous one.
    for (size_t j = 0; j < out.size(); ++j) {
        if (!out[j].takeNextVowel)
            continue;
        // Used when the whole text has no vowel, as in "s".
        Target shape = VowelTarget('a');
        bool found = false;
        for (size_t k = j + 1; k < out.size() && !found; ++k)
            if (out[k].voiced >= 0.9) shape = out[k], found = true;
        for (size_t k = j; k-- > 0 && !found;)
            if (out[k].voiced >= 0.9) shape = out[k], found = true;
        // Only the frequencies are borrowed; the levels, bandwidth and duration stay the piece's
        // own.
        out[j].f1 = shape.f1;
        out[j].f2 = shape.f2;
        out[j].f3 = shape.f3;
    }
    // Scaling comes last so that the long-vowel and final-vowel additions shrink too: a lone "a"
    // lasts 0.21 s at speed 1 and 0.105 s at speed 2. The speed must be above zero.
    for (auto& t : out)
        t.dur /= speed;
    return out;
}

// A resonance with unit gain at 0 Hz, as in classic formant synthesis.
class Resonator {
public:
    // Changes only the coefficients and leaves y1 and y2 alone, so a resonance can be retuned in
    // mid-sound without restarting. A positive bandwidth keeps the exponentials below 1, which
    // makes the ringing die away.
    void Set(double f, double bw, double rate) {
        const double T = 1.0 / rate;
        c = -std::exp(-2.0 * M_PI * bw * T);
        b = 2.0 * std::exp(-M_PI * bw * T) * std::cos(2.0 * M_PI * f * T);
        a = 1.0 - b - c;
    }
    double Process(double x) {
        const double y = a * x + b * y1 + c * y2;
        y2 = y1;
        y1 = y;
        return y;
    }

private:
    double a = 1, b = 0, c = 0, y1 = 0, y2 = 0;
};

// Moves a fixed share of the remaining distance, so with coef between 0 and 1 it never overshoots
// the target.
double Smooth(double cur, double target, double coef) { return cur + (target - cur) * coef; }

}  // namespace

// The tail is not scaled by speed. At speed 1 "ma" takes 0.08 + 0.15 + 0.06 + 0.04 = 0.33 s.
double VoiceSynth::Duration(const std::string& text, const VoiceParams& voice) const {
    double total = 0.04;  // release tail
    for (const auto& t : Plan(text, voice.speed))
        total += t.dur;
    return total;
}

std::vector<float> VoiceSynth::Render(const std::string& text, const std::vector<double>& contour,
                                      const VoiceParams& voice, unsigned long long seed) const {
    const std::vector<Target> plan = Plan(text, voice.speed);
    const double total = Duration(text, voice);
    const size_t n = static_cast<size_t>(total * m_rate);
    // Text without any pieces, such as "" or "-", returns just the silent tail.
    std::vector<float> out(n, 0.0f);
    if (plan.empty())
        return out;

    Random rng(seed);
    Resonator r1, r2, r3, r4;
    Biquad hissFilter(Biquad::BandPass, m_rate);
    Biquad breathTone(Biquad::LowPass, m_rate);
    breathTone.Set(4000.0, 0.7);

    // The source levels cover about 63 percent of a step in 5 ms, the resonances in 18 ms. The
    // quick one lets a 12 ms burst reach about 91 percent of its level; the slow one makes the
    // vowels glide into each other.
    const double fast = 1.0 - std::exp(-1.0 / (0.005 * m_rate));
    const double slow = 1.0 - std::exp(-1.0 / (0.018 * m_rate));
    Target cur = plan[0];
    if (cur.f1 == 0) cur = VowelTarget('a');
    // Starting at zero level fades the first sound in instead of opening with a click.
    cur.voiced = cur.asp = cur.hiss = 0;
    double phase = 0.0, wobble = 0.0, lastShaped = 0.0;
    size_t seg = 0;
    double segEnd = plan[0].dur;
    const double vibRate = 5.0 + rng.Range(-0.6, 0.6);

    for (size_t i = 0; i < n; ++i) {
        const double t = i / m_rate;
        // A loop rather than a single test, so that pieces shorter than one sample are stepped
        // over and the plan keeps pace with the time.
        while (seg + 1 < plan.size() && t >= segEnd) {
            ++seg;
            segEnd += plan[seg].dur;
        }
        Target goal = plan[seg];
        if (t >= segEnd)  // after the last piece: fade the voice out
            goal.voiced = goal.asp = goal.hiss = 0;
        if (goal.f1 > 0) {
            cur.f1 = Smooth(cur.f1, goal.f1, slow);
            cur.f2 = Smooth(cur.f2, goal.f2, slow);
            cur.f3 = Smooth(cur.f3, goal.f3, slow);
        }
        cur.bw = Smooth(cur.bw, goal.bw, slow);
        cur.voiced = Smooth(cur.voiced, goal.voiced, fast);
        cur.asp = Smooth(cur.asp, goal.asp + voice.breath * goal.voiced, fast);
        cur.hiss = Smooth(cur.hiss, goal.hiss, fast);

        // Pitch: contour, slow vibrato and a little irregularity.
        const double u = std::min(1.0, t / total);
        double semis = 0.0;
        // The points are joined by straight lines: contour {0, 4, 2} gives 2 at a quarter of the
        // way and 3 at three quarters. The limits on k and k2 keep the end of the utterance, and a
        // contour of one point, inside the vector.
        if (!contour.empty()) {
            const double pos = u * (contour.size() - 1);
            const size_t k = std::min(static_cast<size_t>(pos), contour.size() - 1);
            const size_t k2 = std::min(k + 1, contour.size() - 1);
            semis = contour[k] + (contour[k2] - contour[k]) * (pos - k);
        }
        // A random walk that loses half a percent each sample, so it wanders but is always pulled
        // back to zero. Roughness 1 makes the steps 11 times as large as roughness 0.
        wobble = wobble * 0.995 + rng.Signed() * 0.05 * (0.1 + voice.roughness);
        semis += voice.vibrato * std::sin(2.0 * M_PI * vibRate * t) + wobble;
        const double f0 = voice.pitch * std::pow(2.0, semis / 12.0);

        // Band-limited sawtooth as the buzz.
        const double dt = f0 / m_rate;
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;
        double saw = 2.0 * phase - 1.0;
        // Within one sample of the wrap the jump from 1 to -1 is rounded off. Both sides meet at
        // 0: at phase 0 the raw value is -1 and the correction adds 1.
        if (phase < dt) {
            const double x = phase / dt;
            saw -= x + x - x * x - 1.0;
        } else if (phase > 1.0 - dt) {
            const double x = (phase - 1.0) / dt;
            saw -= x * x + x + x + 1.0;
        }
        const double noise = breathTone.Process(rng.Signed());
        const double excite = cur.voiced * saw * 0.5 + cur.asp * noise * 0.5;

        // The coefficients need exp and cos, so they are renewed only every 16 samples. Sample 0
        // is included, which sets the resonators before their first use.
        if ((i & 15) == 0) {
            const double s = voice.formant;
            r1.Set(cur.f1 * s, 80 + cur.bw * 0.3, m_rate);
            r2.Set(cur.f2 * s, 100 + cur.bw, m_rate);
            r3.Set(cur.f3 * s, 140 + cur.bw, m_rate);
            r4.Set(3500 * s, 250, m_rate);
            // Pieces without hiss keep the last frequency, so the noise of an "s" fades out in its
            // own colour under the next vowel.
            if (goal.hissFreq > 0)
                hissFilter.Set(goal.hissFreq, 2.5);
        }
        const double shaped = r4.Process(r3.Process(r2.Process(r1.Process(excite))));
        // Sound leaving the lips gains treble; without it the voice is muffled.
        double y = (shaped - lastShaped) * 4.0;
        lastShaped = shaped;
        // Added after the resonators and the treble step, so neither shapes the hiss.
        y += cur.hiss * hissFilter.Process(rng.Signed()) * 0.6;
        out[i] = static_cast<float>(y);
    }
    return out;
}

}  // namespace soundgen
