// Replaces a file as a whole: the new content goes to a temporary file in
// the same folder, is flushed to the disk and then renamed over the old
// file, so a crash or a failed write never leaves a half-written file. The
// new file keeps the mode of the one it replaces (through a link, the linked
// file's); a file made new gets the user's default (the umask).
#pragma once

#include "platform/os/StorageFiles.h"

#include <cstdio>
#include <functional>
#include <string>

class TiXmlDocument;

namespace OrbinFramework {

class SafeFileWriter {
public:
    // Fills the open temporary file; false aborts the replacement.
    typedef std::function<bool(FILE*)> Filler;

    // Why a write failed, in the classes a player can act on.
    enum class Failure {
        kNone,
        kNoRoom,             // the disk or the user's quota is full
        kNotAllowed,         // permission denied, a read-only file system
        kLinkLoop,           // the links from the path do not end
        kLinkFolderMissing,  // a link leads into a folder that is not there
        kDamagedNotKept,     // a damaged file no copy of which could be kept
        kInstallationFile,   // the name leads to a file of the game's installation
        kOther,
    };

    // False (old file untouched, error logged) when anything fails; `failure`
    // (when given) then says why, kNone after a success. Only the map editor
    // writes its islands (StorageFiles::Writer).
    static bool Write(const std::string& path, const Filler& fill, Failure* failure = nullptr,
                      StorageFiles::Writer writer = StorageFiles::Writer::kGame);
    static bool WriteBytes(const std::string& path, const std::string& bytes, Failure* failure = nullptr);
    // The document in TinyXML's own file layout.
    static bool WriteDocument(const std::string& path, const TiXmlDocument& document, Failure* failure = nullptr,
                              StorageFiles::Writer writer = StorageFiles::Writer::kGame);
    // Removes the temporaries a killed writer left in the folder beside the
    // files `isWritten` names: regular files named exactly like Write's
    // ("users.xml" + ".tmp" + six letters or digits); nothing else is
    // touched. One log line per file removed; returns how many were.
    static int RemoveStaleTemporaries(const std::string& folder,
                                      const std::function<bool(const std::string& name)>& isWritten);
    // The damaged file now at `path` could be neither set aside nor copied:
    // no write replaces it (kDamagedNotKept) while it is there, so nothing
    // the player had is lost. Once it is moved away or deleted, the path is
    // written again.
    static void KeepDamagedInPlace(const std::string& path);
    // Why the last failed write failed, for a message to the user.
    static const std::string& LastFailure();
};

}  // namespace OrbinFramework
