#include "platform/os/SpecialFolders.h"

#include "platform/os/FileSystem.h"

#include <cstdlib>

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

}  // namespace

std::string SpecialFolders::Get(int id) {
    std::string folder;
    switch (id & ~kCreateFlag) {
    case AppData: folder = FromEnvironment("XDG_DATA_HOME", ".local/share"); break;
    case LocalAppData: folder = FromEnvironment("XDG_STATE_HOME", ".local/state"); break;
    case CommonAppData: return FileSystem::FolderExists(g_sharedFolder) ? g_sharedFolder : std::string();
    default: return std::string();
    }
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (folder.empty() || !FileSystem::CreateFolders(folder)) return std::string();
    return folder;
}

void SpecialFolders::SetSharedFolderForTests(const std::string& folder) {
    g_sharedFolder = folder.empty() ? "/var/lib" : folder;
}
