#include "app/KeepFileAside.h"

#include "framework/engine/CHtmlLog.h"
#include "platform/hge/hge.h"
#include "platform/os/FileSystem.h"

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace OrbinFramework {

namespace {

void Log(const char* prefix, const std::string& text, bool error) {
    HGE* hge = hgeCreate(HGE_VERSION);
    hge->System_Log("%s%s", prefix, text.c_str());
    hge->Release();
    if (error)
        GetHtmlLog()->Error(text);
    else
        GetHtmlLog()->Warning(text);
}

// Copies the bytes of from into a new file to, never replacing one: EEXIST
// when the name is taken.
int CopyNoReplace(const std::string& from, const std::string& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) return errno;
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        return error;
    }
    int error = 0;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            error = errno;
            break;
        }
        for (ssize_t done = 0; done < got && error == 0;) {
            const ssize_t put = ::write(out, buffer + done, static_cast<size_t>(got - done));
            if (put < 0 && errno != EINTR) error = errno;
            if (put > 0) done += put;
        }
        if (error) break;
    }
    if (error == 0 && ::fsync(out) != 0) error = errno;
    ::close(in);
    if (::close(out) != 0 && error == 0) error = errno;
    // A half copy would pass for the file as it was.
    if (error) ::unlink(to.c_str());
    return error;
}

// A second name for the file's data (following a symbolic link), else a copy.
int LinkOrCopyNoReplace(const std::string& from, const std::string& to) {
    if (::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    if (errno == EEXIST || errno == ENOENT) return errno;
    return CopyNoReplace(from, to);
}

}  // namespace

std::string KeepCopyAside(const std::string& path, const std::string& suffix) {
    int error = 0;
    const std::string aside = FileSystem::PlaceAside(path, suffix, LinkOrCopyNoReplace, &error);
    if (!aside.empty()) {
        Log("-WARNING: ", "Kept a copy of " + path + " as " + aside, false);
        return aside;
    }
    Log("ERORR: ", "Can't keep a copy of " + path + ": " + std::strerror(error), true);
    return "";
}

std::string KeepFileAside(const std::string& path, const std::string& suffix) {
    int error = 0;
    const std::string aside = FileSystem::MoveAside(path, suffix, &error);
    if (!aside.empty()) {
        Log("-WARNING: ", "Kept " + path + " aside as " + aside, false);
        return aside;
    }
    Log("ERORR: ", "Can't keep " + path + " aside: " + std::strerror(error) + "; it stays where it is", true);
    return "";
}

}  // namespace OrbinFramework
