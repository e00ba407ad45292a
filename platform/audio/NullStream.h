// A silent stream with the play state of a real one: stop keeps the
// position, reset rewinds, and it reaches its end only when a test says so
// (audio_test::EndStream), except when it repeats.
#pragma once

#include "platform/audio/NullDevice.h"
#include "platform/audio/RefCountedObject.h"
#include "platform/audio/audiere.h"

class NullStream : public RefCountedObject<audiere::OutputStream> {
public:
    explicit NullStream(NullDevice* device) : m_device(device) {}

    void play() override;
    void stop() override;
    bool isPlaying() override { return m_playing; }
    void reset() override;
    void setRepeat(bool repeat) override { m_repeat = repeat; }
    bool getRepeat() override { return m_repeat; }
    void setVolume(float volume) override { m_volume = volume; }
    float getVolume() override { return m_volume; }

    // The sound runs out: a repeating stream starts over, any other stops
    // and rewinds. False when it was not playing.
    bool ReachEnd();
    bool AtStart() const { return m_atStart; }
    // How many times the sound began from its first sample.
    int Starts() const { return m_starts; }

protected:
    ~NullStream() override = default;

private:
    audiere::RefPtr<NullDevice> m_device;
    bool m_playing = false;
    bool m_atStart = true;
    bool m_repeat = false;
    float m_volume = 1.0f;
    int m_starts = 0;
};
