// A streamed, looping music piece that fades in and out gradually, so two
// pieces cross-fade when the game switches music.
#pragma once

#include "framework/engine/CTrack.h"

namespace OrbinFramework {

class CMusicTrack : public CTrack {
public:
    // Volume units per second.
    static constexpr float FadeSpeed = 0.2f;

    CMusicTrack(const std::string& name, const audiere::OutputStreamPtr& stream,
                CAudioManager* manager);
    ~CMusicTrack() override;

    // A piece still playing (even while fading out) fades back in from
    // where it is; otherwise it starts silent and rises.
    void Start();
    void BeginFadeOut();
    void SetFade(bool fade) { m_fade = fade; }
    bool IsPlaying() const { return m_playing; }
    bool IsFadingOut() const { return m_fadingOut; }

    void Update(float dt) override;
    void SetVolume(float volume) override;

private:
    bool m_playing = false;
    bool m_fadingOut = false;
    bool m_fade = true;
};

}  // namespace OrbinFramework
