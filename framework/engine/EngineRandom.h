#pragma once

namespace OrbinFramework {

class CEngine;

// Random numbers from the engine's generator, so that a seeded engine (as in
// tests) repeats them. Without an engine RandomInt and RandomFloat give the
// low end, RandomOrZero gives 0 (no jitter).
int RandomInt(CEngine* engine, int from, int to);
float RandomFloat(CEngine* engine, float from, float to);
float RandomOrZero(CEngine* engine, float from, float to);

}  // namespace OrbinFramework
