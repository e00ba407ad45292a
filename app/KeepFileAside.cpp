#include "app/KeepFileAside.h"

#include "framework/engine/CHtmlLog.h"
#include "platform/hge/hge.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace OrbinFramework {

namespace {

// Far beyond any real count; only stops a loop over a broken folder.
constexpr int kMaxCopies = 100000;

void Log(const char* prefix, const std::string& text, bool error) {
    HGE* hge = hgeCreate(HGE_VERSION);
    hge->System_Log("%s%s", prefix, text.c_str());
    hge->Release();
    if (error)
        GetHtmlLog()->Error(text);
    else
        GetHtmlLog()->Warning(text);
}

std::string CopyName(const std::string& path, const std::string& suffix, int n) {
    return n == 0 ? path + suffix : path + suffix + "." + std::to_string(n);
}

// Renames without ever replacing the target: EEXIST when it is taken.
int RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the no-replace rename: look first, then rename.
    struct stat st;
    if (::lstat(to.c_str(), &st) == 0) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

std::string KeepFileAside(const std::string& path, const std::string& suffix) {
    int error = 0;
    for (int n = 0; n < kMaxCopies; ++n) {
        const std::string aside = CopyName(path, suffix, n);
        error = RenameNoReplace(path, aside);
        if (error == 0) {
            Log("-WARNING: ", "Kept " + path + " aside as " + aside, false);
            return aside;
        }
        if (error != EEXIST) break;
    }
    Log("ERORR: ", "Can't keep " + path + " aside: " + std::strerror(error) + "; it stays where it is", true);
    return "";
}

}  // namespace OrbinFramework
