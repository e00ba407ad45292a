// The one rule of every file the game writes in its storage folder, at the
// level of its calls: logs never through a link, copies kept aside never
// more open than their file, settings replaced as the store is and never a
// file of the installation.
#include "TempFolder.h"

#include "platform/ini/IniFile.h"
#include "platform/os/StorageFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t ModeOf(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

bool IsLinkAt(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// A log is written only into a regular file of its own: a link (to a
// regular file too), a second name of another file, a FIFO (without waiting)
// or a folder is never opened, and the file it leads to stays as it was.
TEST(StorageFilesTest, ALogIsNeverOpenedThroughALinkOrASecondName)
{
    TempFolder dir;
    dir.Write("users.xml", "<the store/>");
    const std::string store = dir.File("users.xml");
    const struct {
        const char* what;
        bool (*make)(const std::string& log, const std::string& store);
    } cases[] = {
        {"a link to the store", [](const std::string& l, const std::string& s) { return ::symlink(s.c_str(), l.c_str()) == 0; }},
        {"a hard link to the store", [](const std::string& l, const std::string& s) { return ::link(s.c_str(), l.c_str()) == 0; }},
        {"a FIFO", [](const std::string& l, const std::string&) { return ::mkfifo(l.c_str(), 0644) == 0; }},
        {"a folder", [](const std::string& l, const std::string&) { return ::mkdir(l.c_str(), 0755) == 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string log = dir.File("app.log");
        std::filesystem::remove_all(log);
        ASSERT_TRUE(c.make(log, store));
        for (const char* mode : {"w", "a", "r+"})
            EXPECT_EQ(StorageFiles::OpenLog(log, mode), nullptr) << mode;
        EXPECT_EQ(dir.Read("users.xml"), "<the store/>");
        const std::string said = StorageFiles::SetAsideIfOdd(log, StorageFiles::Kind::kLog, SIZE_MAX);
        EXPECT_NE(said.find("; kept aside as " + log + ".bad"), std::string::npos) << said;
        FILE* f = StorageFiles::OpenLog(log, "w");
        ASSERT_NE(f, nullptr);
        std::fputs("a log line\n", f);
        std::fclose(f);
        EXPECT_EQ(dir.Read("app.log"), "a log line\n");
        EXPECT_EQ(dir.Read("users.xml"), "<the store/>");
        std::filesystem::remove_all(log + ".bad");
    }
}

// A copy kept aside of a private file on another file system (where no
// second name can be made) is as private as the file.
TEST(StorageFilesTest, ACopyKeptAsideAcrossFileSystemsIsNeverMoreOpen)
{
    TempFolder dir;
    char pattern[] = "/dev/shm/tarvelo-other-XXXXXX";
    if (!::mkdtemp(pattern))
        GTEST_SKIP() << "no second file system at /dev/shm";
    const std::string other = std::string(pattern) + "/users.xml";
    {
        std::FILE* f = std::fopen(other.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("<private/>", f);
        std::fclose(f);
    }
    ::chmod(other.c_str(), 0600);
    const std::string link = dir.File("users.xml");
    ASSERT_EQ(::symlink(other.c_str(), link.c_str()), 0);
    const mode_t mask = ::umask(0022);
    EXPECT_EQ(StorageFiles::KeepCopy(link, link + ".bad"), 0);
    ::umask(mask);
    EXPECT_EQ(dir.Read("users.xml.bad"), "<private/>");
    EXPECT_EQ(ModeOf(link + ".bad"), 0600u);
    EXPECT_EQ(StorageFiles::KeepCopy(link, link + ".bad"), EEXIST) << "never replaces a copy";
    std::filesystem::remove_all(pattern);
}

// The settings copy follows the store's rule: a replace keeps its mode, a
// link is followed and the linked file updated in its own folder, a loop is
// refused (the setting lasting for the run), and a temporary is always made
// new: a link at the old fixed name "app.ini.tmp" leads nowhere.
TEST(StorageFilesTest, TheSettingsCopyIsReplacedByTheStoresRule)
{
    TempFolder dir;
    dir.Write("real/app.ini", "[SYSTEM]\nWindowed=1\n");
    dir.Write("outside.txt", "not the settings");
    const std::string real = dir.File("real/app.ini");
    ::chmod(real.c_str(), 0600);
    const std::string copy = dir.File("app.ini");
    ASSERT_EQ(::symlink(real.c_str(), copy.c_str()), 0);
    ASSERT_EQ(::symlink(dir.File("outside.txt").c_str(), (copy + ".tmp").c_str()), 0);

    OrbinFramework::IniFile ini;
    ini.SetPath(copy);
    EXPECT_TRUE(ini.Set("SYSTEM", "Windowed", "0"));
    EXPECT_TRUE(IsLinkAt(copy));
    EXPECT_EQ(dir.Read("real/app.ini"), "[SYSTEM]\nWindowed=0\n");
    EXPECT_EQ(ModeOf(real), 0600u);
    EXPECT_EQ(dir.Read("outside.txt"), "not the settings");

    const std::string loop = dir.File("loop.ini");
    ASSERT_EQ(::symlink("loop.ini", loop.c_str()), 0);
    OrbinFramework::IniFile looping;
    looping.SetPath(loop);
    StorageFiles::Outcome outcome;
    EXPECT_FALSE(StorageFiles::Replace(loop, [](FILE*) { return true; }, &outcome));
    EXPECT_EQ(outcome.error, ELOOP);
    EXPECT_FALSE(looping.Set("SYSTEM", "Windowed", "0"));
    EXPECT_EQ(looping.GetInt("SYSTEM", "Windowed", 1), 0) << "kept for the run";
    EXPECT_TRUE(IsLinkAt(loop));
}

// A file of the installation is never written, whatever name leads to it;
// the setting lasts in memory for the run.
TEST(StorageFilesTest, AFileOfTheInstallationIsNeverWritten)
{
    TempFolder dir;
    dir.Write("app.ini", "[SYSTEM]\nWindowed=1\n");
    const std::string shipped = dir.File("app.ini");
    ASSERT_EQ(::symlink(shipped.c_str(), dir.File("copy.ini").c_str()), 0);
    StorageFiles::SetProtected({shipped});
    OrbinFramework::IniFile ini;
    ini.SetPath(dir.File("copy.ini"));
    EXPECT_FALSE(ini.Set("SYSTEM", "Windowed", "0"));
    EXPECT_EQ(ini.GetInt("SYSTEM", "Windowed", 1), 0);
    EXPECT_EQ(StorageFiles::OpenLog(shipped, "a"), nullptr);
    StorageFiles::SetProtected({});
    EXPECT_EQ(dir.Read("app.ini"), "[SYSTEM]\nWindowed=1\n");
}

// The islands the map editor saves are written by the map editor alone:
// through a link, a save, the settings copy and any other writer are refused
// (and told why), also after the map editor has replaced the island.
TEST(StorageFilesTest, OnlyTheMapEditorWritesItsIslands)
{
    TempFolder dir;
    dir.Write("island_1.xml", "<map/>");
    const std::string island = dir.File("island_1.xml");
    const std::string save = dir.File("1.xml");
    ASSERT_EQ(::symlink(island.c_str(), save.c_str()), 0);
    ASSERT_EQ(::symlink(island.c_str(), dir.File("app.ini").c_str()), 0);
    struct stat st = {};
    ASSERT_EQ(::stat(island.c_str(), &st), 0);
    StorageFiles::FileIdentity id;
    id.device = st.st_dev;
    id.inode = st.st_ino;
    StorageFiles::SetEditorIslandIdentities({id});
    auto writes = [](const char* text) {
        return [text](FILE* f) { return std::fputs(text, f) >= 0; };
    };

    EXPECT_TRUE(StorageFiles::IsProtected(save));
    StorageFiles::Outcome outcome;
    EXPECT_FALSE(StorageFiles::Replace(save, writes("<player/>"), &outcome));
    EXPECT_EQ(outcome.error, EPERM);
    EXPECT_TRUE(outcome.installationFile);
    EXPECT_TRUE(StorageFiles::Replace(island, writes("<edited/>"), &outcome, StorageFiles::Writer::kMapEditor));
    EXPECT_FALSE(StorageFiles::Replace(save, writes("<player/>"), &outcome)) << "the edited island is the editor's too";
    EXPECT_TRUE(outcome.installationFile);
    EXPECT_EQ(dir.Read("island_1.xml"), "<edited/>");
    // The settings copy leading there is set aside like any odd copy.
    EXPECT_NE(StorageFiles::SetAsideIfOdd(dir.File("app.ini"), StorageFiles::Kind::kSettings, 1 << 20)
                  .find("a file of the game's installation"),
              std::string::npos);
    EXPECT_TRUE(IsLinkAt(dir.File("app.ini.bad")));
    StorageFiles::SetEditorIslandIdentities({});
    EXPECT_TRUE(StorageFiles::Replace(save, writes("<player/>"), &outcome));
    EXPECT_EQ(dir.Read("island_1.xml"), "<player/>") << "unprotected, the link is followed";
}

}  // namespace
