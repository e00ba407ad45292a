/*
 * Fades one stream by moving its volume on each Update, towards the music volume times the track's
 * own while playing, or down to the floor while fading out. Start and BeginFadeOut pick the
 * direction through two flags that are never both set. Update also stops a faded stream, so it has
 * to keep running after BeginFadeOut.
 */
#include "framework/engine/CMusicTrack.h"

#include "framework/engine/CAudioManager.h"

#include <algorithm>

namespace OrbinFramework {

CMusicTrack::CMusicTrack(const std::string& name, const audiere::OutputStreamPtr& stream,
                         CAudioManager* manager)
    : CTrack(name, stream, manager)
{
}

CMusicTrack::~CMusicTrack() = default;

void CMusicTrack::Start()
{
    m_playing = true;
    m_fadingOut = false;
    // The flags are already set here, so a piece caught in mid fade-out loses its pending stop and
    // rises again without a restart.
    if (!m_stream || m_stream->isPlaying())
        return;
    m_stream->setRepeat(true);
    m_stream->setVolume(MinVolume);
    m_stream->play();
}

void CMusicTrack::BeginFadeOut()
{
    m_playing = false;
    m_fadingOut = true;
}

void CMusicTrack::SetVolume(float volume)
{
    CTrack::SetVolume(volume);
    if (m_stream)
        m_stream->setVolume(m_volume * m_audio->GetMusicVolume());
}

void CMusicTrack::Update(float dt)
{
    if (!m_stream)
        return;
    // A dt of 0.5 gives 0.1; the min and max below stop overshoot.
    const float step = FadeSpeed * dt;
    const float target = m_audio->GetMusicVolume() * m_volume;
    if (m_playing) {
        float v = m_stream->getVolume();
        if (target > v) {
            float nv = m_fade ? std::min(v + step, target) : target;
            m_stream->setVolume(nv);
            v = nv;
        }
        if (target < v)
            m_stream->setVolume(m_fade ? std::max(v - step, target) : target);
    }
    if (m_fadingOut) {
        float v = m_stream->getVolume();
        if (v > MinVolume)
            m_stream->setVolume(m_fade ? std::max(v - step, MinVolume) : MinVolume);
        if (m_stream->getVolume() <= MinVolume) {
            m_stream->stop();
            m_fadingOut = false;
        }
    }
}

}  // namespace OrbinFramework
