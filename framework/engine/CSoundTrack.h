// A sound effect held in memory; played at its own volume times the
// manager's sound volume, taken when it starts.
#pragma once

#include "framework/engine/CTrack.h"

namespace OrbinFramework {

class CSoundTrack : public CTrack {
public:
    CSoundTrack(const std::string& name, const audiere::OutputStreamPtr& stream,
                CAudioManager* manager);
    ~CSoundTrack() override;

    // Does not rewind: a stopped sound goes on where it was.
    void Play(bool repeat);
    void Stop();

    // A repeating sound that has ended is started again.
    void Update(float dt) override;
    void SetVolume(float volume) override;

    bool IsRepeating() const { return m_repeat; }

private:
    bool m_repeat = false;
};

}  // namespace OrbinFramework
