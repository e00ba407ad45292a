/*
 * File operations on POSIX calls, with most paths first passed through PathResolver so that names
 * are matched as the game expects. Failures come back as false, -1, an empty result or an errno
 * value, not as exceptions. CreateAlways hands out a raw descriptor that FileSize and WriteBytes
 * work on and that the caller gives back through CloseFile.
 */
#include "platform/os/FileSystem.h"

#include "platform/os/PathResolver.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Follows symbolic links, so a link whose target is gone counts as neither file nor folder.
bool StatPath(const std::string& path, struct stat* st) {
    return !path.empty() && ::stat(PathResolver::Resolve(path).c_str(), st) == 0;
}

// write may take only part of the buffer, so this goes on from where it stopped. A result of 0
// counts as failure, or the loop could spin forever.
bool WriteAll(int fd, const char* p, size_t n) {
    while (n) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

// Far beyond any real count; only stops a loop over a broken folder.
constexpr int kMaxAsideCopies = 100000;

int g_asideError = 0;

// Renames without ever replacing the target: EEXIST when it is taken.
int RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the no-replace rename: look first, then rename.
    struct stat st;
    // lstat rather than stat, so that a dangling link also counts as a taken name.
    if (::lstat(to.c_str(), &st) == 0) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

// A nonzero value makes PlaceAside fail with it before the placer is called, until 0 is set again.
void FileSystem::SetAsideErrorForTests(int error) { g_asideError = error; }

std::string FileSystem::MoveAside(const std::string& path, const std::string& suffix, int* error) {
    return PlaceAside(path, suffix, RenameNoReplace, error);
}

// Tries free names in turn: for "a.sav" and ".bad" these are "a.sav.bad", "a.sav.bad.1",
// "a.sav.bad.2". The placer must return 0 when done and EEXIST when the name is taken; any other
// value ends the search. Returns the name used, or an empty string with the last code in *error,
// which must not be null. The path is used as given, without PathResolver.
std::string FileSystem::PlaceAside(const std::string& path, const std::string& suffix, const AsidePlacer& place,
                                   int* error) {
    *error = g_asideError;
    if (*error != 0) return "";
    for (int n = 0; n < kMaxAsideCopies; ++n) {
        const std::string aside = n == 0 ? path + suffix : path + suffix + "." + std::to_string(n);
        *error = place(path, aside);
        if (*error == 0) return aside;
        if (*error != EEXIST) break;
    }
    return "";
}

bool FileSystem::FileExists(const std::string& path) {
    struct stat st;
    return StatPath(path, &st) && !S_ISDIR(st.st_mode);
}

bool FileSystem::FolderExists(const std::string& path) {
    struct stat st;
    return StatPath(path, &st) && S_ISDIR(st.st_mode);
}

bool FileSystem::CreateFolder(const std::string& path) {
    if (path.empty()) return false;
    std::string target = PathResolver::Resolve(path);
    if (::mkdir(target.c_str(), 0755) == 0) return true;
    // EEXIST also comes back when a plain file has the name, so the folder check decides.
    return errno == EEXIST && FolderExists(target);
}

bool FileSystem::CreateFolders(const std::string& path) {
    std::string target = PathResolver::ResolveForWrite(path);
    if (target.empty()) return false;
    // Makes one level per slash: "/a/b" gives "/a", then "/a/b". Starting at 1 keeps the empty
    // text before a leading slash away from mkdir.
    for (size_t i = 1; i <= target.size(); ++i) {
        if (i < target.size() && target[i] != '/') continue;
        std::string level = target.substr(0, i);
        if (::mkdir(level.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    // The loop accepts any existing entry, so a file in the place of the last level is caught
    // here.
    return FolderExists(target);
}

bool FileSystem::CopyFileNoOverwrite(const std::string& from, const std::string& to) {
    int in = ::open(PathResolver::Resolve(from).c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    struct stat st;
    // Opening a folder read-only succeeds, so it has to be turned away here.
    if (::fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(in);
        return false;
    }
    // Resolve, not ResolveForWrite: a file whose name differs only in case
    // counts as existing, as on the original platform.
    const std::string target = PathResolver::Resolve(to);
    // O_EXCL makes the existence check and the creation one step. It also means the unlink below
    // removes only a file this call created.
    int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = true;
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        if (!WriteAll(out, buf, static_cast<size_t>(n))) {
            ok = false;
            break;
        }
    }
    ::close(in);
    // Some file systems report a failed write only at close, so its result counts too.
    if (::close(out) != 0) ok = false;
    if (!ok) ::unlink(target.c_str());
    return ok;
}

bool FileSystem::DeleteFile(const std::string& path) {
    return !path.empty() && ::unlink(PathResolver::Resolve(path).c_str()) == 0;
}

// Replaces an existing target file, unlike MoveAside.
bool FileSystem::RenameFile(const std::string& from, const std::string& to) {
    return ::rename(PathResolver::Resolve(from).c_str(), PathResolver::Resolve(to).c_str()) == 0;
}

// Returns bare names without the folder, for entries that are not folders. A folder that cannot be
// opened gives an empty list.
std::vector<std::string> FileSystem::FindFiles(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> names;
    const std::string dirPath = PathResolver::Resolve(folder.empty() ? std::string(".") : folder);
    DIR* dir = ::opendir(dirPath.c_str());
    if (!dir) return names;
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        if (::fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) != 0) continue;
        struct stat st;
        if (::stat((dirPath + "/" + name).c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) names.push_back(name);
    }
    ::closedir(dir);
    // readdir promises no order; sorting by bytes makes the result repeatable, with upper case
    // before lower case.
    std::sort(names.begin(), names.end());
    return names;
}

int FileSystem::CreateAlways(const std::string& path) {
    if (path.empty()) return -1;
    return ::open(PathResolver::ResolveForWrite(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

long long FileSystem::FileSize(int handle) {
    struct stat st;
    if (handle < 0 || ::fstat(handle, &st) != 0) return -1;
    return static_cast<long long>(st.st_size);
}

// May write fewer bytes than asked, so the caller has to compare the result with size.
long long FileSystem::WriteBytes(int handle, const void* data, size_t size) {
    if (handle < 0) return -1;
    ssize_t n;
    do n = ::write(handle, data, size);
    while (n < 0 && errno == EINTR);
    return n;
}

// Ignores a negative handle, so the result of a failed CreateAlways may be passed in.
void FileSystem::CloseFile(int handle) {
    if (handle >= 0) ::close(handle);
}
