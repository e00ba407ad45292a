#include "framework/engine/StorageFolder.h"

#include "app/SettingsNumbers.h"
#include "framework/engine/CHtmlLog.h"
#include "platform/ini/IniFile.h"
#include "platform/os/FileSystem.h"
#include "platform/os/PathResolver.h"
#include "platform/os/RegularFile.h"
#include "platform/os/SpecialFolders.h"
#include "platform/os/StorageFiles.h"

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>
#include <strings.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <vector>

namespace OrbinFramework {

const char* const kWriteTestName = "writetest.dat";

namespace {

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

// The name in `folder` that differs from `level` only in case and is a
// folder (the first in sort order, as the readers take it); "" when none.
std::string OtherCaseFolder(const std::string& folder, const std::string& level)
{
    std::string found;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return found;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (strcasecmp(name.c_str(), level.c_str()) != 0 || (!found.empty() && name > found))
            continue;
        struct stat st;
        if (::stat((folder + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            found = name;
    }
    ::closedir(dir);
    return found;
}

// Appends the levels of `rest` to `result` one at a time, natively (the
// levels of `result` are never split). A level that exists under another
// letter case is that folder, as every reader finds it; a missing one is
// created. Without `make` the levels are only named: nothing looked up.
std::string AppendLevels(std::string result, const std::string& rest, bool make = true)
{
    std::string level;
    for (size_t i = 0; i <= rest.size(); ++i) {
        if (i == rest.size() || IsSeparator(rest[i])) {
            if (level.empty())
                continue;
            struct stat st;
            if (make && ::stat((result + level).c_str(), &st) != 0) {
                const std::string other = OtherCaseFolder(result, level);
                if (!other.empty())
                    level = other;
                else
                    ::mkdir((result + level).c_str(), 0755);
            }
            result += level + '/';
            level.clear();
        } else {
            level += rest[i];
        }
    }
    return result;
}

// The folder as the real one it is: links and "." or ".." resolved, ending
// in '/'; as given when it cannot be resolved.
std::string RealFolder(const std::string& folder)
{
    char* resolved = ::realpath(folder.c_str(), nullptr);
    if (!resolved)
        return folder;
    std::string real = resolved;
    std::free(resolved);
    return real.back() == '/' ? real : real + "/";
}

struct SettingsEntry {
    std::string section;
    std::string key;
    // As written, quotes included, so the copy gets the shipped text.
    std::string value;
};

std::string Trim(const std::string& s)
{
    const size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return std::string();
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// Every "key=value" line under its "[Section]"; false when the file cannot
// be read or is no settings file (RegularFile: a FIFO, device, too large).
bool ReadSettingsEntries(const std::string& path, std::vector<SettingsEntry>* entries)
{
    std::string bytes, why;
    if (RegularFile::ReadAll(path, kMaxIniFileBytes, &bytes, &why) != RegularFile::Read)
        return false;
    std::string text;
    for (const char c : bytes)
        // NULs dropped, as the settings reader drops them.
        if (c != '\0')
            text.push_back(c);

    std::string section;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = Trim(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[') {
            const size_t close = line.find(']');
            if (close != std::string::npos)
                section = Trim(line.substr(1, close - 1));
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        SettingsEntry e{section, Trim(line.substr(0, eq)), Trim(line.substr(eq + 1))};
        if (!e.key.empty())
            entries->push_back(e);
    }
    return true;
}

// The value as the settings reader gives it.
std::string Unquoted(const std::string& value)
{
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

bool HasEntry(const std::vector<SettingsEntry>& entries, const SettingsEntry& wanted)
{
    for (const SettingsEntry& e : entries)
        if (strcasecmp(e.section.c_str(), wanted.section.c_str()) == 0 &&
            strcasecmp(e.key.c_str(), wanted.key.c_str()) == 0)
            return true;
    return false;
}

}  // namespace

bool IsFolderWritable(const std::string& folder)
{
    // A new file under a name nothing holds: a FIFO, a folder or a link
    // left at "writetest.dat" neither stops nor fools the test, and no file
    // elsewhere is written.
    std::string made;
    const int handle =
        StorageFiles::CreateNew(PathResolver::ResolveForWrite(folder) + kWriteTestName, 0600, &made);
    if (handle < 0)
        return false;
    const char bytes[5] = {'t', 'e', 's', 't', '\n'};
    const long long written = FileSystem::WriteBytes(handle, bytes, sizeof(bytes));
    const bool closed = ::close(handle) == 0;
    ::unlink(made.c_str());
    return closed && written == static_cast<long long>(sizeof(bytes));
}

std::string GetSpecialFolder(int folderId, const std::string& subfolder)
{
    std::string base = SpecialFolders::Get(folderId);
    if (base.empty())
        return std::string();
    // Worked out once, as the real folder: the lock, the store, the saves,
    // the logs and every other file take this one path.
    return RealFolder(AppendLevels(base + '/', subfolder));
}

std::string NamedSpecialFolder(int folderId, const std::string& subfolder)
{
    const std::string folder = SpecialFolders::Named(folderId);
    return folder.empty() ? std::string() : AppendLevels(folder + '/', subfolder, false);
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
        // An unknown folder is no folder: its write test would try the
        // current one.
        if (!folder.empty() && IsFolderWritable(folder))
            return folder;
    }
    GetHtmlLog()->Warning("Unable to find suitable folder to save data.");
    return fallback;
}

bool UpdateSettingsCopy(const std::string& shipped, const std::string& copy)
{
    std::vector<SettingsEntry> wanted;
    if (!ReadSettingsEntries(shipped, &wanted))
        return false;
    // A number the shipped file holds is copied as the settings' rule reads
    // it (SettingsNumbers.h), so the copy never holds what no reader uses.
    for (SettingsEntry& e : wanted)
        e.value = RuledSettingText(e.section, e.key, e.value);
    // A new copy is the shipped file, its comments and layout kept, with
    // those numbers put right.
    // Made by the storage folder's rule, as every later rewrite: a link to
    // nothing yet gets its file made where it points.
    const std::string native = PathResolver::ResolveForWrite(copy);
    const bool fresh = !FileSystem::FileExists(copy);
    if (fresh) {
        std::string bytes, why;
        if (RegularFile::ReadAll(shipped, kMaxIniFileBytes, &bytes, &why) != RegularFile::Read)
            return false;
        if (!StorageFiles::Replace(native, [&bytes](FILE* f) {
                return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
            }, nullptr))
            return false;
    }
    std::vector<SettingsEntry> present;
    if (!ReadSettingsEntries(copy, &present))
        return false;
    IniFile ini;
    ini.SetPath(copy);
    for (const SettingsEntry& e : wanted) {
        const bool there = HasEntry(present, e);
        std::string value;
        if (there && !(fresh && ini.Get(e.section, e.key, &value) && value != Unquoted(e.value)))
            continue;
        if (!ini.Set(e.section, e.key, e.value))
            return false;
        if (!there)
            present.push_back(e);
    }
    return true;
}

bool IsNtVersion6OrLater()
{
    utsname u{};
    if (uname(&u) != 0)
        return false;
    return std::atoi(u.release) >= 6;
}

}  // namespace OrbinFramework
