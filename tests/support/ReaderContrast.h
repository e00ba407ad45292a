// How far two colours stand apart for a reader's eye: the relative luminance
// of each and their contrast ratio, from 1 (the same) to 21 (black on white).
// Shared by the checks of what the player reads and of what lies on the ground.
#pragma once

#include <algorithm>
#include <cmath>

// A colour with its parts from 0 to 1.
struct ReaderRgb {
    float r = 0, g = 0, b = 0;
};

inline float ReaderLuminance(ReaderRgb c) {
    auto linear = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

inline float ReaderContrast(ReaderRgb a, ReaderRgb b) {
    const float la = ReaderLuminance(a), lb = ReaderLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
