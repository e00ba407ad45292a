// The storage copy of app.ini completed from the shipped file at start-up.
// The input is both files: the shipped one, a NUL byte, the player's copy
// (no NUL: the copy is missing). Completing it twice must change nothing the
// second time, and the player's values must read back as they were. A copy
// made new holds no number outside the settings' rule.
#include "FuzzSupport.h"

#include "app/SettingsNumbers.h"
#include "framework/engine/StorageFolder.h"
#include "platform/ini/IniFile.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Key {
    const char* section;
    const char* name;
};
const Key kKeys[] = {{"SYSTEM", "Windowed"}, {"SYSTEM", "SoundVolume"}, {"LANGUAGES", "0"}, {"DEBUG", "DebugInfo"}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Engine();
    const uint8_t* split = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    const size_t shippedSize = split ? static_cast<size_t>(split - data) : size;
    const std::string shipped = fuzz::WriteInput("shipped.ini", data, shippedSize);
    fuzz::RemoveFile("copy.ini");
    const std::string copy = fuzz::ScratchFolder() + "copy.ini";
    std::string before[sizeof(kKeys) / sizeof(kKeys[0])];
    bool had[sizeof(kKeys) / sizeof(kKeys[0])] = {};
    if (split) {
        fuzz::WriteInput("copy.ini", split + 1, size - shippedSize - 1);
        OrbinFramework::IniFile ini;
        ini.SetPath(copy);
        for (size_t i = 0; i < sizeof(kKeys) / sizeof(kKeys[0]); ++i)
            had[i] = ini.Get(kKeys[i].section, kKeys[i].name, &before[i]);
    }

    if (!OrbinFramework::UpdateSettingsCopy(shipped, copy)) return 0;
    const std::string once = ReadAll(copy);
    if (!OrbinFramework::UpdateSettingsCopy(shipped, copy) || ReadAll(copy) != once) std::abort();
    if (!split && !OrbinFramework::SettingsNumberFaults(copy).empty()) std::abort();

    OrbinFramework::IniFile ini;
    ini.SetPath(copy);
    for (size_t i = 0; i < sizeof(kKeys) / sizeof(kKeys[0]); ++i) {
        std::string after;
        if (had[i] && (!ini.Get(kKeys[i].section, kKeys[i].name, &after) || after != before[i])) std::abort();
    }
    return 0;
}
