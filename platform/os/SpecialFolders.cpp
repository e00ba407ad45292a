#include "platform/os/SpecialFolders.h"

#include "platform/os/FileSystem.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

namespace {

std::string g_sharedFolder = "/var/lib";

// XDG variables must hold absolute paths; anything else is ignored, as the
// XDG rules say.
std::string FromEnvironment(const char* xdgVariable, const char* homeRelative) {
    const char* xdg = std::getenv(xdgVariable);
    if (xdg && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/" + homeRelative;
    return std::string();
}

// Every missing level of the absolute path, the path taken as it stands.
bool CreateNativeFolders(const std::string& path) {
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/') continue;
        if (::mkdir(path.substr(0, i).c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string SpecialFolders::Named(int id) {
    std::string folder;
    switch (id & ~kCreateFlag) {
    case AppData: folder = FromEnvironment("XDG_DATA_HOME", ".local/share"); break;
    case LocalAppData: folder = FromEnvironment("XDG_STATE_HOME", ".local/state"); break;
    case CommonAppData: return g_sharedFolder;
    default: return std::string();
    }
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

std::string SpecialFolders::Get(int id) {
    const std::string folder = Named(id);
    if ((id & ~kCreateFlag) == CommonAppData) return FileSystem::FolderExists(folder) ? folder : std::string();
    // Natively: a backslash in an XDG path is part of a name, not a
    // separator.
    if (folder.empty() || !CreateNativeFolders(folder)) return std::string();
    return folder;
}

void SpecialFolders::SetSharedFolderForTests(const std::string& folder) {
    g_sharedFolder = folder.empty() ? "/var/lib" : folder;
}
