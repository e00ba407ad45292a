/*
 * Repeats a sound by polling: Play records the wish, and Update plays the stream again once it has
 * ended, so without Update calls it sounds once.
 */
#include "framework/engine/CSoundTrack.h"

#include "framework/engine/CAudioManager.h"

namespace OrbinFramework {

CSoundTrack::CSoundTrack(const std::string& name, const audiere::OutputStreamPtr& stream,
                         CAudioManager* manager)
    : CTrack(name, stream, manager)
{
}

CSoundTrack::~CSoundTrack() = default;

void CSoundTrack::Play(bool repeat)
{
    m_repeat = repeat;
    if (!m_stream)
        return;
    m_stream->setVolume(m_audio->GetSoundVolume() * m_volume);
    m_stream->play();
}

void CSoundTrack::Stop()
{
    if (m_stream)
        m_stream->stop();
    // Left set, this would make the next Update start the stopped sound again.
    m_repeat = false;
}

void CSoundTrack::Update(float dt)
{
    if (m_stream && m_repeat && !m_stream->isPlaying())
        Play(true);
}

void CSoundTrack::SetVolume(float volume)
{
    CTrack::SetVolume(volume);
    if (m_stream)
        m_stream->setVolume(m_volume * m_audio->GetSoundVolume());
}

}  // namespace OrbinFramework
