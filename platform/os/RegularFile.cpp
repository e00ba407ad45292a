#include "platform/os/RegularFile.h"

#include "platform/os/PathResolver.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const size_t kReadBlock = 64 * 1024;

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "of an unknown kind";
}

std::string NotRegularText(mode_t mode) { return "is " + KindOf(mode) + ", not a regular file"; }

std::string ErrorText(int error) { return std::string("cannot be read: ") + std::strerror(error); }

// A read-only descriptor of the regular file, or the status and why not.
RegularFile::Status OpenForReading(const std::string& path, int* fd, struct stat* st, std::string* why) {
    RegularFile::Status status;
    *fd = RegularFile::OpenAt(AT_FDCWD, PathResolver::Resolve(path), st, &status, why);
    return status;
}

std::string TooLargeText(long long size, size_t limit) {
    return "is " + std::to_string(size) + " bytes long; no real one is over " + std::to_string(limit);
}

// Up to `most` bytes from the descriptor's position; false on a read error.
bool ReadUpTo(int fd, size_t most, std::string* bytes, std::string* why) {
    char block[kReadBlock];
    while (bytes->size() < most) {
        const size_t want = most - bytes->size() < sizeof(block) ? most - bytes->size() : sizeof(block);
        const ssize_t got = ::read(fd, block, want);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            *why = ErrorText(errno);
            return false;
        }
        if (got == 0) break;
        bytes->append(block, static_cast<size_t>(got));
    }
    return true;
}

}  // namespace

FILE* RegularFile::Open(const std::string& path, const char* mode) {
    if (!mode || !*mode) {
        errno = EINVAL;
        return nullptr;
    }
    const bool both = std::strchr(mode, '+') != nullptr;
    int flags = both ? O_RDWR : (mode[0] == 'r' ? O_RDONLY : O_WRONLY);
    if (mode[0] == 'w') flags |= O_CREAT;
    else if (mode[0] == 'a') flags |= O_CREAT | O_APPEND;
    else if (mode[0] != 'r') {
        errno = EINVAL;
        return nullptr;
    }
    // A FIFO opened for writing without a reader fails with ENXIO instead of
    // waiting; O_TRUNC is left to after the kind is known.
    const std::string real = PathResolver::ResolveForMode(path, mode);
    const int fd = ::open(real.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    struct stat st;
    int error = 0;
    if (::fstat(fd, &st) != 0) error = errno;
    else if (!S_ISREG(st.st_mode)) error = EINVAL;
    else if (mode[0] == 'w' && ::ftruncate(fd, 0) != 0) error = errno;
    if (error != 0) {
        ::close(fd);
        errno = error;
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FILE* file = ::fdopen(fd, mode);
    if (!file) ::close(fd);
    return file;
}

FILE* RegularFile::OpenToRead(const std::string& path, Status* status, std::string* why) {
    std::string reason;
    int fd;
    struct stat st;
    Status got = OpenForReading(path, &fd, &st, &reason);
    FILE* file = nullptr;
    if (got == Read) {
        // Blocking again: a regular file never waits, and stdio's reads
        // must not see EAGAIN.
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        file = ::fdopen(fd, "rb");
        if (!file) {
            reason = ErrorText(errno);
            ::close(fd);
            got = Unreadable;
        }
    }
    if (status) *status = got;
    if (why) *why = reason;
    return file;
}

namespace {

// Opens the file for reading, runs `read` on it and closes it; on anything
// but Read the bytes are dropped.
template <typename Reader>
RegularFile::Status ReadOpened(const std::string& path, std::string* bytes, std::string* why, Reader read) {
    bytes->clear();
    why->clear();
    int fd;
    struct stat st;
    RegularFile::Status status = OpenForReading(path, &fd, &st, why);
    if (status != RegularFile::Read) return status;
    status = read(fd, st);
    ::close(fd);
    if (status != RegularFile::Read) bytes->clear();
    return status;
}

}  // namespace

RegularFile::Status RegularFile::ReadAll(const std::string& path, size_t limit, std::string* bytes,
                                         std::string* why) {
    return ReadOpened(path, bytes, why, [&](int fd, const struct stat& st) {
        if (static_cast<unsigned long long>(st.st_size) > limit) {
            *why = TooLargeText(st.st_size, limit);
            return TooLarge;
        }
        // One byte past the limit tells a file that grew while read, or one
        // that gives more than its size says (as files of /proc do).
        if (!ReadUpTo(fd, limit + 1, bytes, why)) return Unreadable;
        if (bytes->size() > limit) {
            *why = TooLargeText(static_cast<long long>(bytes->size()), limit);
            return TooLarge;
        }
        return Read;
    });
}

RegularFile::Status RegularFile::ReadTail(const std::string& path, size_t limit, std::string* bytes,
                                          std::string* why) {
    return ReadOpened(path, bytes, why, [&](int fd, const struct stat& st) {
        const bool longer = static_cast<unsigned long long>(st.st_size) > limit;
        if (longer && ::lseek(fd, st.st_size - static_cast<off_t>(limit), SEEK_SET) < 0) {
            *why = ErrorText(errno);
            return Unreadable;
        }
        return ReadUpTo(fd, limit, bytes, why) ? Read : Unreadable;
    });
}

RegularFile::Status RegularFile::Check(const std::string& path, size_t limit, std::string* why) {
    why->clear();
    int fd;
    struct stat st;
    Status status = OpenForReading(path, &fd, &st, why);
    if (status != Read) return status;
    ::close(fd);
    if (static_cast<unsigned long long>(st.st_size) > limit) {
        *why = TooLargeText(st.st_size, limit);
        return TooLarge;
    }
    return Read;
}

int RegularFile::OpenAt(int folder, const std::string& path, struct stat* st, Status* status, std::string* why) {
    std::memset(st, 0, sizeof(*st));
    // O_NONBLOCK makes a FIFO's open return at once.
    const int fd = ::openat(folder, path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) {
            *status = Missing;
            *why = "does not exist";
            return -1;
        }
        // A socket cannot be opened at all: name its kind, not the error.
        if (::fstatat(folder, path.c_str(), st, 0) != 0) std::memset(st, 0, sizeof(*st));
        else if (!S_ISREG(st->st_mode)) {
            *status = NotRegular;
            *why = NotRegularText(st->st_mode);
            return -1;
        }
        *status = Unreadable;
        *why = ErrorText(error);
        return -1;
    }
    if (::fstat(fd, st) != 0) {
        *status = Unreadable;
        *why = ErrorText(errno);
        std::memset(st, 0, sizeof(*st));
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(st->st_mode)) {
        *status = NotRegular;
        *why = NotRegularText(st->st_mode);
        ::close(fd);
        return -1;
    }
    *status = Read;
    why->clear();
    return fd;
}
