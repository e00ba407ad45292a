/*
 * Draws from the engine's generator, with a fixed result when the engine or its hge is null.
 */
#include "framework/engine/EngineRandom.h"

#include "framework/engine/CEngine.h"

namespace OrbinFramework {

int RandomInt(CEngine* engine, int from, int to) {
    return engine && engine->hge ? engine->hge->Random_Int(from, to) : from;
}

float RandomFloat(CEngine* engine, float from, float to) {
    return engine && engine->hge ? engine->hge->Random_Float(from, to) : from;
}

float RandomOrZero(CEngine* engine, float from, float to) {
    // Zero even outside the range: 2 to 5 gives 0 here, not 2.
    return engine && engine->hge ? engine->hge->Random_Float(from, to) : 0.0f;
}

}  // namespace OrbinFramework
