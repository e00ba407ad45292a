// A resource pack attached through the engine and every entry it lists
// loaded by name, as the engine looks files up in its packs.
#include "FuzzSupport.h"

#include <minizip/unzip.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> EntryNames(const std::string& path) {
    std::vector<std::string> names;
    unzFile zip = unzOpen(path.c_str());
    if (!zip) return names;
    char name[256];
    unz_file_info info;
    for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK && names.size() < 16; rc = unzGoToNextFile(zip))
        if (unzGetCurrentFileInfo(zip, &info, name, sizeof(name), nullptr, 0, nullptr, 0) == UNZ_OK)
            names.push_back(name);
    unzClose(zip);
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HGE* hge = fuzz::Engine();
    const std::string path = fuzz::WriteInput("pack.zip", data, size);
    if (!hge->Resource_AttachPack(path.c_str())) return 0;
    for (const std::string& name : EntryNames(path)) {
        DWORD length = 0;
        void* bytes = hge->Resource_Load(name.c_str(), &length);
        if (bytes) hge->Resource_Free(bytes);
    }
    hge->Resource_RemoveAllPacks();
    return 0;
}
