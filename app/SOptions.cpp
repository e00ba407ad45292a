/*
 * Moves the four options between the settings file, a profile's XML and the running game. Loading
 * and reading only fill the record; Apply makes the values take effect and writes them to the
 * settings file. Volumes are raised to the minimum when read from XML and when applied, but not
 * when loaded from the settings.
 */
#include "app/SOptions.h"

#include "app/PlayerFileNumbers.h"
#include "app/SettingsNumbers.h"
#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"
#include "framework/hge/Conversions.h"
#include "platform/hge/hge.h"

#include <tinyxml.h>

namespace OrbinFramework {

namespace {
const float kMinVolume = 0.001f;
// A volume above 1 stays in the record (the audio manager caps it when it is
// applied); one beyond this is no volume anyone set.
const float kMaxStoredVolume = 1000.0f;
}

void SOptions::CopyFrom(const SOptions& other) { *this = other; }

void SOptions::LoadFromIni() {
    HGE* hge = hgeCreate(HGE_VERSION);
    SoundVolume = ReadSettingFloat(hge, "SYSTEM", "SoundVolume");
    MusicVolume = ReadSettingFloat(hge, "SYSTEM", "MusicVolume");
    Windowed = ReadSettingInt(hge, "SYSTEM", "Windowed");
    SysCursor = ReadSettingInt(hge, "SYSTEM", "SysCursor");
    hge->Release();
}

// Clamping comes first so that the audio manager and the settings file get the same volumes.
// Without an engine or audio manager the volumes are still stored, and the window and cursor
// states are still set.
void SOptions::Apply() {
    ClampVolumes();
    CEngine* engine = GetEngine();
    if (engine && engine->audio) {
        engine->audio->SetMusicVolume(MusicVolume);
        engine->audio->SetSoundVolume(SoundVolume);
    }
    HGE* hge = hgeCreate(HGE_VERSION);
    hge->System_SetState(HGE_WINDOWED, Windowed != 0);
    // The engine's state is the inverse of the option: SysCursor 0 hides the system's cursor, 1
    // shows it.
    hge->System_SetState(HGE_HIDEMOUSE, SysCursor == 0);
    hge->Ini_SetFloat("SYSTEM", "SoundVolume", SoundVolume);
    hge->Ini_SetFloat("SYSTEM", "MusicVolume", MusicVolume);
    hge->Ini_SetInt("SYSTEM", "Windowed", Windowed);
    hge->Ini_SetInt("SYSTEM", "SysCursor", SysCursor);
    hge->Release();
}

void SOptions::ClampVolumes() {
    if (SoundVolume < kMinVolume) SoundVolume = kMinVolume;
    if (MusicVolume < kMinVolume) MusicVolume = kMinVolume;
}

void SOptions::WriteXml(TiXmlElement* element) const {
    element->SetAttribute("MusicVolume", FloatToString(MusicVolume));
    element->SetAttribute("SoundVolume", FloatToString(SoundVolume));
    element->SetAttribute("Windowed", IntToString(Windowed));
    element->SetAttribute("SysCursor", IntToString(SysCursor));
}

void SOptions::ReadXml(const TiXmlElement* element) {
    if (!element) return;
    ReadAmount(element, "MusicVolume", 0.0f, kMaxStoredVolume, MusicVolume);
    ReadAmount(element, "SoundVolume", 0.0f, kMaxStoredVolume, SoundVolume);
    ReadAmount(element, "Windowed", 0, 1, Windowed);
    ReadAmount(element, "SysCursor", 0, 1, SysCursor);
    // A stored volume of 0 lies within the range read above and becomes 0.001 here.
    ClampVolumes();
}

void SOptions::ResetAndApply() {
    SoundVolume = 0.5f;
    MusicVolume = 0.5f;
    Windowed = 0;
    SysCursor = 0;
    Apply();
}

}  // namespace OrbinFramework
