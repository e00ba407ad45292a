// The list of everything an installation holds: app.ini beside the program
// and every file under data/, each with its size and a hash of its bytes.
// The build writes it (tools/manifest) from the files it put there; the
// game checks every listed file against it before it touches any player
// file, so a file missing, cut, emptied, changed or replaced by something
// that is no file stops the start with its name.
//
// The file, "manifest.txt" beside data/, is text:
//     Tarvelo installation 1
//     <hash> <size> <path>          one line per file, paths sorted
//     - - data/Map/island_1.xml     an island the map editor may write
//     end <files> <hash of every byte above this line>
// Paths are relative with '/' and stay inside the program's folder; a list
// that breaks any rule is itself damaged.
#pragma once

#include "framework/engine/SDataFileFault.h"
#include "platform/os/StorageFiles.h"

#include <cstdint>
#include <string>
#include <vector>

namespace OrbinFramework {

class CInstallationManifest {
public:
    // One listed file. Fields are public: the list is plain data.
    struct Entry {
        std::string path;
        // Unset for the islands the map editor writes: their own parse and
        // checksum check stands in (app/GameDataCheck).
        bool hashed = true;
        uint64_t size = 0;
        uint64_t hash = 0;
    };

    static const char* const FileName;
    // No real list comes near this; a larger one is refused unread.
    static const size_t MaxFileBytes;

    // The entries of a list's text; false with `why` ("line 3: ...") when
    // any line breaks the rules, and then `entries` holds nothing.
    static bool Parse(const std::string& text, std::vector<Entry>* entries, std::string* why);
    // The text Parse reads back to the same entries.
    static std::string Format(const std::vector<Entry>& entries);

    // The entries for what the folder holds now (the build's step, and the
    // tests' fixture installations): app.ini and every file under data/,
    // leaving out hidden files and the map editor's copies and temporaries.
    // False with `why` when a file cannot be read or is no regular file.
    static bool Describe(const std::string& folder, std::vector<Entry>* entries, std::string* why);

    // The first listed file that is not as listed, or the list itself when
    // it is missing or damaged; paths are relative to the data root.
    // `identities` (when given) gets the list's own file and every listed
    // file found, checked or not, but the islands the map editor writes;
    // `editorIslands` (when given) gets those.
    static SDataFileFault Check(const std::string& manifestPath = FileName,
                                std::vector<StorageFiles::FileIdentity>* identities = nullptr,
                                std::vector<StorageFiles::FileIdentity>* editorIslands = nullptr);
    // Why the file differs from its entry; "" when it matches. `path` is
    // where to read it (the entry's own path under the data root when empty).
    static std::string CheckFile(const Entry& entry, const std::string& path = std::string());

    // "data/Map/island_<name>.xml": the map editor saves these.
    static bool IsEditorIsland(const std::string& path);
};

}  // namespace OrbinFramework
