#include "platform/os/StdRandom.h"

#include <cstdint>

namespace {
uint32_t g_state = 1;
}  // namespace

void StdSrand(unsigned seed) { g_state = seed; }

int StdRand() {
    // The classic linear congruential generator; bits 16..30 are returned
    // because the low bits of such a generator repeat quickly.
    g_state = g_state * 214013u + 2531011u;
    return static_cast<int>((g_state >> 16) & 0x7FFF);
}
