/*
 * Lets tests choose the audio backend and observe or end null-device streams. The Use functions
 * only change what AudioConfig reports, so a device already open stays as it is.
 */
#include "platform/audio/AudioTest.h"

#include "platform/audio/AudioConfig.h"
#include "platform/audio/NullStream.h"

namespace audio_test {

void UseNullDevice() { AudioConfig::Force(AudioConfig::Null); }
void UseNoDevice() { AudioConfig::Force(AudioConfig::NoDevice); }
void UseMixer() { AudioConfig::Force(AudioConfig::Real); }
void UseEnvironment() { AudioConfig::ClearForce(); }

bool Inspect(audiere::OutputStream* stream, StreamState* state) {
    // The cast also gives null for a null stream; state is then left untouched.
    auto* s = dynamic_cast<NullStream*>(stream);
    if (!s) return false;
    state->playing = s->isPlaying();
    state->atStart = s->AtStart();
    state->repeat = s->getRepeat();
    state->volume = s->getVolume();
    state->starts = s->Starts();
    return true;
}

bool EndStream(audiere::OutputStream* stream) {
    auto* s = dynamic_cast<NullStream*>(stream);
    return s && s->ReachEnd();
}

}  // namespace audio_test
