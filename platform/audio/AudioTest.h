// Controls of the audio layer for tests. Not used by the game.
#pragma once

#include "platform/audio/audiere.h"

namespace audio_test {

// Next AdrOpenDevice opens the null device / fails as without a sound card /
// opens the SDL2_mixer device (SDL_AUDIODRIVER=dummy works without sound
// hardware) / follows TARVELO_AUDIO again.
void UseNullDevice();
void UseNoDevice();
void UseMixer();
void UseEnvironment();

// State of a null-device stream.
struct StreamState {
    bool playing = false;
    bool atStart = true;   // the next play() begins at the first sample
    bool repeat = false;
    float volume = 1.0f;
    int starts = 0;        // times it began from the first sample
};
// False when the stream is not a null-device stream.
bool Inspect(audiere::OutputStream* stream, StreamState* state);

// The stream's sound runs out now (a repeating one starts over). False when
// it was not playing or is not a null-device stream.
bool EndStream(audiere::OutputStream* stream);

}  // namespace audio_test
