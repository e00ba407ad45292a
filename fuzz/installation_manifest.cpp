// The list of the installation's files, read and checked at every start. The
// input is the list as it stands; and, so that the fuzzer need not find the
// list's own hash, the input closed by a right "end" line, whose entries
// are then checked against a small installation in the scratch folder. No
// accepted path may leave the game's folder.
#include "FuzzSupport.h"

#include "framework/engine/CInstallationManifest.h"
#include "platform/os/ContentHash.h"
#include "platform/os/PathResolver.h"

#include <filesystem>
#include <string>
#include <vector>

using OrbinFramework::CInstallationManifest;

namespace {

void RequireInsideTheFolder(const std::vector<CInstallationManifest::Entry>& entries) {
    for (const auto& e : entries) {
        if (e.path.empty() || e.path[0] == '/' || e.path.find('\\') != std::string::npos)
            fuzz::Failed("accepted a path that is not relative: " + e.path);
        for (const std::string part : {"/../", "/./"})
            if (("/" + e.path + "/").find(part) != std::string::npos)
                fuzz::Failed("accepted a path that leaves the folder: " + e.path);
    }
}

void ReadAndCheck(const std::string& text) {
    std::vector<CInstallationManifest::Entry> entries;
    std::string why;
    if (!CInstallationManifest::Parse(text, &entries, &why)) return;
    RequireInsideTheFolder(entries);
    std::vector<CInstallationManifest::Entry> again;
    if (!CInstallationManifest::Parse(CInstallationManifest::Format(entries), &again, &why) ||
        again.size() != entries.size())
        fuzz::Failed("a list read does not read back once written: " + why);
    fuzz::WriteInput("game/manifest.txt", reinterpret_cast<const uint8_t*>(text.data()), text.size());
    (void)CInstallationManifest::Check();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool made = [] {
        std::filesystem::create_directories(fuzz::ScratchFolder() + "game/data/Map");
        fuzz::WriteInput("game/app.ini", reinterpret_cast<const uint8_t*>("[SYSTEM]\n"), 9);
        fuzz::WriteInput("game/data/a.txt", reinterpret_cast<const uint8_t*>("abc"), 3);
        fuzz::WriteInput("game/data/Map/island_1.xml", reinterpret_cast<const uint8_t*>("<Base/>"), 7);
        return true;
    }();
    (void)made;
    PathResolver::SetDataRoot(fuzz::ScratchFolder() + "game/");
    std::string text(reinterpret_cast<const char*>(data), size);
    ReadAndCheck(text);

    // Closed: the lines after the first, counted and hashed as the build
    // does.
    if (!text.empty() && text.back() != '\n') text += '\n';
    size_t lines = 0;
    for (char c : text) lines += c == '\n';
    ContentHash hash;
    hash.Add(text.data(), text.size());
    ReadAndCheck(text + "end " + std::to_string(lines ? lines - 1 : 0) + " " + ContentHash::Hex(hash.Value()) + "\n");
    return 0;
}
