#include "platform/audio/audiere.h"

#include "platform/audio/AudioConfig.h"
#include "platform/audio/FileSampleSource.h"
#include "platform/audio/MixerDevice.h"
#include "platform/audio/MixerStream.h"
#include "platform/audio/NullDevice.h"
#include "platform/audio/NullStream.h"

audiere::AudioDevice* AdrOpenDevice(const char* /*name*/, const char* /*parameters*/) {
    // "global=false" asks for silence while another program has the focus;
    // the mixer has no such notion and the game does not depend on it.
    switch (AudioConfig::Current()) {
    case AudioConfig::Null:
        return new NullDevice();
    case AudioConfig::NoDevice:
        return nullptr;
    case AudioConfig::Real:
        break;
    }
    return MixerDevice::Open();
}

audiere::SampleSource* AdrOpenSampleSource(const char* filename, audiere::FileFormat /*format*/) {
    // The format is always taken from the content, as the game asks.
    if (!filename || !*filename) return nullptr;
    return FileSampleSource::Open(filename);
}

audiere::OutputStream* AdrOpenSound(audiere::AudioDevice* device, audiere::SampleSource* source,
                                    bool /*streaming*/) {
    // Music is decoded into memory like effects: each stream then has its
    // own channel and two pieces can cross-fade.
    auto* file = dynamic_cast<FileSampleSource*>(source);
    if (!device || !file) return nullptr;
    if (auto* null = dynamic_cast<NullDevice*>(device)) return new NullStream(null);
    if (auto* mixer = dynamic_cast<MixerDevice*>(device)) return MixerStream::Create(mixer, file);
    return nullptr;
}
