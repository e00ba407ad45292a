/*
 * Owns the sound effects and music pieces and plays them by name on one audio device. OpenDevice
 * has to succeed before loading: the loaders open a stream, wrap it in a new track and put it in
 * m_sounds or m_music, which own it until an unload or ReleaseAll. Playing, stopping and unloading
 * search these lists by name, while m_currentMusic only points at a piece in m_music. Update,
 * called each frame, advances fades and repeats.
 */
#include "framework/engine/CAudioManager.h"

#include "framework/engine/CMusicTrack.h"
#include "framework/engine/CSoundTrack.h"

#include <cstring>

namespace OrbinFramework {

namespace {

float ClampUnit(float v)
{
    // Written as "not at least 0" so that NaN, which fails every ordered comparison, also gives 0;
    // -0.5 gives 0, 1.7 gives 1 and 0.3 stays.
    if (!(v >= 0.0f))
        return 0.0f;
    return v > 1.0f ? 1.0f : v;
}

audiere::OutputStreamPtr OpenStream(const audiere::AudioDevicePtr& device,
                                    const std::string& fileName, bool streaming)
{
    audiere::SampleSourcePtr source =
        AdrOpenSampleSource(fileName.c_str(), audiere::FF_AUTODETECT);
    if (!source)
        return audiere::OutputStreamPtr();
    return audiere::OutputStreamPtr(AdrOpenSound(device.get(), source.get(), streaming));
}

// Deletes every track with the name, not just the first: from a, b, a, removing a leaves b. Sounds
// pass null for current; the casts to void pointers let the comparison compile for their type too.
template <class T>
void DeleteNamed(std::vector<T*>& tracks, const std::string& name, CMusicTrack** current)
{
    for (auto it = tracks.begin(); it != tracks.end();) {
        if (name == (*it)->GetName()) {
            // Never leave the current-music pointer on a deleted piece.
            if (current && static_cast<void*>(*current) == static_cast<void*>(*it))
                *current = nullptr;
            delete *it;
            // erase returns the track after the removed one, so the iterator advances only in the
            // other branch.
            it = tracks.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

CAudioManager::CAudioManager() = default;

CAudioManager::~CAudioManager()
{
    // Tracks hold streams of the device, so they go before the manager drops it.
    ReleaseAll();
    m_device = nullptr;
}

bool CAudioManager::OpenDevice()
{
    m_device = AdrOpenDevice(nullptr, "global=false");
    return static_cast<bool>(m_device);
}

bool CAudioManager::LoadSound(const std::string& name, const std::string& fileName, float volume)
{
    // Success here adds no track, so a name loaded before the device opens stays unknown
    // afterwards.
    if (!m_device)
        return true;
    audiere::OutputStreamPtr stream = OpenStream(m_device, fileName, false);
    if (!stream)
        return false;
    auto* track = new CSoundTrack(name, stream, this);
    track->SetVolume(volume);
    m_sounds.push_back(track);
    return true;
}

bool CAudioManager::LoadMusic(const std::string& name, const std::string& fileName, float volume)
{
    if (!m_device)
        return true;
    audiere::OutputStreamPtr stream = OpenStream(m_device, fileName, true);
    if (!stream)
        return false;
    auto* track = new CMusicTrack(name, stream, this);
    track->SetVolume(volume);
    m_music.push_back(track);
    return true;
}

CSoundTrack* CAudioManager::GetSound(const std::string& name) const
{
    if (!m_device)
        return nullptr;
    for (CSoundTrack* s : m_sounds)
        if (name == s->GetName())
            return s;
    return nullptr;
}

CMusicTrack* CAudioManager::GetMusic(const std::string& name) const
{
    if (!m_device)
        return nullptr;
    for (CMusicTrack* m : m_music)
        if (name == m->GetName())
            return m;
    return nullptr;
}

void CAudioManager::PlaySound(const std::string& name, bool repeat)
{
    if (!m_device)
        return;
    for (CSoundTrack* s : m_sounds)
        if (name == s->GetName())
            s->Play(repeat);
}

void CAudioManager::StopAllSounds()
{
    if (!m_device)
        return;
    for (CSoundTrack* s : m_sounds)
        s->Stop();
}

void CAudioManager::PlayMusic(const std::string& name, bool fade)
{
    if (!m_device)
        return;
    for (CMusicTrack* m : m_music) {
        if (name != m->GetName())
            continue;
        // The old piece is only told to fade; it stays in m_music, where Update still reaches it
        // after m_currentMusic has moved on. An unknown name never gets here and leaves the
        // current piece playing.
        if (m_currentMusic) {
            m_currentMusic->SetFade(fade);
            m_currentMusic->BeginFadeOut();
        }
        m->SetFade(fade);
        m->Start();
        m_currentMusic = m;
    }
}

void CAudioManager::StopMusic(const std::string& name, bool fade)
{
    if (!m_device)
        return;
    for (CMusicTrack* m : m_music) {
        if (name != m->GetName())
            continue;
        m->SetFade(fade);
        m->BeginFadeOut();
    }
    m_currentMusic = nullptr;
}

void CAudioManager::UnloadSound(const std::string& name)
{
    if (!m_device)
        return;
    DeleteNamed(m_sounds, name, nullptr);
}

void CAudioManager::UnloadMusic(const std::string& name)
{
    if (!m_device)
        return;
    DeleteNamed(m_music, name, &m_currentMusic);
}

void CAudioManager::Update(float dt)
{
    if (!m_device)
        return;
    for (CMusicTrack* m : m_music)
        m->Update(dt);
    for (CSoundTrack* s : m_sounds)
        if (s->IsRepeating())
            s->Update(dt);
}

void CAudioManager::ReleaseAll()
{
    for (CSoundTrack* s : m_sounds) {
        s->Stop();
        delete s;
    }
    for (CMusicTrack* m : m_music)
        delete m;
    // Emptying the lists leaves a second call nothing to delete, as when the destructor follows an
    // explicit release. The device stays open for new loads.
    m_sounds.clear();
    m_music.clear();
    m_currentMusic = nullptr;
}

void CAudioManager::SetSoundVolume(float volume)
{
    m_soundVolume = ClampUnit(volume);
}

void CAudioManager::SetMusicVolume(float volume)
{
    m_musicVolume = ClampUnit(volume);
}

}  // namespace OrbinFramework
