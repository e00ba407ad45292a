// The SDL2_mixer output. Every stream gets a mixer channel of its own, so
// any number of sounds and music pieces can play and fade at once; the
// channel count grows as streams are made.
#pragma once

#include "platform/audio/RefCountedObject.h"
#include "platform/audio/audiere.h"

class MixerDevice : public RefCountedObject<audiere::AudioDevice> {
public:
    // Null when no audio device can be opened.
    static MixerDevice* Open();

    // A channel no other stream uses; returned with ReleaseChannel.
    int AcquireChannel();
    void ReleaseChannel(int channel);

protected:
    ~MixerDevice() override;

private:
    MixerDevice() = default;
};
