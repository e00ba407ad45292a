// Small seeded generator. Our own, so that the output is the same with every
// compiler and standard library.
#pragma once

#include <cstdint>

namespace soundgen {

class Random {
public:
    explicit Random(uint64_t seed);

    uint32_t Next();
    // Uniform in [0, 1).
    double Unit();
    // Uniform in [lo, hi).
    double Range(double lo, double hi);
    // Uniform integer in [0, n).
    int Below(int n);
    // Uniform in [-1, 1).
    double Signed();

private:
    uint64_t m_state;
};

// Stable seed from a name, so that each file's sound depends on its name only.
uint64_t SeedFromName(const char* name);

}  // namespace soundgen
