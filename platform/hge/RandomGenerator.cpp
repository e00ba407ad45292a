#include "platform/hge/RandomGenerator.h"

namespace OrbinFramework {

void RandomGenerator::Seed(uint64_t seed) {
    m_state = seed;
    Next();  // spread small seeds before the first real draw
}

uint32_t RandomGenerator::Next() {
    // splitmix64: small, fast and good enough for game randomness.
    uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

int RandomGenerator::Int(int min, int max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
    return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

float RandomGenerator::Float(float min, float max) {
    const double unit = Next() / 4294967295.0;
    float r = static_cast<float>(min + unit * (static_cast<double>(max) - min));
    // Rounding may step just outside the range for wide spans.
    if (min <= max) {
        if (r < min) r = min;
        if (r > max) r = max;
    }
    return r;
}

}  // namespace OrbinFramework
