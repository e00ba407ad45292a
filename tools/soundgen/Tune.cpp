/*
 * Composes a lead melody as a list of notes placed on a grid of steps. The constructor fills in
 * defaults for missing settings; Compose then walks the form letter by letter, calling Phrase for
 * new material and copying the opening of a phrase already heard. Phrase makes a random walk over
 * scale degrees and uses Nearest to pull chosen notes onto the bar's chord. The current degree is
 * passed from phrase to phrase, so the line continues where it stopped. All chance comes from the
 * caller's generator, so the order of draws decides the tune.
 */
#include "Tune.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace soundgen {

namespace {

// Onsets and lengths of a rhythm like "x---x-x-": 'x' starts a note, '-'
// holds it, '.' rests.
std::vector<std::pair<int, int>> Rhythm(const std::string& pattern, int stepsPerBar,
                                        const std::string& where) {
    // One character stands for one step. With 8 steps, "x---x-x-" gives (0,4), (4,2) and (6,2) as
    // onset and length.
    if (static_cast<int>(pattern.size()) != stepsPerBar)
        throw std::runtime_error(where + ": pattern '" + pattern + "' is not one bar long");
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < stepsPerBar; ++i) {
        if (pattern[i] == 'x') out.push_back({i, 1});
        else if (pattern[i] == '-' && !out.empty()) out.back().second++;
    }
    return out;
}

}  // namespace

// The directive is held by reference and must outlive the Tune, since Phrase still uses its
// location for errors.
Tune::Tune(const Directive& d, int stepsPerBar, int stepsPerBeat)
    : m_d(d), m_stepsPerBar(stepsPerBar), m_stepsPerBeat(stepsPerBeat) {
    for (double v : d.Numbers("scale")) m_scale.push_back(static_cast<int>(v));
    if (m_scale.empty()) m_scale = {0, 2, 4, 7, 9};
    for (double v : d.Numbers("prog")) m_prog.push_back(static_cast<int>(v));
    if (m_prog.empty()) m_prog = {0};
    std::vector<double> range = d.Numbers("range");
    // A range counts only with exactly two values; otherwise degrees 5 to 14 apply.
    m_lo = range.size() == 2 ? static_cast<int>(range[0]) : 5;
    m_hi = range.size() == 2 ? static_cast<int>(range[1]) : 14;
    // The default is one note held for the whole bar, "x-------" with 8 steps.
    m_rhythms = d.Texts("rhythm", "x" + std::string(stepsPerBar - 1, '-'));
    m_cadences = d.Texts("cadence", m_rhythms[0]);
    m_form = d.Text("form", "AABA");
    // Degrees below 0 would give Pitch a negative index into the scale.
    if (m_lo < 0 || m_hi <= m_lo)
        throw std::runtime_error(d.where + ": bad range");
    if (m_form.empty())
        throw std::runtime_error(d.where + ": empty form");
}

// Degrees past the end of the scale continue an octave up: with the default five notes, degree 7
// is note 2 (4 semitones) plus 12, so 16.
int Tune::Pitch(int degree) const {
    const int n = static_cast<int>(m_scale.size());
    return m_scale[degree % n] + 12 * (degree / n);
}

bool Tune::InChord(int degree, int bar) const {
    const int root = Pitch(ChordRoot(bar)) % 12;
    const int pc = Pitch(degree) % 12;
    // Both the minor and the major third count as chord tones, so the notes of the scale decide
    // which one is heard.
    for (int iv : {0, 3, 4, 7})
        if ((root + iv) % 12 == pc) return true;
    return false;
}

// Searches outwards up to 5 degrees and tries the upper side first. On the default scale and range
// over root 0, degree 6 moves to 7, or to 5 if 7 is to be avoided. With no match the degree comes
// back unchanged, even if out of range, which is why Phrase clamps it.
int Tune::Nearest(int degree, int bar, bool tonic, int avoid) const {
    for (int dist = 0; dist <= 5; ++dist)
        for (int sign : {1, -1}) {
            const int d = degree + sign * dist;
            if (d < m_lo || d > m_hi || d == avoid) continue;
            if (tonic ? Pitch(d) % 12 == Pitch(ChordRoot(bar)) % 12 : InChord(d, bar)) return d;
        }
    return degree;
}

std::vector<TuneNote> Tune::Phrase(int first, int bars, bool second, bool finalCadence, Random& rng,
                                   int& degree) const {
    std::vector<TuneNote> out;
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
            // At the edge of the range the tune turns round and steps the other way.
            int d = degree + dir * step;
            if (d < m_lo || d > m_hi) {
                dir = -dir;
                d = degree + dir * step;
            }
            const bool strong = notes[k].first % m_stepsPerBeat == 0;
            const bool end = last && k + 1 == notes.size();
            // The closing note may repeat the one before, as -1 matches no degree. It takes the
            // chord root at a final cadence, otherwise any chord tone.
            if (end) d = Nearest(d, bar, finalCadence, -1);
            else if (strong && (k == 0 || rng.Unit() < 0.6)) d = Nearest(d, bar, false, prev);
            degree = std::clamp(d, m_lo, m_hi);
            const double vel = 0.75 + 0.1 * rng.Signed() + (notes[k].first == 0 ? 0.1 : 0.0);
            out.push_back({bar * m_stepsPerBar + notes[k].first, notes[k].second, degree, vel, second});
        }
    }
    return out;
}

std::vector<TuneNote> Tune::Compose(int bars, int phraseBars, Random& rng) const {
    std::map<char, std::vector<TuneNote>> made;  // first take of each phrase, relative to bar 0
    std::vector<TuneNote> out;
    int degree = (m_lo + m_hi) / 2;
    // Only whole phrases are composed: 10 bars in phrases of 4 leave the last 2 without a tune.
    const int phrases = bars / phraseBars;
    for (int p = 0; p < phrases; ++p) {
        const char letter = m_form[p % m_form.size()];
        const bool second = letter != 'A';
        // Every second phrase and the last one close on the chord root; the others stay more open.
        const bool finalCadence = p == phrases - 1 || p % 2 == 1;
        const int first = p * phraseBars;
        auto it = made.find(letter);
        if (it == made.end()) {
            std::vector<TuneNote> ph = Phrase(first, phraseBars, second, finalCadence, rng, degree);
            std::vector<TuneNote> rel = ph;
            // Stored steps count from the phrase's own start, so a repeat can be shifted to any
            // bar.
            for (auto& n : rel) n.step -= first * m_stepsPerBar;
            made[letter] = rel;
            out.insert(out.end(), ph.begin(), ph.end());
        } else {
            // A repeat: the same opening, a new last bar.
            int d = degree;
            for (const TuneNote& n : it->second)
                if (n.step < (phraseBars - 1) * m_stepsPerBar) {
                    TuneNote c = n;
                    c.step += first * m_stepsPerBar;
                    out.push_back(c);
                    d = n.degree;
                }
            // The new bar sets out from the last copied note, so the join stays melodic. With
            // one-bar phrases nothing is copied and this is the whole phrase.
            std::vector<TuneNote> tail = Phrase(first + phraseBars - 1, 1, second, finalCadence, rng, d);
            out.insert(out.end(), tail.begin(), tail.end());
            degree = d;
        }
    }
    return out;
}

}  // namespace soundgen
