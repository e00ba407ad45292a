// app.ini as the game reads it at start-up and rewrites it. The rewrite must
// read back as the file read before it, and every number the game reads by
// the settings' rule must lie in its range.
#include "FuzzSupport.h"

#include "app/SettingsNumbers.h"

#include <string>

namespace {

struct Key {
    const char* section;
    const char* name;
};
const Key kKeys[] = {{"SYSTEM", "Windowed"},    {"SYSTEM", "SysCursor"}, {"SYSTEM", "Language"},
                     {"SYSTEM", "SoundVolume"}, {"LANGUAGES", "0"},      {"LANGUAGES", "1"}};

std::string Value(HGE* hge, const Key& k) { return hge->Ini_GetString(k.section, k.name, "(none)"); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HGE* hge = fuzz::Engine();
    const std::string path = fuzz::WriteInput("app.ini", data, size);
    hge->System_SetState(HGE_INIFILE, path.c_str());
    std::string before[sizeof(kKeys) / sizeof(kKeys[0])];
    for (size_t i = 0; i < sizeof(kKeys) / sizeof(kKeys[0]); ++i) before[i] = Value(hge, kKeys[i]);
    hge->Ini_GetInt("SYSTEM", "Windowed", 1);
    hge->Ini_GetFloat("SYSTEM", "MusicVolume", 0.8f);
    OrbinFramework::SettingsNumberFaults(path);
    for (const char* key : {"Windowed", "SysCursor", "Language", "SoundVolume", "MusicVolume"}) {
        const OrbinFramework::SSettingNumber* rule = OrbinFramework::FindSettingNumber("SYSTEM", key);
        const double value = rule->whole ? OrbinFramework::ReadSettingInt(hge, "SYSTEM", key)
                                         : OrbinFramework::ReadSettingFloat(hge, "SYSTEM", key);
        if (!(value >= rule->lo && value <= rule->hi)) std::abort();
    }
    hge->Ini_SetInt("DEBUG", "DebugInfo", 0);
    for (size_t i = 0; i < sizeof(kKeys) / sizeof(kKeys[0]); ++i)
        if (Value(hge, kKeys[i]) != before[i]) std::abort();
    hge->System_SetState(HGE_INIFILE, "");
    return 0;
}
