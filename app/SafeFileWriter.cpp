/*
 * Writes files by way of StorageFiles::Replace and turns a failure into a class for the caller, a
 * reason kept for LastFailure and a line in both logs. WriteBytes and WriteDocument only supply
 * the function that fills the file; Write does the rest. A damaged file registered with
 * KeepDamagedInPlace is refused before anything is written, so the registration has to come before
 * the write it is to stop. The last reason and the list of held files are shared by the whole
 * program and have no lock.
 */
#include "app/SafeFileWriter.h"

#include "framework/engine/CHtmlLog.h"
#include "platform/hge/hge.h"
#include "platform/os/PathResolver.h"
#include "platform/os/StorageFiles.h"

#include <cctype>
#include <cerrno>
#include <dirent.h>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <tinyxml.h>
#include <unistd.h>
#include <vector>

namespace OrbinFramework {

namespace {

std::string s_lastFailure;

// Damaged files that stay where they are, by path and identity.
struct SHeldFile {
    std::string path;
    dev_t device;
    ino_t inode;
};
std::vector<SHeldFile> s_held;

// Path, device and inode must all match, so the hold ends by itself once another file stands at
// that path. A path where no file can be found is not held.
bool IsHeld(const std::string& path) {
    struct stat st;
    if (s_held.empty() || ::stat(path.c_str(), &st) != 0) return false;
    for (const SHeldFile& held : s_held)
        if (held.path == path && held.device == st.st_dev && held.inode == st.st_ino) return true;
    return false;
}

// The storage folder's pattern of temporaries: the target's name, this
// suffix and six letters or digits.
const char* const kTemporarySuffix = StorageFiles::kTemporarySuffix;
const size_t kTemporaryLetters = StorageFiles::kTemporaryLetters;

// The reason stays until the next failure, as a successful write does not clear it. LastFailure
// therefore tells about the latest write only after that write has failed.
void LogFailure(const std::string& path, const std::string& reason) {
    s_lastFailure = reason;
    HGE* hge = hgeCreate(HGE_VERSION);
    hge->System_Log("ERORR: Can't write file (%s): %s", path.c_str(), reason.c_str());
    hge->Release();
    GetHtmlLog()->Error("Can't write file (" + path + "): " + reason);
}

// The errno of a failed step, in the classes a player can act on. Through a
// link, a missing folder is the link's fault (a synced folder not mounted).
SafeFileWriter::Failure ClassOf(int error, bool throughLink) {
    using Failure = SafeFileWriter::Failure;
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        // A size limit on the process's files: no more room for it.
        case EFBIG: return Failure::kNoRoom;
        case EACCES:
        case EPERM:
        case EROFS: return Failure::kNotAllowed;
        case ELOOP: return Failure::kLinkLoop;
        case ENOENT:
        case ENOTDIR: return throughLink ? Failure::kLinkFolderMissing : Failure::kOther;
        default: return Failure::kOther;
    }
}

}  // namespace

// An entry is stale when it is a target's name, the suffix and the right number of letters or
// digits, and isWritten accepts the target's name. Returns how many files were removed, 0 when the
// folder can't be opened.
int SafeFileWriter::RemoveStaleTemporaries(const std::string& folder,
                                           const std::function<bool(const std::string& name)>& isWritten) {
    const std::string resolved = PathResolver::ResolveForWrite(folder);
    DIR* dir = ::opendir(resolved.c_str());
    if (!dir) return 0;
    const std::string suffix = kTemporarySuffix;
    auto isStale = [&](const std::string& entry) {
        // Without this check the subtraction below would wrap around for a short name, since sizes
        // are unsigned.
        if (entry.size() < suffix.size() + kTemporaryLetters) return false;
        const size_t at = entry.size() - kTemporaryLetters - suffix.size();
        if (entry.compare(at, suffix.size(), suffix) != 0) return false;
        for (size_t k = at + suffix.size(); k < entry.size(); ++k)
            if (!std::isalnum(static_cast<unsigned char>(entry[k]))) return false;
        return isWritten(entry.substr(0, at));
    };
    // The names are gathered first and removed after the folder is closed, so it does not change
    // while it is being read.
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir))
        if (isStale(entry->d_name)) stale.push_back(entry->d_name);
    ::closedir(dir);
    int removed = 0;
    HGE* hge = hgeCreate(HGE_VERSION);
    for (const std::string& name : stale) {
        const std::string path = resolved + (resolved.empty() || resolved.back() == '/' ? "" : "/") + name;
        struct stat st;
        // lstat looks at the entry itself and not at what a link points to, so links and folders
        // with a matching name stay.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlink(path.c_str()) != 0) continue;
        ++removed;
        hge->System_Log("-WARNING: Removed %s, left by a write that never finished", path.c_str());
    }
    hge->Release();
    return removed;
}

const std::string& SafeFileWriter::LastFailure() { return s_lastFailure; }

// Resolves the path the same way as Write does, because IsHeld compares the resolved texts. If the
// file can't be examined, nothing is registered.
void SafeFileWriter::KeepDamagedInPlace(const std::string& path) {
    const std::string native = PathResolver::ResolveForWrite(path);
    struct stat st;
    if (::stat(native.c_str(), &st) == 0) s_held.push_back({native, st.st_dev, st.st_ino});
}

bool SafeFileWriter::Write(const std::string& path, const Filler& fill, Failure* failure,
                           StorageFiles::Writer writer) {
    Failure ignored;
    // Callers may pass null when the class of failure doesn't matter to them; the local then takes
    // it.
    Failure& result = failure ? *failure : ignored;
    if (IsHeld(PathResolver::ResolveForWrite(path))) {
        result = Failure::kDamagedNotKept;
        LogFailure(PathResolver::ResolveForWrite(path),
                   "the damaged file there could not be kept aside, so it is not written over");
        return false;
    }
    StorageFiles::Outcome outcome;
    if (StorageFiles::Replace(PathResolver::ResolveForWrite(path), fill, &outcome, writer)) {
        result = Failure::kNone;
        return true;
    }
    // The installation file flag goes before the errno, which would otherwise give a less exact
    // class.
    result = outcome.installationFile ? Failure::kInstallationFile : ClassOf(outcome.error, outcome.throughLink);
    LogFailure(outcome.target.empty() ? PathResolver::ResolveForWrite(path) : outcome.target, outcome.why);
    return false;
}

bool SafeFileWriter::WriteBytes(const std::string& path, const std::string& bytes, Failure* failure) {
    // The filler succeeds only when every byte was taken. Empty bytes count as success too, as
    // fwrite then returns 0, which equals the size.
    return Write(
        path, [&bytes](FILE* file) { return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size(); },
        failure);
}

bool SafeFileWriter::WriteDocument(const std::string& path, const TiXmlDocument& document, Failure* failure,
                                   StorageFiles::Writer writer) {
    return Write(path, [&document](FILE* file) { return document.SaveFile(file); }, failure, writer);
}

}  // namespace OrbinFramework
