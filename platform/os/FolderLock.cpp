#include "platform/os/FolderLock.h"

#include "platform/os/FileSystem.h"
#include "platform/os/ForkGuard.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

const char* const FolderLock::FileName = "app.lock";

namespace {

int g_lockError = 0;
// The system's list of locks; tests give another.
std::string g_lockList = "/proc/locks";
// The file system's device as tests give it (0: the mount's).
dev_t g_fileSystemDevice = 0;

// Far more than two copies starting together need; only ends a loop with a
// folder that keeps changing under it.
constexpr int kMaxAttempts = 16;

int Flock(int fd, int operation) {
    if (g_lockError != 0) {
        errno = g_lockError;
        return -1;
    }
    int result;
    do
        result = ::flock(fd, operation);
    while (result != 0 && errno == EINTR);
    return result;
}

// O_NOFOLLOW: a link is never followed to lock (or create) a file elsewhere;
// O_NONBLOCK: whatever took the place meanwhile opens at once. Close-on-exec,
// so no program started later holds the folder. flock needs no write access:
// a lock file that may only be read is opened for reading (a file system that
// emulates flock by record locks wants a writable one, so that comes first).
int OpenLockFile(const std::string& path, int* error) {
    const int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | flags, 0644);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        const int first = errno;
        fd = ::open(path.c_str(), O_RDONLY | flags);
        if (fd < 0 && errno == ENOENT) errno = first;  // the file could not be made
    }
    *error = fd < 0 ? errno : 0;
    return fd;
}

void Drop(int fd) {
    ForkGuard::ReleaseToChildren(fd);
    ::close(fd);
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

std::string Reason(const std::string& path, const char* what, int error) {
    return path + " " + what + ": " + std::strerror(error);
}

// The device number the system's list of locks gives a file on the mount
// holding `path`: that of the file system itself (the mount's line in
// /proc/self/mountinfo), which is not always the one stat gives (btrfs
// gives each subvolume a number of its own). 0 when it cannot be told.
dev_t FileSystemDevice(const std::string& path) {
    if (g_fileSystemDevice != 0) return g_fileSystemDevice;
    struct statx stx;
    if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_MNT_ID, &stx) != 0 ||
        !(stx.stx_mask & STATX_MNT_ID))
        return 0;
    FILE* mounts = std::fopen("/proc/self/mountinfo", "re");
    if (!mounts) return 0;
    dev_t device = 0;
    char line[4096];
    while (std::fgets(line, sizeof line, mounts)) {
        unsigned long long id = 0;
        unsigned int major = 0, minor = 0;
        if (std::sscanf(line, "%llu %*u %u:%u", &id, &major, &minor) == 3 && id == stx.stx_mnt_id) {
            device = ::makedev(major, minor);
            break;
        }
    }
    std::fclose(mounts);
    return device;
}

// Some process holds an flock on the file: the system's list of locks names
// it by device and inode ("FLOCK ... major:minor:inode"), which needs no
// access to the file itself. The device may be stat's or the file system's.
// False when the list cannot be read.
bool FlockedByAnyone(const std::string& path, const struct stat& file) {
    FILE* locks = std::fopen(g_lockList.c_str(), "re");
    if (!locks) return false;
    const dev_t devices[] = {file.st_dev, FileSystemDevice(path)};
    bool held = false;
    char line[256];
    while (!held && std::fgets(line, sizeof line, locks)) {
        if (!std::strstr(line, " FLOCK ")) continue;
        char* rest = nullptr;
        for (char* field = ::strtok_r(line, " \t\n", &rest); field && !held;
             field = ::strtok_r(nullptr, " \t\n", &rest)) {
            unsigned int major = 0, minor = 0;
            unsigned long long inode = 0;
            int used = 0;
            if (std::sscanf(field, "%x:%x:%llu%n", &major, &minor, &inode, &used) != 3 || field[used] != '\0' ||
                inode != file.st_ino)
                continue;
            for (const dev_t device : devices)
                held = held || (device != 0 && major == ::major(device) && minor == ::minor(device));
        }
    }
    std::fclose(locks);
    return held;
}

}  // namespace

FolderLock::~FolderLock() { Release(); }

void FolderLock::Release() {
    for (int* fd : {&m_fd, &m_folderFd}) {
        if (*fd < 0) continue;
        ForkGuard::ReleaseToChildren(*fd);
        ::close(*fd);
        *fd = -1;
    }
}

void FolderLock::SetLockErrorForTests(int error) { g_lockError = error; }

void FolderLock::SetLockListForTests(const std::string& path) { g_lockList = path.empty() ? "/proc/locks" : path; }

void FolderLock::SetFileSystemDeviceForTests(dev_t device) { g_fileSystemDevice = device; }

FolderLock::Result FolderLock::Take(const std::string& folder) {
    Release();
    m_why.clear();
    m_keptAside.clear();
    m_keptAsideWhy.clear();
    // The folder itself is locked while its lock file is looked at and, when
    // something else stands there, replaced: two copies starting together
    // never both replace it and so never hold two different files. A copy
    // that finds the folder busy so meets one that is taking or holds it.
    // Where the folder cannot be locked, the lock file alone decides.
    int folderFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A process forked meanwhile (a message box on another thread) must not
    // keep the folder locked.
    if (folderFd >= 0) ForkGuard::KeepFromChildren(folderFd);
    if (folderFd >= 0 && Flock(folderFd, LOCK_EX | LOCK_NB) != 0) {
        const bool busy = errno == EWOULDBLOCK;
        ForkGuard::ReleaseToChildren(folderFd);
        ::close(folderFd);
        if (busy) return m_last = HeldElsewhere;
        folderFd = -1;
    }
    m_last = TakeFile(folder + FileName);
    // The folder stays locked while the lock file is held, so a copy that
    // may not open that file (another user's, private) meets this one
    // without asking the system's list of locks.
    if (folderFd >= 0 && m_last == Taken) {
        m_folderFd = folderFd;
    } else if (folderFd >= 0) {
        ForkGuard::ReleaseToChildren(folderFd);
        ::close(folderFd);
    }
    return m_last;
}

bool FolderLock::SetAside(const std::string& path, const std::string& why, const char* stuck) {
    int error = 0;
    const std::string aside = FileSystem::MoveAside(path, ".bad", &error);
    if (aside.empty() && error != ENOENT) {
        m_why = Reason(path, stuck, error);
        return false;
    }
    if (!aside.empty()) {
        m_keptAside = aside;
        m_keptAsideWhy = why;
    }
    return true;
}

FolderLock::Result FolderLock::TakeFile(const std::string& path) {
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        struct stat seen;
        if (::lstat(path.c_str(), &seen) == 0 && !S_ISREG(seen.st_mode)) {
            // Not the game's lock file; kept, as the game keeps every odd
            // file of its folder.
            if (!SetAside(path, "was not a regular file", "is not a regular file and cannot be set aside"))
                return Unavailable;
            continue;
        }
        int error = 0;
        const int fd = OpenLockFile(path, &error);
        if (fd < 0) {
            // Something other than a file came in between: look again.
            if (error == ELOOP || error == ENXIO || error == EISDIR) continue;
            struct stat unopenable;
            if ((error == EACCES || error == EPERM) && ::lstat(path.c_str(), &unopenable) == 0 &&
                S_ISREG(unopenable.st_mode)) {
                // A file this user may not open (left by another user, or
                // made unreadable): the folder is the player's, so it is
                // kept aside like any odd file and a lock file made anew,
                // unless another copy (of another user) holds it. The
                // folder's own lock keeps copies that look now from taking
                // it meanwhile.
                if (FlockedByAnyone(path, unopenable)) return HeldElsewhere;
                if (!SetAside(path, std::string("could not be opened (") + std::strerror(error) + ")",
                              "cannot be opened, nor set aside"))
                    return Unavailable;
                continue;
            }
            m_why = Reason(path, "cannot be made or opened", error);
            return Unavailable;
        }
        // Only this process holds the folder: a child it forks (a message
        // box) closes this descriptor at once, so the lock ends with the game.
        ForkGuard::KeepFromChildren(fd);
        struct stat opened;
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            Drop(fd);
            continue;
        }
        if (Flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int lockError = errno;
            Drop(fd);
            if (lockError == EWOULDBLOCK) return HeldElsewhere;
            m_why = Reason(path, "cannot be locked", lockError);
            return Unavailable;
        }
        // The file locked must still be the one at the path, or a copy
        // taking the path's file would not meet this lock.
        struct stat now;
        if (::lstat(path.c_str(), &now) != 0 || !SameFile(now, opened)) {
            Drop(fd);
            continue;
        }
        m_fd = fd;
        return Taken;
    }
    m_why = path + " kept changing while the game tried to lock it";
    return Unavailable;
}
