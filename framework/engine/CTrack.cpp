/*
 * Keeps the name, the clamped volume and the live count that the track kinds share.
 */
#include "framework/engine/CTrack.h"

#include <cstring>

namespace OrbinFramework {

int CTrack::LiveCount = 0;

CTrack::CTrack(const std::string& name, const audiere::OutputStreamPtr& stream,
               CAudioManager* manager)
    : m_audio(manager), m_stream(stream)
{
    std::memset(m_name, 0, sizeof(m_name));
    // strncpy adds no terminator to a name that fills its limit; the last byte, zeroed above, ends
    // it.
    std::strncpy(m_name, name.c_str(), NameSize - 1);
    ++LiveCount;
}

CTrack::~CTrack()
{
    --LiveCount;
}

void CTrack::SetVolume(float volume)
{
    // Written so that NaN lands on the floor too.
    if (!(volume >= MinVolume))
        volume = MinVolume;
    else if (volume > MaxVolume)
        volume = MaxVolume;
    m_volume = volume;
}

}  // namespace OrbinFramework
