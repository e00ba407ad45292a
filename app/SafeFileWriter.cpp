#include "app/SafeFileWriter.h"

#include "framework/engine/CHtmlLog.h"
#include "platform/hge/hge.h"
#include "platform/os/PathResolver.h"

#include <cctype>
#include <cerrno>
#include <dirent.h>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <tinyxml.h>
#include <unistd.h>

namespace OrbinFramework {

namespace {

std::string s_lastFailure;

// mkstemp's pattern: the target's name, this suffix and six letters or digits.
const char* const kTemporarySuffix = ".tmp";
const size_t kTemporaryLetters = 6;

void LogFailure(const std::string& path, const std::string& reason) {
    s_lastFailure = reason;
    HGE* hge = hgeCreate(HGE_VERSION);
    hge->System_Log("ERORR: Can't write file (%s): %s", path.c_str(), reason.c_str());
    hge->Release();
    GetHtmlLog()->Error("Can't write file (" + path + "): " + reason);
}

void LogFailure(const std::string& path, const char* what, int error) {
    LogFailure(path, std::string(what) + ": " + std::strerror(error));
}

// Makes the rename itself durable.
void SyncFolder(const std::string& file) {
    std::string::size_type slash = file.rfind('/');
    std::string folder = slash == std::string::npos ? "." : file.substr(0, slash + 1);
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Links followed at most; a longer chain is taken for a loop.
const int kMaxLinks = 16;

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

// The mode a new file is made with: what the user's umask leaves of 0666.
mode_t DefaultFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

struct WriteTarget {
    std::string path;
    // A link was followed to it.
    bool throughLink = false;
};

// The file a write replaces. A symbolic link is followed, so a player who
// keeps the file elsewhere (a synced folder) has that file replaced in its
// own folder and keeps the link; a link to nothing yet names the file to
// create. False, with the reason, when the chain ends in anything but a
// regular file or nothing (a folder, device or FIFO is never replaced) or
// does not end.
bool FindWriteTarget(const std::string& path, WriteTarget* target, std::string* why,
                     SafeFileWriter::Failure* failure) {
    std::string current = path;
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        target->throughLink = hop > 0;
        struct stat st;
        if (::lstat(current.c_str(), &st) != 0) {
            if (errno != ENOENT) {
                *failure = ClassOf(errno, hop > 0);
                *why = std::string("cannot look at ") + current + ": " + std::strerror(errno);
                return false;
            }
            target->path = current;
            return true;
        }
        if (S_ISREG(st.st_mode)) {
            target->path = current;
            return true;
        }
        if (!S_ISLNK(st.st_mode)) {
            *failure = SafeFileWriter::Failure::kOther;
            *why = "cannot replace the file: " + current + " is not a regular file";
            return false;
        }
        std::string link(4096, '\0');
        const ssize_t n = ::readlink(current.c_str(), &link[0], link.size());
        if (n < 0 || static_cast<size_t>(n) >= link.size()) {
            *failure = SafeFileWriter::Failure::kOther;
            *why = std::string("cannot follow the link ") + current;
            return false;
        }
        link.resize(static_cast<size_t>(n));
        // A relative link is taken from the link's own folder.
        const std::string::size_type slash = current.rfind('/');
        if (!link.empty() && link[0] != '/' && slash != std::string::npos) link = current.substr(0, slash + 1) + link;
        current = link;
    }
    *failure = SafeFileWriter::Failure::kLinkLoop;
    *why = "cannot replace the file: the links from " + path + " do not end";
    return false;
}

}  // namespace

int SafeFileWriter::RemoveStaleTemporaries(const std::string& folder, const std::vector<std::string>& names) {
    const std::string resolved = PathResolver::ResolveForWrite(folder);
    DIR* dir = ::opendir(resolved.c_str());
    if (!dir) return 0;
    auto isStale = [&names](const std::string& entry) {
        for (const std::string& name : names) {
            const std::string stem = name + kTemporarySuffix;
            if (entry.size() != stem.size() + kTemporaryLetters || entry.compare(0, stem.size(), stem) != 0) continue;
            bool letters = true;
            for (size_t k = stem.size(); k < entry.size(); ++k)
                letters = letters && std::isalnum(static_cast<unsigned char>(entry[k]));
            if (letters) return true;
        }
        return false;
    };
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir))
        if (isStale(entry->d_name)) stale.push_back(entry->d_name);
    ::closedir(dir);
    int removed = 0;
    HGE* hge = hgeCreate(HGE_VERSION);
    for (const std::string& name : stale) {
        const std::string path = resolved + (resolved.empty() || resolved.back() == '/' ? "" : "/") + name;
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlink(path.c_str()) != 0) continue;
        ++removed;
        hge->System_Log("-WARNING: Removed %s, left by a write that never finished", path.c_str());
    }
    hge->Release();
    return removed;
}

const std::string& SafeFileWriter::LastFailure() { return s_lastFailure; }

bool SafeFileWriter::Write(const std::string& path, const Filler& fill, Failure* failure) {
    Failure ignored;
    Failure& result = failure ? *failure : ignored;
    result = Failure::kNone;
    const std::string named = PathResolver::ResolveForWrite(path);
    WriteTarget found;
    std::string why;
    if (!FindWriteTarget(named, &found, &why, &result)) {
        LogFailure(named, why);
        return false;
    }
    const std::string& target = found.path;
    auto failed = [&](const char* what, int error) {
        result = ClassOf(error, found.throughLink);
        LogFailure(target, what, error);
        return false;
    };
    // The replaced file's mode, or the user's default for a new one: a file
    // kept private stays private.
    struct stat old;
    const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : DefaultFileMode();
    std::string temp = target + kTemporarySuffix + std::string(kTemporaryLetters, 'X');
    int fd = ::mkstemp(&temp[0]);
    if (fd < 0) return failed("cannot create a temporary file", errno);
    ::fchmod(fd, mode);
    FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return failed("cannot open the temporary file", error);
    }
    errno = 0;
    bool ok = fill(file);
    ok = ok && std::fflush(file) == 0 && !std::ferror(file);
    ok = ok && ::fsync(::fileno(file)) == 0;
    int error = errno ? errno : EIO;
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return failed("write failed", error);
    }
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        error = errno;
        ::unlink(temp.c_str());
        return failed("cannot replace the file", error);
    }
    SyncFolder(target);
    return true;
}

bool SafeFileWriter::WriteBytes(const std::string& path, const std::string& bytes, Failure* failure) {
    return Write(
        path, [&bytes](FILE* file) { return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size(); },
        failure);
}

bool SafeFileWriter::WriteDocument(const std::string& path, const TiXmlDocument& document, Failure* failure) {
    return Write(path, [&document](FILE* file) { return document.SaveFile(file); }, failure);
}

}  // namespace OrbinFramework
