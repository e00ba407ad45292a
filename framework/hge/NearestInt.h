// The engine helpers convert floats to the nearest integer, ties to even
// (the game's own code truncates instead).
#pragma once

#include <cmath>

inline int NearestInt(float v) { return static_cast<int>(std::lrint(v)); }
