/*
 * Builds a sound effect by summing layers into one buffer and then levelling it. Render checks the
 * recipe and sizes the mix, AddLayer places each repeat of a layer with its own time, pitch and
 * gain, and Layer synthesises the samples and shapes them with Envelope. For a loop, Render folds
 * the overrun back into the start before Finish measures the result. Random draws are seeded from
 * the sound's name plus layer and repeat numbers, so changing the layer order can change the
 * noise.
 */
#include "EffectSynth.h"

#include "Biquad.h"
#include "Random.h"
#include "VoiceSynth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace soundgen {

namespace {

// Attack, hold, then an exponential fall reaching -60 dB after `dec`
// seconds (0: no fall), and a short fade at the very end against clicks.
double Envelope(double t, double len, double a, double h, double dec) {
    double e = a > 0 && t < a ? t / a : 1.0;
    // 6.9 is about ln 1000, which gives the -60 dB: with dec 0.5 the level is 0.032 a quarter of a
    // second into the fall, and 0.001 after the full half second.
    if (dec > 0 && t > a + h)
        e *= std::exp(-6.9 * (t - a - h) / dec);
    const double tail = 0.004;
    if (len - t < tail)
        e *= std::max(0.0, (len - t) / tail);
    return e;
}

// Smooths the jump of a sawtooth or square wave over one sample on each
// side, which keeps its upper harmonics from folding back as noise.
double PolyBlep(double phase, double dt) {
    if (phase < dt) {
        const double x = phase / dt;
        // Right after the wrap this is -1 and fades to 0 one step later; the other branch rises
        // from 0 to 1 just before it. Subtracted from a saw, both bring the ends of the jump to 0.
        return x + x - x * x - 1.0;
    }
    if (phase > 1.0 - dt) {
        const double x = (phase - 1.0) / dt;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

double Wave(const std::string& shape, double phase, double dt, const Directive& where) {
    if (shape == "sine") return std::sin(2.0 * M_PI * phase);
    if (shape == "tri") return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    if (shape == "square") {
        // The square also falls at mid-cycle. Shifting the phase by half a turn puts that edge at
        // 0, and its correction takes the opposite sign because the jump goes the other way.
        const double half = phase + 0.5 - std::floor(phase + 0.5);
        return (phase < 0.5 ? 1.0 : -1.0) + PolyBlep(phase, dt) - PolyBlep(half, dt);
    }
    if (shape == "saw") return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
    throw std::runtime_error(where.where + ": unknown wave " + shape);
}

}  // namespace

std::vector<double> EffectSynth::Layer(const Directive& layer, double dur, double freqScale,
                                       unsigned long long seed) const {
    Random rng(seed);
    const double a = layer.Number("a", 0.003);
    const double h = layer.Number("h", 0.0);
    const double dec = layer.Number("dec", 0.0);
    std::vector<double> out;

    if (layer.kind == "say") {
        VoiceParams v;
        v.pitch = layer.Number("pitch", 120.0) * freqScale;
        v.formant = layer.Number("formant", 1.0);
        v.speed = layer.Number("speed", 1.0);
        v.breath = layer.Number("breath", 0.08);
        v.vibrato = layer.Number("vibrato", 0.15);
        v.roughness = layer.Number("rough", 0.0);
        const std::vector<float> voice =
            VoiceSynth(m_rate).Render(layer.Text("text", "a"), layer.Numbers("contour"), v, seed);
        out.assign(voice.begin(), voice.end());
        // The voice decides its own length, so the envelope below has to follow it and not the dur
        // passed in.
        dur = out.size() / m_rate;
    } else {
        // A layer that starts past the end of the sound has a negative default length and becomes
        // empty.
        out.assign(static_cast<size_t>(std::max(0.0, dur) * m_rate), 0.0);
    }
    const size_t n = out.size();

    if (layer.kind == "tone") {
        const std::string shape = layer.Text("wave", "sine");
        const double f = layer.Number("f", 440.0) * freqScale;
        // Dividing by freqScale undoes the scaling for the default, so a missing f2 gives a steady
        // pitch and a given one is scaled just like f.
        const double f2 = layer.Number("f2", f / freqScale) * freqScale;
        const double vib = layer.Number("vib", 0.0), vibDepth = layer.Number("vibdepth", 0.0);
        const double am = layer.Number("am", 0.0), amDepth = layer.Number("amdepth", 0.0);
        Biquad lp(Biquad::LowPass, m_rate);
        const double cut = layer.Number("lp", 0.0);
        if (cut > 0) lp.Set(cut, 0.7);
        double phase = 0.0;
        for (size_t i = 0; i < n; ++i) {
            const double t = i / m_rate;
            // The glide covers equal musical intervals in equal times: from 400 to 100 Hz it
            // passes 200 Hz halfway.
            double freq = f * std::pow(f2 / f, t / dur);
            if (vibDepth > 0)
                freq *= std::pow(2.0, vibDepth * std::sin(2.0 * M_PI * vib * t) / 12.0);
            // Adding up small steps keeps the wave continuous while the pitch moves; computing it
            // from freq times t would make it jump.
            phase += freq / m_rate;
            phase -= std::floor(phase);
            double y = Wave(shape, phase, freq / m_rate, layer);
            if (amDepth > 0)
                y *= 1.0 - amDepth * 0.5 * (1.0 - std::cos(2.0 * M_PI * am * t));
            out[i] = cut > 0 ? lp.Process(y) : y;
        }
    } else if (layer.kind == "noise" || layer.kind == "crackle") {
        const double lpf = layer.Number("lp", 0.0), lpf2 = layer.Number("lp2", lpf);
        const double hpf = layer.Number("hp", 0.0);
        const double bpf = layer.Number("bp", 0.0) * freqScale;
        const double bpf2 = layer.Number("bp2", bpf / freqScale) * freqScale;
        const double q = layer.Number("q", 0.9);
        const double am = layer.Number("am", 0.0), amDepth = layer.Number("amdepth", 0.0);
        const double rate = layer.Number("rate", 20.0);  // crackles per second
        Biquad lp(Biquad::LowPass, m_rate), hp(Biquad::HighPass, m_rate), bp(Biquad::BandPass, m_rate);
        if (hpf > 0) hp.Set(hpf, 0.7);
        double grain = 0.0, grainAmp = 0.0;
        for (size_t i = 0; i < n; ++i) {
            const double t = i / m_rate;
            // Sweeps are retuned every 16 samples to save work, and i = 0 is among them, so the
            // filters are set before their first sample.
            if ((i & 15) == 0) {
                if (lpf > 0) lp.Set(lpf * std::pow(lpf2 / lpf, t / dur), 0.7);
                if (bpf > 0) bp.Set(bpf * std::pow(bpf2 / bpf, t / dur), q);
            }
            double y;
            if (layer.kind == "crackle") {
                // Sparse pops, each a few milliseconds of decaying noise.
                if (rng.Unit() < rate / m_rate) {
                    grainAmp = rng.Range(0.3, 1.0);
                    grain = 1.0;
                }
                // At 44100 Hz this takes about 457 samples, or 10 ms, to fall to a thousandth. A
                // new pop restarts the fall.
                grain *= 0.985;
                y = rng.Signed() * grain * grainAmp;
            } else {
                y = rng.Signed();
            }
            if (hpf > 0) y = hp.Process(y);
            if (lpf > 0) y = lp.Process(y);
            if (bpf > 0) y = bp.Process(y);
            if (amDepth > 0)
                y *= 1.0 - amDepth * 0.5 * (1.0 - std::cos(2.0 * M_PI * am * t));
            out[i] = y;
        }
    } else if (layer.kind == "pluck") {
        // Plucked string: a noise-filled delay line that loses its highs.
        const double f = layer.Number("f", 440.0) * freqScale;
        const double bright = layer.Number("bright", 0.5);
        const double ring = dec > 0 ? dec : 1.0;
        // The period is cut to whole samples: 44100 / 440 gives 100. There are two cells at least,
        // so that a cell and its neighbour differ.
        const size_t len = std::max<size_t>(2, static_cast<size_t>(m_rate / f));
        std::vector<double> line(len);
        double prev = 0.0;
        for (auto& s : line) {
            const double x = rng.Signed();
            prev = prev + (x - prev) * (0.15 + 0.85 * bright);
            s = prev;
        }
        // A cell is rewritten about f times a second, so after ring seconds the losses multiply to
        // 0.001. For f 440 and ring 1 the factor is 0.984 a pass.
        const double loss = std::pow(10.0, -3.0 / (ring * f));
        size_t pos = 0;
        for (size_t i = 0; i < n; ++i) {
            const size_t next = (pos + 1) % len;
            const double y = line[pos];
            line[pos] = loss * 0.5 * (line[pos] + line[next]);
            pos = next;
            out[i] = y;
        }
    } else if (layer.kind != "say") {
        throw std::runtime_error(layer.where + ": unknown layer " + layer.kind);
    }

    // A pluck has already spent dec as its ring time; applying it again would shorten the note.
    const bool ownDecay = layer.kind == "pluck";
    for (size_t i = 0; i < n; ++i)
        out[i] *= Envelope(i / m_rate, dur, a, h, ownDecay ? 0.0 : dec);
    return out;
}

void EffectSynth::AddLayer(const Directive& layer, double soundLen, unsigned long long seed,
                           std::vector<double>& mix) const {
    const double at = layer.Number("at", 0.0);
    const int rep = std::max(1, static_cast<int>(layer.Number("rep", 1)));
    const double gap = layer.Number("gap", 0.1);
    const double vary = layer.Number("vary", 0.0);
    const double gainStep = layer.Number("gainstep", 1.0);
    const double pitchStep = layer.Number("pitchstep", 1.0);
    const double amp = layer.Number("amp", 1.0);
    const double dur = layer.Number("dur", soundLen - at);
    for (int r = 0; r < rep; ++r) {
        Random rr(seed + 7919u * (r + 1));
        // The first repeat keeps its exact start; later ones move by the draw times 0.01 s when
        // vary is 0.2 and gap 0.1.
        const double jitter = r > 0 ? vary * gap * 0.5 * rr.Signed() : 0.0;
        const double start = at + r * gap + jitter;
        const double fscale = std::pow(pitchStep, r) * (1.0 + vary * 0.1 * rr.Signed());
        const double gain = amp * std::pow(gainStep, r) * (1.0 + vary * 0.3 * rr.Signed());
        const std::vector<double> s = Layer(layer, dur, fscale, seed + r);
        const long first = static_cast<long>(std::lround(start * m_rate));
        for (size_t i = 0; i < s.size(); ++i) {
            const long k = first + static_cast<long>(i);
            if (k >= 0 && k < static_cast<long>(mix.size()))
                mix[k] += gain * s[i];
        }
    }
}

std::vector<float> EffectSynth::Render(const Directive& sound) const {
    const double len = sound.Number("len", 0.5);
    const double level = sound.Number("level", 0.7);
    const bool loop = sound.Number("loop", 0) != 0;
    if (len <= 0 || len > 20 || level <= 0 || level > 1)
        throw std::runtime_error(sound.where + ": len or level out of range");
    const size_t n = static_cast<size_t>(len * m_rate);
    const size_t fold = loop ? static_cast<size_t>(kLoopFold * m_rate) : 0;
    std::vector<double> mix(n + fold, 0.0);

    const unsigned long long base = SeedFromName(sound.name.c_str());
    for (size_t k = 0; k < sound.children.size(); ++k)
        AddLayer(sound.children[k], (n + fold) / m_rate, base + 104729u * k, mix);

    if (loop) {
        // What runs past the end is blended into the start.
        for (size_t i = 0; i < fold; ++i) {
            // The squares of the two weights sum to 1, which holds the loudness through the blend.
            // At i = 0 the overrun is nearly alone, and it follows directly on sample n - 1, the
            // last one kept.
            const double w = (i + 0.5) / fold * M_PI / 2.0;
            mix[i] = mix[i] * std::sin(w) + mix[n + i] * std::cos(w);
        }
        mix.resize(n);
    }
    if (!Finish(mix, level, loop, m_rate))
        throw std::runtime_error(sound.where + ": " + sound.name + " is silent");
    return std::vector<float>(mix.begin(), mix.end());
}

bool EffectSynth::Finish(std::vector<double>& mix, double level, bool loop, double rate) {
    const size_t n = mix.size();
    if (n == 0)
        return false;
    // Only a constant is taken off a loop: fades or a filter starting from zero would break the
    // seam.
    if (loop) {
        double mean = 0.0;
        for (double v : mix) mean += v;
        mean /= n;
        for (double& v : mix) v -= mean;
    } else {
        // Block any offset, then make sure it starts and ends at rest.
        double prevIn = 0.0, prevOut = 0.0;
        const double r = 1.0 - 2.0 * M_PI * 20.0 / rate;
        for (double& v : mix) {
            const double y = v - prevIn + r * prevOut;
            prevIn = v;
            prevOut = y;
            v = y;
        }
        const size_t in = std::min(n, static_cast<size_t>(0.002 * rate));
        const size_t out = std::min(n, static_cast<size_t>(0.010 * rate));
        for (size_t i = 0; i < in; ++i) mix[i] *= double(i) / in;
        for (size_t i = 0; i < out; ++i) mix[n - 1 - i] *= double(i) / out;
    }

    // Loudness by the loudest 50 ms, so that sharp clicks and held tones
    // come out alike; the peak never goes above kMaxPeak.
    const size_t win = std::max<size_t>(1, std::min(n, static_cast<size_t>(0.05 * rate)));
    double sum = 0.0, loudest = 0.0, top = 0.0;
    for (size_t i = 0; i < n; ++i) {
        sum += mix[i] * mix[i];
        // Dropping the sample that leaves the window keeps a running sum, so each step costs the
        // same however long the window is.
        if (i >= win) sum -= mix[i - win] * mix[i - win];
        loudest = std::max(loudest, sum);
        top = std::max(top, std::fabs(mix[i]));
    }
    const double rms = std::sqrt(std::max(0.0, loudest) / win);
    if (top <= 1e-9 || rms <= 1e-12)
        return false;
    // The stricter limit wins: top 0.5 and rms 0.1 at level 0.7 allow 1.7 by peak and 2.1 by
    // loudness, so 1.7 is used and the sound ends up below its level.
    const double gain = std::min(kMaxPeak / top, level * kLoudness / rms);
    for (double& v : mix) v *= gain;
    return true;
}

}  // namespace soundgen
