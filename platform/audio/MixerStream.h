// An output stream on its own mixer channel. stop() pauses the channel so
// that play() resumes where it was; a stream that ran to its end starts
// again from the beginning.
#pragma once

#include "platform/audio/FileSampleSource.h"
#include "platform/audio/MixerDevice.h"
#include "platform/audio/RefCountedObject.h"
#include "platform/audio/audiere.h"

class MixerStream : public RefCountedObject<audiere::OutputStream> {
public:
    // Null when the source cannot be decoded for the mixer.
    static MixerStream* Create(MixerDevice* device, FileSampleSource* source);

    void play() override;
    void stop() override;
    bool isPlaying() override;
    void reset() override;
    void setRepeat(bool repeat) override;
    bool getRepeat() override { return m_repeat; }
    void setVolume(float volume) override;
    float getVolume() override { return m_volume; }

protected:
    ~MixerStream() override;

private:
    MixerStream(MixerDevice* device, FileSampleSource* source, int channel);
    void StartFromBeginning();

    // Device first: it must outlive the source's decoded samples.
    audiere::RefPtr<MixerDevice> m_device;
    audiere::RefPtr<FileSampleSource> m_source;
    int m_channel;
    bool m_paused = false;
    bool m_repeat = false;
    float m_volume = 1.0f;
};
