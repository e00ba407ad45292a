/*
 * Renders a looping stereo tune from a recipe into a ring exactly one loop long, so that tails and
 * echoes past the end sound at the start. TimingOf turns the tempo into whole frames per step, and
 * the parts are then added in turn: lead with echoes, bass, pads, drone and percussion. One random
 * generator is handed from part to part, so a change in an early one can alter the later ones. At
 * the end the ring is centred, scaled by a single gain and written out as interleaved left and
 * right samples.
 */
#include "MusicComposer.h"

#include "Instrument.h"
#include "Partial.h"
#include "Random.h"
#include "Tune.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace soundgen {

namespace {

// A stereo buffer the length of the loop; writing past its end wraps around.
struct Ring {
    std::vector<double> left, right;

    explicit Ring(size_t n) : left(n, 0.0), right(n, 0.0) {}

    // Constant-power panning: centre gives 1 on both sides, full left 1.41 and 0. The double
    // remainder also takes a negative start, so -5 in a ring of 100 becomes 95.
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

double Hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

double Level(char c) { return c == 'X' ? 1.0 : c == 'x' ? 0.7 : c == 'o' ? 0.4 : 0.0; }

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
    // The loop has to hold whole phrases, because the drone swells once in each and must close at
    // the seam.
    if (bpm < 30 || bpm > 240 || meter < 2 || meter > 12 || t.stepsPerBeat < 1 || t.bars < 1 ||
        t.phraseBars < 1 || t.bars % t.phraseBars != 0)
        throw std::runtime_error(d.where + ": bad tempo, meter, bars or phrase");
    t.stepsPerBar = meter * t.stepsPerBeat;
    // Rounding to whole frames keeps the steps equal: 80 bpm with 4 steps a beat at 44100 Hz gives
    // 8268.75, so 8269 frames, and 16 bars of four beats make 2116864.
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
    for (const TuneNote& n : tune.Compose(tm.bars, tm.phraseBars, rng)) {
        const double f = Hz(key + 12 * octave + tune.Pitch(n.degree));
        const std::string& kind = n.second ? lead2 : lead;
        // The note is held for 92% of its steps; the tail that Note adds runs on into the next
        // ones.
        const std::vector<double> v = Instrument::Note(kind, f, n.len * stepSec * 0.92, m_rate, rng, music.where);
        // The start is nudged by 3 ms times a random draw. It may turn negative on the first step,
        // which Ring::Add wraps to the end of the loop.
        const long at = static_cast<long>(n.step * tm.stepFrames) + static_cast<long>(rng.Signed() * 0.003 * m_rate);
        ring.Add(at, v, leadGain * n.vel, 0.15);
        ring.Add(at + echoSteps * static_cast<long>(tm.stepFrames), v, leadGain * n.vel * 0.28, -0.6);
        ring.Add(at + 2 * echoSteps * static_cast<long>(tm.stepFrames), v, leadGain * n.vel * 0.1, 0.6);
    }

    // Bass on the chord roots.
    const std::vector<std::string> bassRhythm = music.Texts("bass", "x" + std::string(tm.stepsPerBar - 1, '.'));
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
            // Each hit is held for a full bar whatever follows, so bass notes can overlap; in the
            // last bar they run over the seam.
            const std::vector<double> v = Instrument::Note("bass", Hz(key - 24 + pitch), tm.stepsPerBar * stepSec,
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
            // The order matters: 4 comes before 3 so that the major third is taken first and then
            // rules out the minor one. In a major scale root 7 gives 7, 11 and 2, and root 9 gives
            // 9, 0 and 4.
            for (int iv : {0, 4, 3, 7}) {
                const int pc = (root + iv) % 12;
                bool inScale = false;
                for (int d = 0; d < 12 && !inScale; ++d) inScale = tune.Pitch(d) % 12 == pc;
                // Root, one third (major if the scale has it) and fifth.
                if (!inScale || (iv == 3 && third)) continue;
                third = third || iv == 4 || iv == 3;
                const std::vector<double> v = Instrument::Note("pad", Hz(key - 12 + pc), tm.stepsPerBar * stepSec, m_rate, rng, music.where);
                // The root sits in the middle and the next notes to the left and right; where the
                // scale lacks a third, the fifth goes left.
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
            // A whole number of cycles brings each wave back to its starting phase at the seam.
            // With key 60 and a loop of 48.0 s, 65.41 Hz makes 3139.6 cycles, rounded to 3140, a
            // change in pitch too small to hear.
            const double cycles = std::round(Hz(d.midi) * seconds);
            const double g = d.gain * (h == 1 ? 1.0 : 0.2);
            left.emplace_back(h * cycles / seconds, g, 1e9, m_rate);
            // The right side runs a few whole cycles more per loop on the upper notes, so the
            // channels drift slowly apart and meet again at the seam.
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
        // The empty default fails the length check below, which makes the pattern a required
        // setting.
        const std::vector<std::string> pats = c.Texts("pattern", "");
        const double gain = c.Number("gain", 0.2), pan = c.Number("pan", 0.0);
        for (int bar = 0; bar < tm.bars; ++bar) {
            const std::string& pat = pats[bar % pats.size()];
            if (static_cast<int>(pat.size()) != tm.stepsPerBar)
                throw std::runtime_error(c.where + ": pattern is not one bar long");
            for (int s = 0; s < tm.stepsPerBar; ++s) {
                const double level = Level(pat[s]);
                if (level == 0.0) continue;
                const std::vector<double> v = Instrument::Drum(c.name, m_rate, rng, c.where);
                ring.Add(static_cast<long>((bar * tm.stepsPerBar + s) * tm.stepFrames), v,
                         gain * level * (1.0 + 0.08 * rng.Signed()), pan);
            }
        }
    }

    // Centre, then set the loudness by RMS (so that plucked and held tunes
    // sound alike), keeping headroom for the encoder.
    double top = 0.0, energy = 0.0;
    // The mean is taken off each channel by itself, but peak and energy are gathered over both, so
    // the one gain leaves the stereo balance alone.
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
    // The smaller factor wins: with level 1, top 1.0 and rms 0.1 the loudness asks for 1.3, but
    // the peak limit allows 0.85.
    const double gain = std::min(0.85 / top, 0.13 * music.Number("level", 1.0) / rms);
    // The file starts half a step before the first downbeat, so that its
    // seam falls between two onsets instead of on a drum hit.
    const size_t shift = frames - tm.stepFrames / 2;
    std::vector<float> out(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        // With 8269 frames a step the half step is 4134, so ring frame 0, the first downbeat,
        // comes out as frame 4134.
        const size_t k = (i + shift) % frames;
        out[2 * i] = static_cast<float>(ring.left[k] * gain);
        out[2 * i + 1] = static_cast<float>(ring.right[k] * gain);
    }
    return out;
}

}  // namespace soundgen
