// Opening and reading a file that the player may have replaced by anything:
// a FIFO (an ordinary open waits for a writer for ever), a link to a device
// (/dev/zero never ends), a folder, or a file far larger than the game ever
// writes. These open without blocking, take only a regular file (a link is
// followed to one) and read at most a given number of bytes, so no such file
// can hang the game or fill its memory. Paths are game paths, resolved as
// PathResolver::Open resolves them.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <sys/stat.h>

class RegularFile {
public:
    enum Status {
        Read,        // the bytes are there
        Missing,     // nothing by that name, or a link to nothing
        NotRegular,  // a folder, FIFO, device or socket
        TooLarge,    // more bytes than the limit
        Unreadable,  // the open or a read failed otherwise
    };

    // fopen's modes ("r", "wb", "r+b", "a", ...); "w" empties only a regular
    // file. Null (errno set, EINVAL for a file of another kind) unless the
    // path names a regular file or "w"/"a" created one.
    static FILE* Open(const std::string& path, const char* mode);
    // "rb" for a reader of the game's own files (pictures, sounds, scripts,
    // XML): null unless a regular file; `status` and `why` say what stood
    // there instead, for the reader's one log line. Either may be null.
    static FILE* OpenToRead(const std::string& path, Status* status, std::string* why);

    // The whole file, when it holds at most `limit` bytes; otherwise nothing
    // is kept in `bytes`. `why` says what was wrong, for a log line after the
    // file's name ("is a FIFO (named pipe), not a regular file"); "" when read.
    static Status ReadAll(const std::string& path, size_t limit, std::string* bytes, std::string* why);
    // At most the last `limit` bytes (a log is kept by its end); never
    // TooLarge.
    static Status ReadTail(const std::string& path, size_t limit, std::string* bytes, std::string* why);
    // What ReadAll would answer, from the kind and size alone; reads nothing.
    static Status Check(const std::string& path, size_t limit, std::string* why);

    // A read-only descriptor of the regular file at the native `path`, taken
    // from the open folder `folder` (or AT_FDCWD), opened as OpenToRead opens
    // one; -1 otherwise, with `status` and `why` as OpenToRead gives them.
    // No path mapping, so a caller that opens many files of one folder pays
    // for the open alone. `st` is what stood there whenever it could be
    // looked at (a folder or FIFO too), else all zero. The descriptor does
    // not wait (O_NONBLOCK), which on a regular file changes nothing.
    static int OpenAt(int folder, const std::string& path, struct stat* st, Status* status, std::string* why);
};
