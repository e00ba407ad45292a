// The engine's own random numbers (kept apart from the C library's rand,
// which the game seeds and uses on its own).
#pragma once

#include <cstdint>

namespace OrbinFramework {

class RandomGenerator {
public:
    void Seed(uint64_t seed);
    uint32_t Next();
    // Both ends included; min when max < min.
    int Int(int min, int max);
    // Uniform in [min, max].
    float Float(float min, float max);

private:
    uint64_t m_state = 0x853C49E6748FEA9BULL;
};

}  // namespace OrbinFramework
