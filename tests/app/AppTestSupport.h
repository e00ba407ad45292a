// Shared helpers of the game-data tests: a private temporary folder, small
// file helpers, a clean game-data store, XML as text and a forked child
// runner.
#pragma once

#include "app/CGameData.h"
#include "framework/xml/ComputeXmlChecksum.h"
#include "support/ClearCatalogues.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <tinyxml.h>
#include <unistd.h>

namespace apptest {

class TempDir {
public:
    TempDir() {
        std::string name = (std::filesystem::temp_directory_path() / "tarvelo_app_XXXXXX").string();
        path_ = ::mkdtemp(name.data());
        path_ += '/';
    }
    ~TempDir() {
        std::string cmd = "rm -rf '" + path_ + "'";
        if (std::system(cmd.c_str()) != 0) {
        }
    }
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

inline void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// Empties everything a test may have filled in the one game-data store.
inline void ResetGameData(const std::string& storage) {
    OrbinFramework::CGameData* d = OrbinFramework::GetGameData();
    d->ClearProfiles();
    ClearCatalogues(*d);
    for (auto& l : d->levelLists)
        for (auto* info : l.second) delete info;
    d->levelLists.clear();
    d->menNames.clear();
    d->womenNames.clear();
    d->storageFolder = storage;
    d->playerSuspended = false;
}

// The element as one line of XML text.
inline std::string Print(const TiXmlNode& node) {
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    node.Accept(&printer);
    return printer.Str();
}

// A player file edited outside the game, with its checksum made right again
// as a checksum tool would: the profile store (Main > AllUsers, crc beside
// it) or a saved island (Base > Main, crc beside it). `edit` changes the
// parsed document first.
inline std::string Edited(const std::string& text, const std::function<void(TiXmlElement& root)>& edit) {
    TiXmlDocument doc;
    doc.Parse(text.c_str());
    TiXmlElement* root = doc.RootElement();
    if (!root) return text;
    edit(*root);
    const bool store = root->ValueStr() == "Main";
    TiXmlElement* summed = root->FirstChildElement(store ? "AllUsers" : "Main");
    TiXmlElement* crc = root->FirstChildElement("crc");
    if (summed && crc) {
        crc->Clear();
        crc->LinkEndChild(new TiXmlText(std::to_string(OrbinFramework::ComputeXmlChecksum(*summed))));
    }
    TiXmlPrinter printer;
    doc.Accept(&printer);
    return printer.Str();
}

// Runs fn in a forked child; returns its wait status.
inline int RunInChild(const std::function<int()>& fn) {
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(fn());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

}  // namespace apptest
