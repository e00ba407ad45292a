// Composes and renders one music loop from its recipe: a pentatonic tune in
// phrases over a drone and a bass line, with soft percussion. Everything is
// written around a ring the length of the loop, so the end runs on into the
// start without a seam.
#pragma once

#include "Directive.h"

#include <vector>

namespace soundgen {

class MusicComposer {
public:
    explicit MusicComposer(int rate) : m_rate(rate) {}

    // Interleaved stereo samples. Throws std::runtime_error on a bad recipe.
    std::vector<float> Render(const Directive& music) const;

    // Length in samples per channel that Render will produce.
    size_t LoopFrames(const Directive& music) const;

private:
    int m_rate;
};

}  // namespace soundgen
