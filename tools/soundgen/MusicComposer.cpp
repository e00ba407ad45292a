#include "MusicComposer.h"

#include "Biquad.h"
#include "Random.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace soundgen {

namespace {

// A stereo buffer the length of the loop; writing past its end wraps around.
struct Ring {
    std::vector<double> left, right;

    explicit Ring(size_t n) : left(n, 0.0), right(n, 0.0) {}

    void Add(long start, const std::vector<double>& s, double gain, double pan) {
        const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * M_PI / 4.0;
        const double gl = gain * std::cos(angle) * M_SQRT2, gr = gain * std::sin(angle) * M_SQRT2;
        const long n = static_cast<long>(left.size());
        long k = ((start % n) + n) % n;
        for (double v : s) {
            left[k] += gl * v;
            right[k] += gr * v;
            if (++k == n) k = 0;
        }
    }
};

struct Note {
    int step;     // from the start of the loop
    int len;      // in steps
    int degree;   // index into the scale, counted across octaves
    double vel;
    bool second;  // played by the second lead
};

double Hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

double Decay(double t, double seconds) { return std::exp(-6.9 * t / seconds); }

// A sine partial that rotates a phasor instead of calling sin() per sample,
// with an exponential fall: -60 dB after `seconds`.
class Partial {
public:
    Partial(double freq, double gain, double seconds, double rate)
        : m_re(0.0), m_im(gain), m_cos(std::cos(2 * M_PI * freq / rate)),
          m_sin(std::sin(2 * M_PI * freq / rate)), m_fall(std::exp(-6.9 / (seconds * rate))) {}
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

// One note of an instrument, mono, with its ringing tail.
std::vector<double> Voice(const std::string& kind, double f, double dur, double rate,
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
        if (flute && t > vibStart)
            vib = std::pow(2.0, 0.12 * std::min(1.0, (t - vibStart) / 0.3) * std::sin(2 * M_PI * 5.0 * t) / 12.0);
        p1 += f * vib / rate;
        p2 += f * (flute ? 1.0 : 1.003) / rate;
        p1 -= std::floor(p1);
        p2 -= std::floor(p2);
        double y = flute ? std::sin(2 * M_PI * p1) + 0.18 * std::sin(4 * M_PI * p1) +
                               0.04 * std::sin(6 * M_PI * p1) + 0.05 * breath.Process(rng.Signed())
                         : 0.6 * std::sin(2 * M_PI * p1) + 0.6 * std::sin(2 * M_PI * p2) +
                               0.15 * std::sin(6 * M_PI * p1);
        double env = std::min(1.0, t / attack);
        if (t > dur) env *= std::max(0.0, 1.0 - (t - dur) / tail);
        out[i] = y * env;
    }
    return out;
}

std::vector<double> Drum(const std::string& kind, double rate, Random& rng, const std::string& where) {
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
        out[i] = y * std::min(1.0, (len - t) / 0.005);
    }
    return out;
}

std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == sep) out.emplace_back();
        else out.back() += c;
    }
    return out;
}

// Onsets and lengths of a rhythm like "x---x-x-": 'x' starts a note, '-'
// holds it, '.' rests.
std::vector<std::pair<int, int>> Rhythm(const std::string& pattern, int stepsPerBar,
                                        const std::string& where) {
    if (static_cast<int>(pattern.size()) != stepsPerBar)
        throw std::runtime_error(where + ": pattern '" + pattern + "' is not one bar long");
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < stepsPerBar; ++i) {
        if (pattern[i] == 'x') out.push_back({i, 1});
        else if (pattern[i] == '-' && !out.empty()) out.back().second++;
    }
    return out;
}

double Level(char c) { return c == 'X' ? 1.0 : c == 'x' ? 0.7 : c == 'o' ? 0.4 : 0.0; }

class Tune {
public:
    Tune(const Directive& d, int stepsPerBar, int stepsPerBeat)
        : m_d(d), m_stepsPerBar(stepsPerBar), m_stepsPerBeat(stepsPerBeat) {
        for (double v : d.Numbers("scale")) m_scale.push_back(static_cast<int>(v));
        if (m_scale.empty()) m_scale = {0, 2, 4, 7, 9};
        for (double v : d.Numbers("prog")) m_prog.push_back(static_cast<int>(v));
        if (m_prog.empty()) m_prog = {0};
        std::vector<double> range = d.Numbers("range");
        m_lo = range.size() == 2 ? static_cast<int>(range[0]) : 5;
        m_hi = range.size() == 2 ? static_cast<int>(range[1]) : 14;
        m_rhythms = Split(d.Text("rhythm", std::string(stepsPerBar, '.').replace(0, 1, "x")), '|');
        m_cadences = Split(d.Text("cadence", m_rhythms[0]), '|');
        if (m_lo < 0 || m_hi <= m_lo)
            throw std::runtime_error(d.where + ": bad range");
    }

    int Pitch(int degree) const {
        const int n = static_cast<int>(m_scale.size());
        return m_scale[degree % n] + 12 * (degree / n);
    }
    int ChordRoot(int bar) const { return m_prog[bar % m_prog.size()]; }

    bool InChord(int degree, int bar) const {
        const int root = Pitch(ChordRoot(bar)) % 12;
        const int pc = Pitch(degree) % 12;
        for (int iv : {0, 3, 4, 7})
            if ((root + iv) % 12 == pc) return true;
        return false;
    }

    // The closest chord tone (or key note) to `degree`, other than `avoid`.
    int Nearest(int degree, int bar, bool tonic, int avoid) const {
        for (int dist = 0; dist <= 5; ++dist)
            for (int sign : {1, -1}) {
                const int d = degree + sign * dist;
                if (d < m_lo || d > m_hi || d == avoid) continue;
                if (tonic ? Pitch(d) % 12 == Pitch(ChordRoot(bar)) % 12 : InChord(d, bar)) return d;
            }
        return degree;
    }

    // One phrase of `bars` bars starting at bar `first`: the tune moves
    // mostly by step in one direction at a time, lands on chord tones on
    // the beat and ends on the chord root.
    std::vector<Note> Phrase(int first, int bars, bool second, bool finalCadence, Random& rng,
                             int& degree) const {
        std::vector<Note> out;
        int dir = rng.Unit() < 0.5 ? 1 : -1;
        for (int j = 0; j < bars; ++j) {
            const int bar = first + j;
            const bool last = j == bars - 1;
            const auto& choices = last ? m_cadences : m_rhythms;
            const auto notes = Rhythm(choices[rng.Below(static_cast<int>(choices.size()))],
                                      m_stepsPerBar, m_d.where);
            for (size_t k = 0; k < notes.size(); ++k) {
                const int prev = degree;
                if (rng.Unit() < 0.3) dir = -dir;
                const int step = rng.Unit() < 0.7 ? 1 : 2;
                int d = degree + dir * step;
                if (d < m_lo || d > m_hi) {
                    dir = -dir;
                    d = degree + dir * step;
                }
                const bool strong = notes[k].first % m_stepsPerBeat == 0;
                const bool end = last && k + 1 == notes.size();
                if (end) d = Nearest(d, bar, finalCadence, -1);
                else if (strong && (k == 0 || rng.Unit() < 0.6)) d = Nearest(d, bar, false, prev);
                degree = std::clamp(d, m_lo, m_hi);
                const double vel = 0.75 + 0.1 * rng.Signed() + (notes[k].first == 0 ? 0.1 : 0.0);
                out.push_back({bar * m_stepsPerBar + notes[k].first, notes[k].second, degree, vel, second});
            }
        }
        return out;
    }

    std::vector<Note> Compose(int bars, int phraseBars, Random& rng) const {
        const std::string form = m_d.Text("form", "AABA");
        std::map<char, std::vector<Note>> made;  // first take of each phrase, relative to bar 0
        std::vector<Note> out;
        int degree = (m_lo + m_hi) / 2;
        const int phrases = bars / phraseBars;
        for (int p = 0; p < phrases; ++p) {
            const char letter = form[p % form.size()];
            const bool second = letter != 'A';
            const bool finalCadence = p == phrases - 1 || p % 2 == 1;
            const int first = p * phraseBars;
            auto it = made.find(letter);
            if (it == made.end()) {
                std::vector<Note> ph = Phrase(first, phraseBars, second, finalCadence, rng, degree);
                std::vector<Note> rel = ph;
                for (auto& n : rel) n.step -= first * m_stepsPerBar;
                made[letter] = rel;
                out.insert(out.end(), ph.begin(), ph.end());
            } else {
                // A repeat: the same opening, a new last bar.
                int d = degree;
                for (const Note& n : it->second)
                    if (n.step < (phraseBars - 1) * m_stepsPerBar) {
                        Note c = n;
                        c.step += first * m_stepsPerBar;
                        out.push_back(c);
                        d = n.degree;
                    }
                std::vector<Note> tail = Phrase(first + phraseBars - 1, 1, second, finalCadence, rng, d);
                out.insert(out.end(), tail.begin(), tail.end());
                degree = d;
            }
        }
        return out;
    }

private:
    const Directive& m_d;
    int m_stepsPerBar, m_stepsPerBeat;
    std::vector<int> m_scale, m_prog;
    int m_lo, m_hi;
    std::vector<std::string> m_rhythms, m_cadences;
};

struct Timing {
    int stepsPerBeat, stepsPerBar, bars, phraseBars;
    size_t stepFrames;
};

Timing TimingOf(const Directive& d, int rate) {
    Timing t;
    const double bpm = d.Number("bpm", 80.0);
    const int meter = static_cast<int>(d.Number("meter", 4));
    t.stepsPerBeat = static_cast<int>(d.Number("steps", 4));
    t.bars = static_cast<int>(d.Number("bars", 16));
    t.phraseBars = static_cast<int>(d.Number("phrase", 4));
    if (bpm < 30 || bpm > 240 || meter < 2 || meter > 12 || t.stepsPerBeat < 1 || t.bars < 1 ||
        t.phraseBars < 1 || t.bars % t.phraseBars != 0)
        throw std::runtime_error(d.where + ": bad tempo, meter, bars or phrase");
    t.stepsPerBar = meter * t.stepsPerBeat;
    t.stepFrames = static_cast<size_t>(std::lround(rate * 60.0 / (bpm * t.stepsPerBeat)));
    return t;
}

}  // namespace

size_t MusicComposer::LoopFrames(const Directive& music) const {
    const Timing t = TimingOf(music, m_rate);
    return t.stepFrames * t.stepsPerBar * t.bars;
}

std::vector<float> MusicComposer::Render(const Directive& music) const {
    const Timing tm = TimingOf(music, m_rate);
    const size_t frames = LoopFrames(music);
    const double seconds = double(frames) / m_rate;
    const double stepSec = double(tm.stepFrames) / m_rate;
    const int key = static_cast<int>(music.Number("key", 60));
    Random rng(SeedFromName(music.name.c_str()) + static_cast<uint64_t>(music.Number("seed", 0)));
    Ring ring(frames);
    Tune tune(music, tm.stepsPerBar, tm.stepsPerBeat);

    // Tune, with an echo thrown to the other side.
    const std::string lead = music.Text("lead", "marimba");
    const std::string lead2 = music.Text("lead2", lead);
    const double leadGain = music.Number("gain_lead", 0.32);
    const int echoSteps = static_cast<int>(music.Number("echo", 3));
    const int octave = static_cast<int>(music.Number("octave", 0));
    for (const Note& n : tune.Compose(tm.bars, tm.phraseBars, rng)) {
        const double f = Hz(key + 12 * octave + tune.Pitch(n.degree));
        const std::string& kind = n.second ? lead2 : lead;
        const std::vector<double> v = Voice(kind, f, n.len * stepSec * 0.92, m_rate, rng, music.where);
        const long at = static_cast<long>(n.step * tm.stepFrames) + static_cast<long>(rng.Signed() * 0.003 * m_rate);
        ring.Add(at, v, leadGain * n.vel, 0.15);
        ring.Add(at + echoSteps * static_cast<long>(tm.stepFrames), v, leadGain * n.vel * 0.28, -0.6);
        ring.Add(at + 2 * echoSteps * static_cast<long>(tm.stepFrames), v, leadGain * n.vel * 0.1, 0.6);
    }

    // Bass on the chord roots.
    const std::vector<std::string> bassRhythm =
        Split(music.Text("bass", "x" + std::string(tm.stepsPerBar - 1, '.')), '|');
    const double bassGain = music.Number("gain_bass", 0.3);
    for (int bar = 0; bar < tm.bars; ++bar) {
        const std::string& pat = bassRhythm[bar % bassRhythm.size()];
        if (static_cast<int>(pat.size()) != tm.stepsPerBar)
            throw std::runtime_error(music.where + ": bass pattern is not one bar long");
        for (int s = 0; s < tm.stepsPerBar; ++s) {
            const double level = Level(pat[s]);
            if (level == 0.0) continue;
            // Off the downbeat the bass takes the fifth above the root.
            const int pitch = tune.Pitch(tune.ChordRoot(bar)) + (s == 0 ? 0 : 7);
            const std::vector<double> v = Voice("bass", Hz(key - 24 + pitch), tm.stepsPerBar * stepSec,
                                                m_rate, rng, music.where);
            ring.Add(static_cast<long>((bar * tm.stepsPerBar + s) * tm.stepFrames), v, bassGain * level, 0.0);
        }
    }

    // Soft held chords, one a bar, when asked for.
    const double padGain = music.Number("gain_pad", 0.0);
    if (padGain > 0) {
        for (int bar = 0; bar < tm.bars; ++bar) {
            const int root = tune.Pitch(tune.ChordRoot(bar)) % 12;
            int voices = 0;
            bool third = false;
            for (int iv : {0, 4, 3, 7}) {
                const int pc = (root + iv) % 12;
                bool inScale = false;
                for (int d = 0; d < 12 && !inScale; ++d) inScale = tune.Pitch(d) % 12 == pc;
                // Root, one third (major if the scale has it) and fifth.
                if (!inScale || (iv == 3 && third)) continue;
                third = third || iv == 4 || iv == 3;
                const std::vector<double> v = Voice("pad", Hz(key - 12 + pc), tm.stepsPerBar * stepSec, m_rate, rng, music.where);
                ring.Add(static_cast<long>(bar * tm.stepsPerBar * tm.stepFrames), v, padGain, voices == 1 ? -0.4 : voices == 2 ? 0.4 : 0.0);
                ++voices;
            }
        }
    }

    // Drone on the key note and its fifth: whole numbers of cycles per loop,
    // swelling once per phrase.
    const double droneGain = music.Number("gain_drone", 0.1);
    const int swells = tm.bars / tm.phraseBars;
    struct DroneNote { double midi, gain; int spread; };
    const DroneNote notes[] = {{key - 24.0, 1.0, 0}, {key - 17.0, 0.6, 1}, {key - 12.0, 0.35, 2}};
    std::vector<Partial> left, right;
    for (const DroneNote& d : notes)
        for (int h = 1; h <= 2; ++h) {
            const double cycles = std::round(Hz(d.midi) * seconds);
            const double g = d.gain * (h == 1 ? 1.0 : 0.2);
            left.emplace_back(h * cycles / seconds, g, 1e9, m_rate);
            right.emplace_back(h * (cycles + d.spread) / seconds, g, 1e9, m_rate);
        }
    Partial swell(swells / seconds, 1.0, 1e9, m_rate);
    for (size_t i = 0; i < frames; ++i) {
        double l = 0, r = 0;
        for (Partial& p : left) l += p.Next();
        for (Partial& p : right) r += p.Next();
        const double level = droneGain * (0.75 + 0.25 * swell.Next());
        ring.left[i] += level * l;
        ring.right[i] += level * r;
    }

    // Percussion: one indented "perc" line per instrument.
    for (const Directive& c : music.children) {
        if (c.kind != "perc")
            throw std::runtime_error(c.where + ": unknown line " + c.kind);
        const std::vector<std::string> pats = Split(c.Text("pattern", ""), '|');
        const double gain = c.Number("gain", 0.2), pan = c.Number("pan", 0.0);
        for (int bar = 0; bar < tm.bars; ++bar) {
            const std::string& pat = pats[bar % pats.size()];
            if (static_cast<int>(pat.size()) != tm.stepsPerBar)
                throw std::runtime_error(c.where + ": pattern is not one bar long");
            for (int s = 0; s < tm.stepsPerBar; ++s) {
                const double level = Level(pat[s]);
                if (level == 0.0) continue;
                const std::vector<double> v = Drum(c.name, m_rate, rng, c.where);
                ring.Add(static_cast<long>((bar * tm.stepsPerBar + s) * tm.stepFrames), v,
                         gain * level * (1.0 + 0.08 * rng.Signed()), pan);
            }
        }
    }

    // Centre, then set the loudness by RMS (so that plucked and held tunes
    // sound alike), keeping headroom for the encoder.
    double top = 0.0, energy = 0.0;
    for (auto* ch : {&ring.left, &ring.right}) {
        double mean = 0.0;
        for (double v : *ch) mean += v;
        mean /= frames;
        for (double& v : *ch) {
            v -= mean;
            top = std::max(top, std::fabs(v));
            energy += v * v;
        }
    }
    const double rms = std::sqrt(energy / (2.0 * frames));
    const double gain = std::min(0.85 / top, 0.13 * music.Number("level", 1.0) / rms);
    // The file starts half a step before the first downbeat, so that its
    // seam falls between two onsets instead of on a drum hit.
    const size_t shift = frames - tm.stepFrames / 2;
    std::vector<float> out(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        const size_t k = (i + shift) % frames;
        out[2 * i] = static_cast<float>(ring.left[k] * gain);
        out[2 * i + 1] = static_cast<float>(ring.right[k] * gain);
    }
    return out;
}

}  // namespace soundgen
