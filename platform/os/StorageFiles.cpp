#include "platform/os/StorageFiles.h"

#include "platform/os/FileSystem.h"
#include "platform/os/PathResolver.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

const char* const StorageFiles::kTemporarySuffix = ".tmp";

namespace {

// Links followed at most; a longer chain is taken for a loop.
const int kMaxStorageLinks = 16;
// Names tried for a new file before giving up; each is one in 36^6.
const int kMaxNewNameTries = 100;

// The installation's files by identity, sorted, so no name (a link,
// another case) leads a write to them. Only searched once set: a signal
// handler may read it.
std::vector<StorageFiles::FileIdentity> g_protected;
// The map editor's islands, the same way; the map editor writes them.
std::vector<StorageFiles::FileIdentity> g_editorIslands;
// The program's folder, where nothing but the map editor's islands is
// written through a link; unset (no device, no inode) until known.
StorageFiles::FileIdentity g_programFolder;

StorageFiles::FileIdentity IdentityOf(const struct stat& st)
{
    StorageFiles::FileIdentity id;
    id.device = st.st_dev;
    id.inode = st.st_ino;
    return id;
}

bool IsProtectedId(const struct stat& st, StorageFiles::Writer writer = StorageFiles::Writer::kGame)
{
    const StorageFiles::FileIdentity id = IdentityOf(st);
    return std::binary_search(g_protected.begin(), g_protected.end(), id) ||
           (writer != StorageFiles::Writer::kMapEditor &&
            std::binary_search(g_editorIslands.begin(), g_editorIslands.end(), id));
}

bool IsProtectedPath(const std::string& path)
{
    struct stat st;
    return (!g_protected.empty() || !g_editorIslands.empty()) && ::stat(path.c_str(), &st) == 0 &&
           IsProtectedId(st);
}

// A file of the installation under its one name, left alone. A second name
// of one (a hard link) is odd like any other: renamed aside, only that name
// goes, the installation's own name and bytes stay.
bool IsInstalledName(const struct stat& st)
{
    return IsProtectedId(st) && st.st_nlink <= 1;
}

std::string FolderOfFile(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Where a folder lies: 0 the program's folder itself, 1 below it, -1
// elsewhere. Decided by identity, level by level up from its real path, so
// another spelling, a link or a bind mount of the folder gives the same.
int PlaceOfFolder(const std::string& folder)
{
    if (g_programFolder.inode == 0)
        return -1;
    char* real = ::realpath(folder.c_str(), nullptr);
    if (!real) {
        // A folder not made yet lies where its first existing level does.
        if (errno != ENOENT || folder == "." || folder == "/")
            return -1;
        return PlaceOfFolder(FolderOfFile(folder)) >= 0 ? 1 : -1;
    }
    std::string level = real;
    std::free(real);
    for (int depth = 0;; ++depth) {
        struct stat st;
        if (::stat(level.c_str(), &st) == 0 && st.st_dev == g_programFolder.device &&
            st.st_ino == g_programFolder.inode)
            return depth == 0 ? 0 : 1;
        if (level == "/")
            return -1;
        level = FolderOfFile(level);
    }
}

// The write of `name` ends at `target` (the end of its links) in the
// program's folder, existing or not: below it, or in it from a name
// elsewhere. A name of the program's folder itself (its own dump, or the
// storage folder when the program's folder stands in for it) stays there.
bool LeadsIntoProgramFolder(const std::string& name, const std::string& target)
{
    const int place = PlaceOfFolder(FolderOfFile(target));
    return place > 0 || (place == 0 && PlaceOfFolder(FolderOfFile(name)) != 0);
}

std::vector<StorageFiles::FileIdentity> SortedUnique(std::vector<StorageFiles::FileIdentity> identities)
{
    std::sort(identities.begin(), identities.end());
    identities.erase(std::unique(identities.begin(), identities.end()), identities.end());
    return identities;
}

// The map editor replaced an island: the new file is the one only it writes
// (the old identity may go to any file now).
void RecordEditorIsland(const struct stat* old, const struct stat& made)
{
    std::vector<StorageFiles::FileIdentity> islands = g_editorIslands;
    if (old) {
        const StorageFiles::FileIdentity gone = IdentityOf(*old);
        islands.erase(std::remove(islands.begin(), islands.end(), gone), islands.end());
    }
    islands.push_back(IdentityOf(made));
    islands = SortedUnique(std::move(islands));
    g_editorIslands.swap(islands);
}

std::string KindText(mode_t mode)
{
    if (S_ISLNK(mode))
        return "a link";
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a FIFO (named pipe)";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "of an unknown kind";
}

// The file a replace writes: `path`, or the end of the links from it. A link
// to nothing yet names the file to create.
bool FindReplaceTarget(const std::string& path, StorageFiles::Outcome* out)
{
    std::string current = path;
    for (int hop = 0; hop <= kMaxStorageLinks; ++hop) {
        out->throughLink = hop > 0;
        struct stat st;
        if (::lstat(current.c_str(), &st) != 0) {
            if (errno != ENOENT) {
                out->error = errno;
                out->why = "cannot look at " + current + ": " + std::strerror(errno);
                return false;
            }
            out->target = current;
            return true;
        }
        if (S_ISREG(st.st_mode)) {
            out->target = current;
            return true;
        }
        if (!S_ISLNK(st.st_mode)) {
            out->error = EISDIR;
            out->why = "cannot replace the file: " + current + " is not a regular file";
            return false;
        }
        std::string link(4096, '\0');
        const ssize_t n = ::readlink(current.c_str(), &link[0], link.size());
        if (n < 0 || static_cast<size_t>(n) >= link.size()) {
            out->error = EINVAL;
            out->why = "cannot follow the link " + current;
            return false;
        }
        link.resize(static_cast<size_t>(n));
        // A relative link is taken from the link's own folder.
        const std::string::size_type slash = current.rfind('/');
        if (!link.empty() && link[0] != '/' && slash != std::string::npos)
            link = current.substr(0, slash + 1) + link;
        current = link;
    }
    out->error = ELOOP;
    out->why = "cannot replace the file: the links from " + path + " do not end";
    return false;
}

// Makes the rename itself durable.
void SyncFolderOf(const std::string& file)
{
    const std::string::size_type slash = file.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : file.substr(0, slash + 1);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// The mode a new file is made with: what the user's umask leaves of 0666.
mode_t UserDefaultMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Letters and digits for a new name; no heap, fit for a signal handler.
void FillRandomLetters(char* letters, size_t count, int attempt)
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[16] = {};
    if (count > sizeof bytes || ::getrandom(bytes, count, GRND_NONBLOCK) != static_cast<ssize_t>(count)) {
        // No entropy yet: the clock, the process and the try differ enough,
        // and a taken name only means another try.
        struct timespec now = {};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        unsigned long long seed = static_cast<unsigned long long>(now.tv_nsec) ^
                                  static_cast<unsigned long long>(::getpid()) * 2654435761ull ^
                                  static_cast<unsigned long long>(attempt) * 40503ull;
        for (unsigned char& b : bytes) {
            seed = seed * 6364136223846793005ull + 1442695040888963407ull;
            b = static_cast<unsigned char>(seed >> 56);
        }
    }
    for (size_t k = 0; k < count; ++k)
        letters[k] = kLetters[bytes[k % sizeof bytes] % (sizeof kLetters - 1)];
}

// A new file named `name`, ".tmp" and six letters, at `mode`, its name in
// `made` (of `capacity` bytes); see CreateNew. No heap.
int MakeNewFile(const char* name, mode_t mode, char* made, size_t capacity)
{
    // strlen and memcpy are async-signal-safe.
    const size_t length = std::strlen(name);
    const size_t suffix = std::strlen(StorageFiles::kTemporarySuffix);
    if (length + suffix + StorageFiles::kTemporaryLetters + 1 > capacity) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::memcpy(made, name, length);
    std::memcpy(made + length, StorageFiles::kTemporarySuffix, suffix);
    char* letters = made + length + suffix;
    letters[StorageFiles::kTemporaryLetters] = '\0';
    for (int attempt = 0; attempt < kMaxNewNameTries; ++attempt) {
        FillRandomLetters(letters, StorageFiles::kTemporaryLetters, attempt);
        const int fd = ::open(made, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
        if (fd >= 0) {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

// Renames without replacing anything at `to`; no heap.
bool RenameNoReplace(const char* from, const char* to)
{
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // No no-replace rename here: look first, then rename.
    struct stat st;
    if (::lstat(to, &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return errno == ENOENT && ::rename(from, to) == 0;
}

bool WriteAllBytes(int fd, const char* p, size_t n)
{
    while (n) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

// Open flags for fopen's mode: "w" and "a" make a missing log, "r+" does not.
int LogFlags(const char* mode)
{
    const bool both = std::strchr(mode, '+') != nullptr;
    int flags = both ? O_RDWR : O_WRONLY;
    if (mode[0] != 'r')
        flags |= O_CREAT;
    if (mode[0] == 'a')
        flags |= O_APPEND;
    return flags;
}

}  // namespace

void StorageFiles::SetProtectedIdentities(std::vector<FileIdentity> identities)
{
    identities = SortedUnique(std::move(identities));
    g_protected.swap(identities);
}

void StorageFiles::SetEditorIslandIdentities(std::vector<FileIdentity> identities)
{
    identities = SortedUnique(std::move(identities));
    g_editorIslands.swap(identities);
}

void StorageFiles::SetProtected(const std::vector<std::string>& paths)
{
    std::vector<FileIdentity> identities;
    for (const std::string& path : paths) {
        struct stat st;
        if (!path.empty() && ::stat(PathResolver::Resolve(path).c_str(), &st) == 0)
            identities.push_back(IdentityOf(st));
    }
    SetProtectedIdentities(std::move(identities));
}

void StorageFiles::SetProgramFolder(const std::string& folder)
{
    struct stat st;
    g_programFolder = !folder.empty() && ::stat(folder.c_str(), &st) == 0 ? IdentityOf(st) : FileIdentity();
}

bool StorageFiles::IsProtected(const std::string& path)
{
    const std::string real = PathResolver::Resolve(path);
    if (IsProtectedPath(real))
        return true;
    Outcome end;
    return FindReplaceTarget(real, &end) && LeadsIntoProgramFolder(real, end.target);
}

int StorageFiles::CreateNew(const std::string& name, mode_t mode, std::string* made)
{
    std::vector<char> buffer(name.size() + 16);
    const int fd = MakeNewFile(name.c_str(), mode, buffer.data(), buffer.size());
    if (fd >= 0 && made)
        *made = buffer.data();
    return fd;
}

bool StorageFiles::Replace(const std::string& path, const Filler& fill, Outcome* outcome, Writer writer)
{
    Outcome ignored;
    Outcome& out = outcome ? *outcome : ignored;
    out = Outcome();
    if (!FindReplaceTarget(path, &out))
        return false;
    const std::string& target = out.target;
    auto failed = [&](const char* what, int error) {
        out.error = error;
        out.why = std::string(what) + ": " + std::strerror(error);
        return false;
    };
    struct stat old;
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && IsProtectedId(old, writer)) {
        out.error = EPERM;
        out.installationFile = true;
        out.why = target + " is a file of the game's installation and is never written";
        return false;
    }
    if (writer != Writer::kMapEditor && LeadsIntoProgramFolder(path, target)) {
        out.error = EPERM;
        out.installationFile = true;
        out.why = path + " leads to " + target + ", in the game's own folder, where the game never writes";
        return false;
    }
    // The replaced file's mode, or the user's default for a new one: a file
    // kept private stays private.
    const mode_t mode = exists ? (old.st_mode & 07777) : UserDefaultMode();
    std::string temp;
    const int fd = CreateNew(target, 0600, &temp);
    if (fd < 0)
        return failed("cannot create a temporary file", errno);
    ::fchmod(fd, mode);
    FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        const int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return failed("cannot open the temporary file", error);
    }
    errno = 0;
    bool ok = fill(file);
    ok = ok && std::fflush(file) == 0 && !std::ferror(file);
    ok = ok && ::fsync(::fileno(file)) == 0;
    struct stat made = {};
    ok = ok && ::fstat(::fileno(file), &made) == 0;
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
    if (writer == Writer::kMapEditor)
        RecordEditorIsland(exists ? &old : nullptr, made);
    SyncFolderOf(target);
    return true;
}

FILE* StorageFiles::OpenLog(const std::string& path, const char* mode)
{
    if (!mode || (mode[0] != 'w' && mode[0] != 'a' && mode[0] != 'r')) {
        errno = EINVAL;
        return nullptr;
    }
    const std::string real = PathResolver::ResolveForMode(path, mode);
    // O_NOFOLLOW: a link is never written through; O_NONBLOCK: a FIFO made
    // meanwhile opens at once (and is refused below). Emptied only once known
    // to be the log's own file.
    const int fd = ::open(real.c_str(), LogFlags(mode) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return nullptr;
    struct stat st;
    int error = 0;
    if (::fstat(fd, &st) != 0)
        error = errno;
    else if (!S_ISREG(st.st_mode) || st.st_nlink != 1)
        error = EINVAL;
    else if (IsProtectedId(st))
        error = EPERM;
    else if (mode[0] == 'w' && ::ftruncate(fd, 0) != 0)
        error = errno;
    if (error != 0) {
        ::close(fd);
        errno = error;
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FILE* file = ::fdopen(fd, mode[0] == 'r' ? "r+b" : mode);
    if (!file)
        ::close(fd);
    return file;
}

namespace {

// Copies of a crash report's odd thing tried aside; more would be a flood.
const int kMaxReportAsides = 1000;

// A crash report slot may only be a regular file of its own.
bool IsOwnRegularFile(const struct stat& st)
{
    return S_ISREG(st.st_mode) && st.st_nlink == 1;
}

// Renames `path` to "path.bad" or the first free "path.bad.N", never over
// anything; for a signal handler (no heap). True once moved.
bool SetReportAside(const char* path)
{
    char aside[4096 + 32];
    size_t length = 0;
    while (path[length]) {
        if (length + 1 >= sizeof aside - 20)
            return false;
        aside[length] = path[length];
        ++length;
    }
    for (int n = 0; n < kMaxReportAsides; ++n) {
        size_t end = length;
        for (const char* s = ".bad"; *s; ++s)
            aside[end++] = *s;
        if (n > 0) {
            char digits[12];
            int count = 0;
            for (int v = n; v > 0; v /= 10)
                digits[count++] = static_cast<char>('0' + v % 10);
            aside[end++] = '.';
            while (count > 0)
                aside[end++] = digits[--count];
        }
        aside[end] = '\0';
        if (RenameNoReplace(path, aside))
            return true;
        if (errno != EEXIST)
            return false;
    }
    return false;
}

}  // namespace

int StorageFiles::OpenReport(const char* path)
{
    // Looked at before it is opened: a device could answer the open, a FIFO
    // made meanwhile is caught by O_NONBLOCK and the check below.
    struct stat st;
    if (::lstat(path, &st) == 0) {
        if (IsInstalledName(st)) {
            errno = EPERM;
            return -1;
        }
        if (!IsOwnRegularFile(st) && !SetReportAside(path))
            return -1;
    }
    const int fd = ::open(path, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0)
        return -1;
    int error = 0;
    if (::fstat(fd, &st) != 0)
        error = errno;
    else if (!IsOwnRegularFile(st))
        error = EINVAL;
    else if (IsProtectedId(st))
        error = EPERM;
    else if (::ftruncate(fd, 0) != 0)
        error = errno;
    if (error != 0) {
        ::close(fd);
        errno = error;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool StorageFiles::RotateReport(const char* from, const char* to)
{
    struct stat src;
    if (::lstat(from, &src) != 0 || IsInstalledName(src))
        return false;
    if (!IsOwnRegularFile(src)) {
        SetReportAside(from);
        return false;
    }
    struct stat dst;
    if (::lstat(to, &dst) == 0) {
        if (IsInstalledName(dst))
            return false;
        // rename() would drop a link or FIFO there unseen, and fails on a folder.
        if (!IsOwnRegularFile(dst) && !SetReportAside(to))
            return false;
    }
    return ::rename(from, to) == 0;
}

int StorageFiles::CreateNewReport(const char* name, char* made, size_t capacity)
{
    return MakeNewFile(name, 0644, made, capacity);
}

bool StorageFiles::ClearUnfinishedReport(const char* path, bool (*finished)(int fd))
{
    struct stat st;
    if (::lstat(path, &st) != 0 || !IsOwnRegularFile(st) || IsProtectedId(st))
        return false;
    if (st.st_size == 0)
        return ::unlink(path) == 0;
    const int fd = ::open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat opened;
    // Judged as the file looked at, or not at all.
    const bool same = ::fstat(fd, &opened) == 0 && opened.st_dev == st.st_dev && opened.st_ino == st.st_ino;
    const bool unfinished = same && !finished(fd);
    ::close(fd);
    return unfinished && SetReportAside(path);
}

bool StorageFiles::MoveReportToEmptySlot(const char* from, const char* to)
{
    struct stat st;
    if (::lstat(from, &st) != 0 || !IsOwnRegularFile(st) || IsProtectedId(st))
        return false;
    return RenameNoReplace(from, to);
}

std::string StorageFiles::SetAsideIfOdd(const std::string& gamePath, Kind kind, size_t limit)
{
    const std::string path = PathResolver::Resolve(gamePath);
    struct stat st;
    // A file of the installation stays where it is (the installed settings
    // are the copy where the program's folder stands in); a second name of
    // one is odd like any hard link.
    if (::lstat(path.c_str(), &st) != 0 || IsInstalledName(st) ||
        (kind == Kind::kSettings && IsProtectedId(st) && PlaceOfFolder(FolderOfFile(path)) >= 0))
        return "";
    std::string why;
    Outcome end;
    if (S_ISLNK(st.st_mode) && kind == Kind::kSettings && FindReplaceTarget(path, &end) &&
        LeadsIntoProgramFolder(path, end.target)) {
        why = "is a link into the game's own folder (" + end.target + "), where the game never writes";
    } else if (S_ISLNK(st.st_mode) && kind == Kind::kSettings) {
        struct stat end;
        if (::stat(path.c_str(), &end) != 0) {
            // A link to nothing yet names the copy to make; a loop is left
            // to the write, which refuses it and says so.
            if (errno == ELOOP)
                return path + " is a link that leads round in a loop; it stays, and the settings of this run are "
                              "not kept";
            return "";
        }
        st = end;
        if (!S_ISREG(st.st_mode))
            why = "is " + KindText(st.st_mode) + ", not a regular file";
        else if (IsProtectedId(st))
            why = "is a link to a file of the game's installation, which the game never writes";
    } else if (S_ISLNK(st.st_mode)) {
        // Named by what it leads to, as the readers name it.
        struct stat end;
        if (::stat(path.c_str(), &end) != 0)
            why = "is a link that leads nowhere or round in a loop, not a log of its own";
        else if (!S_ISREG(end.st_mode))
            why = "is " + KindText(end.st_mode) + ", not a regular file";
        else
            why = "is a link to another file, not a log of its own";
    } else if (!S_ISREG(st.st_mode)) {
        why = "is " + KindText(st.st_mode) + ", not a regular file";
    } else if (IsProtectedId(st)) {
        why = "is a second name of a file of the game's installation (a hard link), which the game never writes";
    } else if (kind == Kind::kLog && st.st_nlink != 1) {
        why = "is a second name of another file (a hard link), not a log of its own";
    } else if (kind == Kind::kLog) {
        // A log this user may not write (another user's, or made read-only)
        // would take no line at all, and nothing would say so.
        const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
        else if (errno == EACCES || errno == EPERM || errno == EROFS)
            why = std::string("cannot be written (") + std::strerror(errno) + ")";
    }
    if (why.empty() && static_cast<unsigned long long>(st.st_size) > limit)
        why = "is " + std::to_string(st.st_size) + " bytes long; no real one is over " + std::to_string(limit);
    if (why.empty())
        return "";
    int error = 0;
    const std::string aside = FileSystem::MoveAside(path, ".bad", &error);
    return path + " " + why + "; " +
           (aside.empty() ? std::string("it cannot be set aside: ") + std::strerror(error) : "kept aside as " + aside);
}

int StorageFiles::KeepCopy(const std::string& from, const std::string& to)
{
    if (::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    if (errno == EEXIST || errno == ENOENT || errno == ELOOP)
        return errno;
    const int in = ::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0)
        return errno;
    struct stat st;
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return EINVAL;
    }
    // Made private first, then given the original's own mode: never readable
    // by more users than the original, not even for a moment.
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        return error;
    }
    int error = ::fchmod(out, st.st_mode & 0777 & ~static_cast<mode_t>(0111)) == 0 ? 0 : errno;
    char buffer[65536];
    while (error == 0) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno != EINTR)
                error = errno;
            continue;
        }
        if (!WriteAllBytes(out, buffer, static_cast<size_t>(got)))
            error = errno ? errno : EIO;
    }
    if (error == 0 && ::fsync(out) != 0)
        error = errno;
    ::close(in);
    if (::close(out) != 0 && error == 0)
        error = errno;
    // A half copy would pass for the file as it was.
    if (error)
        ::unlink(to.c_str());
    return error;
}
