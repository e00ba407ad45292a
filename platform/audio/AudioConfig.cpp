/*
 * Picks the audio mode: a forced one wins over the environment variable, which is read anew on
 * each unforced call.
 */
#include "platform/audio/AudioConfig.h"

#include <cstdlib>
#include <cstring>

namespace {
bool g_forced = false;
AudioConfig::Mode g_forcedMode = AudioConfig::Real;
}  // namespace

AudioConfig::Mode AudioConfig::Current() {
    if (g_forced) return g_forcedMode;
    const char* env = std::getenv("TARVELO_AUDIO");
    if (env && std::strcmp(env, "null") == 0) return Null;
    if (env && std::strcmp(env, "none") == 0) return NoDevice;
    // Unset or any other value, even "NULL" in capitals, ends here.
    return Real;
}

void AudioConfig::Force(Mode mode) {
    g_forced = true;
    g_forcedMode = mode;
}

void AudioConfig::ClearForce() { g_forced = false; }
