// A player's sound, music, window and cursor choices. The same four values
// live in the SYSTEM section of the settings file and in the profile.
#pragma once

class TiXmlElement;

namespace OrbinFramework {

struct SOptions {
    float SoundVolume = 1.0f;
    float MusicVolume = 0.8f;
    int Windowed = 0;
    int SysCursor = 0;

    SOptions() = default;

    void CopyFrom(const SOptions& other);
    // Reads the SYSTEM keys by the settings' rule (SettingsNumbers.h): out
    // of range the nearer bound; missing or unreadable 1.0, 0.8, 1, 1.
    void LoadFromIni();
    // Clamps, hands the values to the audio manager and the engine, and
    // writes them to the settings file.
    void Apply();
    // Volumes below 0.001 become 0.001; the audio manager caps them at 1.
    void ClampVolumes();
    void WriteXml(TiXmlElement* element) const;
    void ReadXml(const TiXmlElement* element);
    void ResetAndApply();
};

}  // namespace OrbinFramework
