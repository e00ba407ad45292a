#include "platform/os/FolderLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

const char* const FolderLock::FileName = "app.lock";

namespace {

// O_NOFOLLOW: a link is never followed to lock (or create) a file elsewhere;
// O_NONBLOCK: a FIFO in its place opens at once. Close-on-exec, so no
// program started later holds the folder.
int OpenLockFile(const std::string& path) {
    return ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
}

bool IsRegular(int fd) {
    struct stat st;
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

FolderLock::~FolderLock() { Release(); }

void FolderLock::Release() {
    if (m_fd < 0) return;
    ::close(m_fd);
    m_fd = -1;
}

FolderLock::Result FolderLock::Take(const std::string& folder) {
    Release();
    m_last = TakeFile(folder + FileName, &m_fd);
    return m_last;
}

FolderLock::Result FolderLock::TakeFile(const std::string& path, int* held) {
    int fd = OpenLockFile(path);
    if ((fd >= 0 && !IsRegular(fd)) || (fd < 0 && errno == ELOOP)) {
        // Not the game's lock file: it holds nothing of the player's.
        if (fd >= 0) ::close(fd);
        if (::unlink(path.c_str()) != 0) return Unavailable;
        fd = OpenLockFile(path);
        if (fd >= 0 && !IsRegular(fd)) {
            ::close(fd);
            return Unavailable;
        }
    }
    if (fd < 0) return Unavailable;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int error = errno;
        ::close(fd);
        return error == EWOULDBLOCK ? HeldElsewhere : Unavailable;
    }
    *held = fd;
    return Taken;
}
