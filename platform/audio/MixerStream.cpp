/*
 * Plays one decoded source on one mixer channel held for the stream's whole life. The mixer knows
 * whether the channel is busy, while m_paused tells a stopped stream from a sounding one; play(),
 * stop() and reset() must keep the two in step.
 */
#include "platform/audio/MixerStream.h"

#include <SDL_mixer.h>

#include <cmath>

MixerStream* MixerStream::Create(MixerDevice* device, FileSampleSource* source) {
    // Decoding is tried before a channel is acquired, so a failure takes none.
    if (!device || !source || !source->Chunk()) return nullptr;
    return new MixerStream(device, source, device->AcquireChannel());
}

MixerStream::MixerStream(MixerDevice* device, FileSampleSource* source, int channel)
    : m_device(device), m_source(source), m_channel(channel) {
    Mix_Volume(m_channel, MIX_MAX_VOLUME);
}

// Runs before the members are released, so the channel is halted while the samples still exist.
MixerStream::~MixerStream() { m_device->ReleaseChannel(m_channel); }

void MixerStream::StartFromBeginning() {
    Mix_PlayChannel(m_channel, m_source->Chunk(), m_repeat ? -1 : 0);
    m_paused = false;
}

void MixerStream::play() {
    // Mix_Playing also counts a paused channel as playing, hence the extra flag.
    if (m_paused && Mix_Playing(m_channel)) {
        Mix_Resume(m_channel);
        m_paused = false;
    } else if (!Mix_Playing(m_channel)) {
        StartFromBeginning();
    }
}

void MixerStream::stop() {
    if (!isPlaying()) return;
    Mix_Pause(m_channel);
    m_paused = true;
}

bool MixerStream::isPlaying() { return !m_paused && Mix_Playing(m_channel) != 0; }

void MixerStream::reset() {
    if (isPlaying()) {
        StartFromBeginning();
    } else if (m_paused) {
        // Forget the kept position: the next play() starts at 0.
        Mix_HaltChannel(m_channel);
        m_paused = false;
    }
}

void MixerStream::setRepeat(bool repeat) { m_repeat = repeat; }

void MixerStream::setVolume(float volume) {
    // The mixer's volume is coarse; the caller reads back exactly its own
    // value, which fades compare against.
    m_volume = volume;
    float clamped = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    // With the mixer's maximum of 128, 0.5 becomes 64 and 1.7 is clamped to 128.
    Mix_Volume(m_channel, static_cast<int>(std::lround(clamped * MIX_MAX_VOLUME)));
}
