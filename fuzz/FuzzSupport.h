// Shared set-up of the fuzz targets: a scratch folder for the input where a
// reader takes a path, the engine on the null backend, and a clean game-data
// store. Everything is made once per process and reused by every input.
#pragma once

#include "app/CGameData.h"
#include "platform/hge/HgeTest.h"
#include "platform/hge/hge.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fuzz {

// The process's scratch folder, with a trailing '/'; each input overwrites
// its files. Removed at a normal exit; a crash leaves it for a look.
inline const std::string& ScratchFolder() {
    // Never destroyed: the exit handler below still needs it.
    static const std::string* folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tarvelo-fuzz-XXXXXX";
        const char* made = ::mkdtemp(&pattern[0]);
        if (!made) std::abort();
        return new std::string(std::string(made) + "/");
    }();
    static const bool removedAtExit = [] {
        return std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(*folder, ec);
        }) == 0;
    }();
    (void)removedAtExit;
    return *folder;
}

// Writes the input as the named file of the scratch folder; returns its path.
inline std::string WriteInput(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = ScratchFolder() + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
    return path;
}

inline void RemoveFile(const std::string& name) { std::remove((ScratchFolder() + name).c_str()); }

// The engine as the game runs it headless, started once. The log and the
// draw records of the previous input are dropped so memory stays flat.
inline HGE* Engine() {
    static HGE* hge = [] {
        ::setenv("TARVELO_VIDEO", "null", 1);
        ::setenv("TARVELO_AUDIO", "null", 1);
        hge_test::UseNullBackend();
        HGE* h = hgeCreate(HGE_VERSION);
        h->System_SetState(HGE_LOGFILE, (ScratchFolder() + "app.log").c_str());
        if (!h->System_Initiate()) std::abort();
        return h;
    }();
    hge_test::ClearLog();
    hge_test::ClearDraws();
    return hge;
}

// The game data with no profiles, catalogues, lists or names, and its
// storage folder in the scratch folder.
inline OrbinFramework::CGameData& CleanGameData() {
    OrbinFramework::CGameData& d = *OrbinFramework::GetGameData();
    d.ClearProfiles();
    for (auto* p : d.objectDescriptions) delete p;
    d.objectDescriptions.clear();
    for (auto* v : {&d.menDress, &d.menHair, &d.womenDress, &d.womenHair}) {
        for (auto* item : *v) delete item;
        v->clear();
    }
    d.menBodyColours.clear();
    d.womenBodyColours.clear();
    for (auto& l : d.levelLists)
        for (auto* info : l.second) delete info;
    d.levelLists.clear();
    d.menNames.clear();
    d.womenNames.clear();
    d.storageFolder = ScratchFolder();
    return d;
}

}  // namespace fuzz

namespace fuzz {

// A valid 4 x 4 white PNG, for readers that load a picture named in their input.
inline std::string TinyPng() {
    static const char bytes[] =
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x04\x00\x00\x00\x04\x08\x06"
        "\x00\x00\x00\xa9\xf1\x9e\x7e\x00\x00\x00\x0f\x49\x44\x41\x54\x78\x9c\x63\xf8\x8f\x06\x18\x48\x17\x00\x00"
        "\x78\x3c\x3f\xc1\x58\xee\x29\xa8\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";
    return std::string(bytes, sizeof(bytes) - 1);
}

// Puts TinyPng() into the scratch folder under the name that follows `key`
// and '=' in the text (a plain file name only), so the reader gets past it.
inline void ProvidePictureNamedAfter(const std::string& text, const std::string& key) {
    size_t at = text.find(key);
    if (at == std::string::npos) return;
    at = text.find('=', at);
    if (at == std::string::npos) return;
    size_t end = text.find_first_of("\r\n", at);
    std::string name = text.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
    const size_t b = name.find_first_not_of(" \t\"");
    const size_t e = name.find_last_not_of(" \t\"");
    if (b == std::string::npos) return;
    name = name.substr(b, e - b + 1);
    if (name.size() > 64 || name.find_first_of("/\\") != std::string::npos || name.find('\0') != std::string::npos ||
        name == "." || name == "..")
        return;
    // Only the latest picture stays: a folder filling with every name tried
    // would slow each look-up of a file in it.
    static std::string previous;
    if (!previous.empty() && previous != name) RemoveFile(previous);
    previous = name;
    const std::string png = TinyPng();
    WriteInput(name, reinterpret_cast<const uint8_t*>(png.data()), png.size());
}

}  // namespace fuzz
