// Things a player's file may be replaced by, as a broken sync tool or a
// curious player leaves them: each kind makes one at the given path (which
// must not exist) and says how the readers name it in their log lines.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

struct HostileFile {
    const char* what;
    // Makes the thing at the path; false when the system refused.
    bool (*make)(const std::string& path);
    // Part of the reason a reader gives for refusing it.
    const char* said;
};

inline bool MakeFifo(const std::string& path) { return ::mkfifo(path.c_str(), 0644) == 0; }

inline bool MakeLinkToDevZero(const std::string& path) { return ::symlink("/dev/zero", path.c_str()) == 0; }

// 1 GiB that takes no disk space: read whole it would take as much memory.
inline bool MakeSparseGigabyte(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0)
        return false;
    const bool ok = ::ftruncate(fd, 1024L * 1024 * 1024) == 0;
    ::close(fd);
    return ok;
}

inline bool MakeFolder(const std::string& path) { return ::mkdir(path.c_str(), 0755) == 0; }

inline const std::vector<HostileFile>& HostileFiles()
{
    static const std::vector<HostileFile> kinds = {
        {"a FIFO", MakeFifo, "is a FIFO (named pipe), not a regular file"},
        {"a link to /dev/zero", MakeLinkToDevZero, "is a character device, not a regular file"},
        {"a sparse file of 1 GiB", MakeSparseGigabyte, "is 1073741824 bytes long"},
        {"a folder", MakeFolder, "is a folder, not a regular file"},
    };
    return kinds;
}
