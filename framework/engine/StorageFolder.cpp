#include "framework/engine/StorageFolder.h"

#include "framework/engine/CHtmlLog.h"
#include "platform/os/FileSystem.h"
#include "platform/os/PathResolver.h"
#include "platform/os/SpecialFolders.h"

#include <cstdlib>
#include <sys/utsname.h>

namespace OrbinFramework {

namespace {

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
            FileSystem::CreateFolder(result);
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
    int handle = FileSystem::CreateAlways(name);
    if (handle < 0)
        return false;
    bool failed = FileSystem::FileSize(handle) < 0;
    const char bytes[5] = {'t', 'e', 's', 't', '\n'};
    long long written = FileSystem::WriteBytes(handle, bytes, sizeof(bytes));
    FileSystem::CloseFile(handle);
    FileSystem::DeleteFile(name);
    return !failed && written >= 1;
}

std::string GetSpecialFolder(int folderId, const std::string& subfolder)
{
    std::string base = SpecialFolders::Get(folderId);
    if (base.empty())
        return std::string();
    return AppendLevels(base + '/', subfolder);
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
