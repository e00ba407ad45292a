#include "framework/engine/StorageFolder.h"

#include "framework/engine/CHtmlLog.h"
#include "platform/os/PathResolver.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace OrbinFramework {

namespace {

std::string EnvFolder(const char* variable, const char* homeTail)
{
    const char* value = std::getenv(variable);
    if (value && *value)
        return value;
    const char* home = std::getenv("HOME");
    if (home && *home)
        return std::string(home) + homeTail;
    return std::string();
}

std::string SystemFolder(int folderId)
{
    switch (folderId) {
    case FOLDER_USER_DATA:
        return EnvFolder("XDG_DATA_HOME", "/.local/share");
    case FOLDER_LOCAL_DATA:
        return EnvFolder("XDG_STATE_HOME", "/.local/state");
    case FOLDER_SHARED_DATA:
        return "/var/lib";
    default:
        return std::string();
    }
}

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

// Appends the levels of `rest` to `result` one at a time, creating each;
// an existing level is fine.
std::string AppendLevels(std::string result, const std::string& rest)
{
    std::string level;
    for (size_t i = 0; i <= rest.size(); ++i) {
        if (i == rest.size() || IsSeparator(rest[i])) {
            if (level.empty())
                continue;
            result += level + '/';
            level.clear();
            mkdir(result.c_str(), 0755);
        } else {
            level += rest[i];
        }
    }
    return result;
}

}  // namespace

bool IsFolderWritable(const std::string& folder)
{
    const std::string name = PathResolver::MapSeparators(folder + "writetest.dat");
    int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    struct stat st;
    bool failed = fstat(fd, &st) != 0;
    const char bytes[5] = {'t', 'e', 's', 't', '\n'};
    ssize_t written = write(fd, bytes, sizeof(bytes));
    close(fd);
    unlink(name.c_str());
    return !failed && written >= 1;
}

std::string GetSpecialFolder(int folderId, const std::string& subfolder)
{
    std::string base = SystemFolder(folderId);
    if (base.empty())
        return std::string();
    // The system folder itself is created when missing.
    std::string root = CreateFolderPath(base);
    struct stat st;
    if (stat(root.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return std::string();
    return AppendLevels(root, subfolder);
}

std::string CreateFolderPath(const std::string& path)
{
    if (path.empty())
        return std::string();
    if (IsSeparator(path[0]))
        return AppendLevels("/", path.substr(1));
    return AppendLevels(std::string(), path);
}

std::string ChooseStorageFolder(const std::string& subfolder, const std::string& fallback)
{
    for (int id : {FOLDER_USER_DATA, FOLDER_SHARED_DATA, FOLDER_LOCAL_DATA}) {
        std::string folder = GetSpecialFolder(id, subfolder);
        if (IsFolderWritable(folder))
            return folder;
    }
    GetHtmlLog()->Warning("Unable to find suitable folder to save data.");
    return fallback;
}

bool IsNtVersion6OrLater()
{
    utsname u{};
    if (uname(&u) != 0)
        return false;
    return std::atoi(u.release) >= 6;
}

}  // namespace OrbinFramework
