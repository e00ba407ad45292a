/*
 * Synthesises single notes and drum hits as mono samples, with no state kept between calls. Note
 * has two paths: struck kinds sum a few decaying partials, while flute and pad run oscillators
 * under an envelope that follows how long the note is held. Drum uses one loop for its kinds,
 * which are made of sines, noise or both. The flute and the noisy drums take one random value per
 * sample from the caller's generator, so their length affects what later sounds draw.
 */
#include "Instrument.h"

#include "Biquad.h"
#include "Partial.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace soundgen {

namespace {

double Decay(double t, double seconds) { return std::exp(-6.9 * t / seconds); }

}  // namespace

std::vector<double> Instrument::Note(const std::string& kind, double f, double dur, double rate,
                                     Random& rng, const std::string& where) {
    std::vector<Partial> partials;
    auto add = [&](double freq, double gain, double secs) { partials.emplace_back(freq, gain, secs, rate); };
    double tail, attack;
    if (kind == "marimba") {
        add(f, 1.0, 0.55 + 60.0 / f), add(3.93 * f, 0.22, 0.07);
        tail = 0.9, attack = 0.0015;
    } else if (kind == "kalimba") {
        add(f, 1.0, 1.3), add(5.4 * f, 0.25, 0.05), add(2.01 * f, 0.08, 0.4);
        tail = 1.4, attack = 0.001;
    } else if (kind == "bass") {
        add(f, 1.0, 2.2), add(2 * f, 0.25, 2.2);
        tail = 1.6, attack = 0.01;
    } else if (kind == "flute" || kind == "pad") {
        tail = 0.25, attack = kind == "flute" ? 0.06 : 0.3;
    } else {
        throw std::runtime_error(where + ": unknown instrument " + kind);
    }
    const bool struck = !partials.empty();
    // dur does not damp a struck note, it only lengthens the buffer: a marimba note of 0.05 s
    // counts as 0.1 and gets 1.0 s in all.
    const size_t n = static_cast<size_t>((struck ? std::max(dur, 0.1) + tail : dur + tail) * rate);
    std::vector<double> out(n);
    if (struck) {
        const size_t rise = static_cast<size_t>(attack * rate) + 1;
        for (size_t i = 0; i < n; ++i) {
            double y = 0.0;
            for (Partial& p : partials) y += p.Next();
            out[i] = i < rise ? y * double(i) / rise : y;
        }
        return out;
    }
    // Held notes: a breathy flute with late vibrato, or a soft pad.
    const bool flute = kind == "flute";
    Biquad breath(Biquad::BandPass, rate);
    breath.Set(std::min(f * 2.0, 4000.0), 2.0);
    const double vibStart = 0.18;
    double p1 = 0, p2 = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = i / rate;
        double vib = 1.0;
        // The vibrato waits 0.18 s, then grows over 0.3 s to 0.12 of a semitone, about 0.7% in
        // pitch.
        if (flute && t > vibStart)
            vib = std::pow(2.0, 0.12 * std::min(1.0, (t - vibStart) / 0.3) * std::sin(2 * M_PI * 5.0 * t) / 12.0);
        p1 += f * vib / rate;
        // The pad's second voice is 0.3% sharp, which at 200 Hz beats 0.6 times a second.
        p2 += f * (flute ? 1.0 : 1.003) / rate;
        p1 -= std::floor(p1);
        p2 -= std::floor(p2);
        double y = flute ? std::sin(2 * M_PI * p1) + 0.18 * std::sin(4 * M_PI * p1) +
                               0.04 * std::sin(6 * M_PI * p1) + 0.05 * breath.Process(rng.Signed())
                         : 0.6 * std::sin(2 * M_PI * p1) + 0.6 * std::sin(2 * M_PI * p2) +
                               0.15 * std::sin(6 * M_PI * p1);
        double env = std::min(1.0, t / attack);
        // The release multiplies the attack, so a pad let go early makes no sudden step: held for
        // 0.1 s, at 0.2 s it stands at 0.67 * 0.6 = 0.4.
        if (t > dur) env *= std::max(0.0, 1.0 - (t - dur) / tail);
        out[i] = y * env;
    }
    return out;
}

std::vector<double> Instrument::Drum(const std::string& kind, double rate, Random& rng,
                                     const std::string& where) {
    const double len = kind == "kick" ? 0.45 : kind == "drum" ? 0.3 : 0.12;
    const size_t n = static_cast<size_t>(len * rate);
    std::vector<double> out(n);
    Biquad hp(Biquad::HighPass, rate), bp(Biquad::BandPass, rate);
    hp.Set(5500.0, 0.7);
    bp.Set(900.0, 1.2);
    double phase = 0.0, p2 = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const double t = i / rate;
        double y;
        if (kind == "kick") {
            // The pitch drops from 100 Hz towards 55 Hz and is at about 72 Hz after 30 ms.
            phase += (55.0 + 45.0 * std::exp(-t / 0.03)) / rate;
            y = std::sin(2 * M_PI * phase) * Decay(t, 0.35) + 0.2 * rng.Signed() * Decay(t, 0.004);
        } else if (kind == "drum") {
            phase += (150.0 + 50.0 * std::exp(-t / 0.02)) / rate;
            y = 0.8 * std::sin(2 * M_PI * phase) * Decay(t, 0.22) +
                0.5 * bp.Process(rng.Signed()) * Decay(t, 0.04);
        } else if (kind == "shaker") {
            y = hp.Process(rng.Signed()) * std::min(1.0, t / 0.012) * Decay(t, 0.08);
        } else if (kind == "block") {
            phase += 1050.0 / rate;
            p2 += 1690.0 / rate;
            y = (std::sin(2 * M_PI * phase) + 0.5 * std::sin(2 * M_PI * p2)) * Decay(t, 0.06);
        } else {
            throw std::runtime_error(where + ": unknown drum " + kind);
        }
        // Brings the last 5 ms down towards zero, since the decays above have not quite died out
        // when the buffer ends.
        out[i] = y * std::min(1.0, (len - t) / 0.005);
    }
    return out;
}

}  // namespace soundgen
