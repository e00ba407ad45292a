// app.ini as the game reads it at start-up and rewrites it. The rewrite must
// read back as the file read before it.
#include "FuzzSupport.h"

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
    hge->Ini_SetInt("DEBUG", "DebugInfo", 0);
    for (size_t i = 0; i < sizeof(kKeys) / sizeof(kKeys[0]); ++i)
        if (Value(hge, kKeys[i]) != before[i]) std::abort();
    hge->System_SetState(HGE_INIFILE, "");
    return 0;
}
