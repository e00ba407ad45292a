// The tune of a music loop: phrases in a form such as AABA, on a scale and
// a chord per bar, with rhythms chosen from the recipe's patterns.
#pragma once

#include "Directive.h"
#include "Random.h"

#include <string>
#include <vector>

namespace soundgen {

struct TuneNote {
    int step;     // from the start of the loop
    int len;      // in steps
    int degree;   // index into the scale, counted across octaves
    double vel;
    bool second;  // played by the second lead (phrases other than A)
};

class Tune {
public:
    // Reads scale, prog, range, rhythm, cadence and form; keeps `d`.
    // Throws std::runtime_error on a bad range or form.
    Tune(const Directive& d, int stepsPerBar, int stepsPerBeat);

    // Semitones above the key of a scale degree.
    int Pitch(int degree) const;
    // Scale degree of the chord root of a bar.
    int ChordRoot(int bar) const { return m_prog[bar % m_prog.size()]; }
    bool InChord(int degree, int bar) const;

    std::vector<TuneNote> Compose(int bars, int phraseBars, Random& rng) const;

private:
    // The closest chord tone (or key note) to `degree`, other than `avoid`.
    int Nearest(int degree, int bar, bool tonic, int avoid) const;
    // One phrase of `bars` bars starting at bar `first`: the tune moves
    // mostly by step in one direction at a time, lands on chord tones on
    // the beat and ends on the chord root.
    std::vector<TuneNote> Phrase(int first, int bars, bool second, bool finalCadence, Random& rng,
                                 int& degree) const;

    const Directive& m_d;
    int m_stepsPerBar, m_stepsPerBeat;
    std::vector<int> m_scale, m_prog;
    int m_lo, m_hi;
    std::vector<std::string> m_rhythms, m_cadences;
    std::string m_form;
};

}  // namespace soundgen
