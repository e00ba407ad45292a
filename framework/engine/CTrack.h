// A named sound or music piece on one audio output stream.
#pragma once

#include "platform/audio/audiere.h"

#include <string>

namespace OrbinFramework {

class CAudioManager;

class CTrack {
public:
    static const int NameSize = 128;
    static constexpr float MinVolume = 0.001f;
    static constexpr float MaxVolume = 0.999f;

    // A longer name is cut to NameSize - 1 characters.
    CTrack(const std::string& name, const audiere::OutputStreamPtr& stream,
           CAudioManager* manager);
    virtual ~CTrack();

    CTrack(const CTrack&) = delete;
    CTrack& operator=(const CTrack&) = delete;

    virtual void Update(float dt) {}
    // Keeps the volume within MinVolume..MaxVolume.
    virtual void SetVolume(float volume);

    const char* GetName() const { return m_name; }
    float GetVolume() const { return m_volume; }
    audiere::OutputStreamPtr GetStream() const { return m_stream; }

    // Tracks alive in the process; logged when the audio manager goes.
    static int LiveCount;

protected:
    CAudioManager* m_audio;
    char m_name[NameSize];
    float m_volume = MaxVolume;
    audiere::OutputStreamPtr m_stream;
};

}  // namespace OrbinFramework
