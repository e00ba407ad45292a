// Shared set-up of the fuzz targets: a scratch folder for the input where a
// reader takes a path, the engine on the null backend, a clean game-data
// store and the shipped data of the build the target was built in.
// Everything is made once per process and reused by every input. A set-up
// that fails stops the run with its reason: a target without its data would
// pass every input while testing nothing.
#pragma once

#include "app/CGameData.h"
#include "framework/xml/ComputeXmlChecksum.h"
#include "framework/xml/LoadXmlDocument.h"
#include "platform/hge/HgeTest.h"
#include "platform/hge/hge.h"
#include "platform/os/PathResolver.h"

#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <unistd.h>

#ifndef TARVELO_FUZZ_BUILD_DIR
#error "TARVELO_FUZZ_BUILD_DIR names the build folder holding data/ (fuzz/CMakeLists.txt sets it)"
#endif

namespace fuzz {

// Ends the run with the engine's log lines so far: the target cannot test
// what it names.
[[noreturn]] inline void SetUpFailed(const std::string& what) {
    for (const std::string& line : hge_test::LogLines()) std::fprintf(stderr, "  log: %s\n", line.c_str());
    std::fprintf(stderr, "fuzz set-up failed: %s\n", what.c_str());
    std::abort();
}

// A finding of the target's own check (what was written does not read back).
[[noreturn]] inline void Failed(const std::string& what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    std::abort();
}

inline void Require(bool ok, const std::string& what) {
    if (!ok) SetUpFailed(what);
}

// A file of the build folder (data/..., island_land.txt), by absolute path,
// so the target finds it wherever it is started.
inline std::string BuildFile(const std::string& relative) {
    return std::string(TARVELO_FUZZ_BUILD_DIR) + "/" + relative;
}

// The process's scratch folder, with a trailing '/'; each input overwrites
// its files. Removed at a normal exit; a crash leaves it for a look.
inline const std::string& ScratchFolder() {
    // Never destroyed: the exit handler below still needs it.
    static const std::string* folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tarvelo-fuzz-XXXXXX";
        const char* made = ::mkdtemp(&pattern[0]);
        if (!made) SetUpFailed("cannot make a scratch folder " + pattern);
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
    if (!f) SetUpFailed("cannot write " + path);
    const bool written = !size || std::fwrite(data, 1, size, f) == size;
    if (std::fclose(f) != 0 || !written) SetUpFailed("cannot write " + path);
    return path;
}

inline void RemoveFile(const std::string& name) { std::remove((ScratchFolder() + name).c_str()); }

// Removes the scratch folder's files named `prefix`...: an input's file with
// its copies kept aside and its temporaries.
inline void RemoveFilesStartingWith(const std::string& prefix) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(ScratchFolder(), ec))
        if (entry.path().filename().string().compare(0, prefix.size(), prefix) == 0)
            std::filesystem::remove(entry.path(), ec);
}

// The engine as the game runs it headless, started once. The log (its file
// holds only the latest input's lines) and the draw records of the previous
// input are dropped so memory stays flat.
inline HGE* Engine() {
    static const std::string log = ScratchFolder() + "app.log";
    static bool started = false;
    static HGE* hge = [] {
        ::setenv("TARVELO_VIDEO", "null", 1);
        ::setenv("TARVELO_AUDIO", "null", 1);
        hge_test::UseNullBackend();
        HGE* h = hgeCreate(HGE_VERSION);
        h->System_SetState(HGE_LOGFILE, log.c_str());
        Require(h->System_Initiate(), "the engine does not start on the null backend");
        return h;
    }();
    // The set-up's lines stay until the first input.
    if (started) {
        hge_test::ClearLog();
        hge->System_SetState(HGE_LOGFILE, log.c_str());
    }
    started = true;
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

// Game paths ("data\\Particle\\...") resolve in the build folder from now on.
inline void UseBuildData() {
    Require(std::filesystem::is_directory(BuildFile("data/Map")),
            "no data in " + std::string(TARVELO_FUZZ_BUILD_DIR) + "; build the data first");
    PathResolver::SetDataRoot(TARVELO_FUZZ_BUILD_DIR);
}

// The catalogues the game reads at start (names, object descriptions, dress),
// from the build's data folder, which game paths resolve in from now on.
inline OrbinFramework::CGameData& ShippedCatalogues() {
    UseBuildData();
    OrbinFramework::CGameData& game = CleanGameData();
    game.LoadIslandCatalogues();
    Require(game.objectDescriptions.size() > 10 && !game.menDress.empty() && !game.womenDress.empty() &&
                !game.menNames.empty() && !game.womenNames.empty(),
            "the shipped catalogues (data/Map/map_*.xml, data/Dress, data/Text/name.xml) are not in " +
                std::string(TARVELO_FUZZ_BUILD_DIR) + "; build the data first");
    return game;
}

// Makes the data root a copy of the build folder's made of links, without
// the given file (a path below the build folder, '/'-separated), so the
// game's own look-ups find everything else as in the build.
inline void HideShippedFile(const std::string& relative) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(ScratchFolder()) / "root";
    fs::path from = TARVELO_FUZZ_BUILD_DIR, to = root;
    std::error_code ec;
    fs::create_directories(root, ec);
    for (const fs::path& part : fs::path(relative)) {
        for (const auto& entry : fs::directory_iterator(from, ec))
            if (entry.path().filename() != part) fs::create_symlink(entry.path(), to / entry.path().filename(), ec);
        from /= part;
        to /= part;
        if (fs::is_directory(from)) fs::create_directories(to, ec);
    }
    Require(!fs::exists(to) && fs::exists(root / "data/Map/map_hut.xml"), "cannot hide " + relative + " under " + root.string());
    PathResolver::SetDataRoot(root.string());
}

// Mutated files seldom keep their checksum, and a file that fails it is
// refused whole. Puts the right checksum of the element at `summed` (a path
// of element names from the document) into the crc element under `crcParent`
// and writes the document back; false when the file does not parse, lacks
// either element or already had the right sum. The readers then get past
// their checksum and the fuzzer reaches what follows a load.
inline bool FixChecksum(const std::string& path, std::initializer_list<const char*> summed,
                        std::initializer_list<const char*> crcParent) {
    TiXmlDocument document;
    if (!OrbinFramework::LoadXmlDocument(path, document)) return false;
    auto find = [&document](std::initializer_list<const char*> names) {
        TiXmlElement* e = nullptr;
        for (const char* name : names) {
            e = e ? e->FirstChildElement(name) : document.FirstChildElement(name);
            if (!e) return e;
        }
        return e;
    };
    TiXmlElement* sum = find(summed);
    TiXmlElement* parent = find(crcParent);
    TiXmlElement* crc = parent ? parent->FirstChildElement("crc") : nullptr;
    if (!sum || !crc) return false;
    const std::string right = std::to_string(OrbinFramework::ComputeXmlChecksum(*sum));
    if (crc->GetText() && right == crc->GetText()) return false;
    crc->Clear();
    crc->LinkEndChild(new TiXmlText(right));
    return document.SaveFile(path.c_str());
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
