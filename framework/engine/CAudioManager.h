// All of the game's sound: effects and music loaded under names and played by
// name, with separate sound and music volumes. Without a device every call is
// a no-op (the loaders report success), so the game runs silent.
#pragma once

#include "platform/audio/audiere.h"

#include <string>
#include <vector>

namespace OrbinFramework {

class CSoundTrack;
class CMusicTrack;

class CAudioManager {
public:
    CAudioManager();
    ~CAudioManager();

    CAudioManager(const CAudioManager&) = delete;
    CAudioManager& operator=(const CAudioManager&) = delete;

    bool OpenDevice();
    audiere::AudioDevicePtr GetDevice() const { return m_device; }

    // False when the file cannot be opened (the caller may try another).
    bool LoadSound(const std::string& name, const std::string& fileName, float volume);
    bool LoadMusic(const std::string& name, const std::string& fileName, float volume);

    // The first track with that name (names are case-sensitive).
    CSoundTrack* GetSound(const std::string& name) const;
    CMusicTrack* GetMusic(const std::string& name) const;

    void PlaySound(const std::string& name, bool repeat);
    void StopAllSounds();
    // Fades the current piece out while the new one fades in.
    void PlayMusic(const std::string& name, bool fade);
    void StopMusic(const std::string& name, bool fade);
    CMusicTrack* GetCurrentMusic() const { return m_currentMusic; }

    void UnloadSound(const std::string& name);
    void UnloadMusic(const std::string& name);

    // Music fades and repeating sounds; once per frame.
    void Update(float dt);
    void ReleaseAll();

    // Kept within 0..1.
    void SetSoundVolume(float volume);
    void SetMusicVolume(float volume);
    float GetSoundVolume() const { return m_soundVolume; }
    float GetMusicVolume() const { return m_musicVolume; }

private:
    audiere::AudioDevicePtr m_device;
    std::vector<CSoundTrack*> m_sounds;
    std::vector<CMusicTrack*> m_music;
    float m_soundVolume = 1.0f;
    float m_musicVolume = 0.8f;
    CMusicTrack* m_currentMusic = nullptr;
};

}  // namespace OrbinFramework
