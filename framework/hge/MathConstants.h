#pragma once

// Angles in radians, as the sprites' rotation and the sine tables take them.
constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi / 2.0f;
