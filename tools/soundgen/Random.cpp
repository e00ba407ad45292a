/*
 * Steps a 64-bit counter and scrambles it into 32-bit draws, from which the other ranges are
 * scaled.
 */
#include "Random.h"

namespace soundgen {

Random::Random(uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

uint32_t Random::Next() {
    // splitmix64
    uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

double Random::Unit() { return Next() * (1.0 / 4294967296.0); }

double Random::Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }

// For n of 0 or less nothing is drawn, so the sequence does not advance.
int Random::Below(int n) { return n <= 0 ? 0 : static_cast<int>(Unit() * n); }

double Random::Signed() { return Unit() * 2.0 - 1.0; }

uint64_t SeedFromName(const char* name) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (const char* p = name; *p; ++p) {
        // The cast gives bytes above 127 the same hash whether char is signed or not.
        h ^= static_cast<unsigned char>(*p);
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace soundgen
