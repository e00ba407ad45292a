// The sounds of the music: tuned notes and drum hits, mono, each with its
// own ringing tail.
#pragma once

#include "Random.h"

#include <string>
#include <vector>

namespace soundgen {

class Instrument {
public:
    // kind: marimba, kalimba, bass (struck), flute, pad (held for `dur`).
    // Throws std::runtime_error naming `where` on an unknown kind.
    static std::vector<double> Note(const std::string& kind, double f, double dur, double rate,
                                    Random& rng, const std::string& where);
    // kind: kick, drum, shaker, block.
    static std::vector<double> Drum(const std::string& kind, double rate, Random& rng,
                                    const std::string& where);
};

}  // namespace soundgen
