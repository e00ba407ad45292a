// The one rule of every file the game writes in its storage folder, at the
// level of its calls: logs never through a link, copies kept aside never
// more open than their file, settings replaced as the store is and never a
// file of the installation.
#include "TempFolder.h"

#include "platform/ini/IniFile.h"
#include "platform/os/StorageFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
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

// Nothing is written in the program's folder through a link, whether the
// name is there yet or not, below it or in it, an island the map editor
// saved in an earlier run included: decided by where the link ends, not by
// the files known. The map editor writes its islands; a name of the
// program's folder itself (where that folder stands in for the storage
// folder) is written there.
TEST(StorageFilesTest, NoLinkLeadsAWriteIntoTheProgramFolder)
{
    TempFolder root;
    root.Write("program/data/Map/island_2.xml", "<saved by the editor/>");
    root.Write("program/app.ini", "[SYSTEM]\n");
    root.Write("elsewhere/kept.xml", "<kept/>");
    ASSERT_EQ(::symlink(root.File("program").c_str(), root.File("alias").c_str()), 0);
    std::filesystem::create_directories(root.File("store"));
    StorageFiles::SetProgramFolder(root.File("program"));
    struct Case {
        const char* what;
        const char* name;     // from the root
        const char* linkTo;   // null: the name itself is written
        bool written;
        StorageFiles::Writer writer = StorageFiles::Writer::kGame;
    };
    const Case cases[] = {
        {"a link to a name not yet in the program folder", "store/users.xml", "program/island_3.xml", false},
        {"a link to a name not yet below it", "store/app.ini", "program/data/Map/island_3.xml", false},
        {"a link to a folder not there yet below it", "store/1.xml", "program/data/Saves/1.xml", false},
        {"a link to an island the map editor saved earlier", "store/1.xml", "program/data/Map/island_2.xml",
         false},
        {"a link by another name of the program folder", "store/2.xml", "alias/data/Text/saved.xml", false},
        {"a link to a file outside", "store/users.xml", "elsewhere/kept.xml", true},
        {"the program folder standing in for the storage folder", "program/users.xml", nullptr, true},
        {"the map editor saving its island", "program/data/Map/island_2.xml", nullptr, true,
         StorageFiles::Writer::kMapEditor},
    };
    std::filesystem::create_directories(root.File("program/data/Text"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = root.File(c.name);
        std::filesystem::remove(name);
        if (c.linkTo) {
            ASSERT_EQ(::symlink(root.File(c.linkTo).c_str(), name.c_str()), 0);
        }
        const std::string end = c.linkTo ? root.File(c.linkTo) : name;
        const bool existed = std::filesystem::exists(end);
        const std::string before = existed ? root.Read(c.linkTo ? c.linkTo : c.name) : "";
        EXPECT_EQ(StorageFiles::IsProtected(name), !c.written || c.writer == StorageFiles::Writer::kMapEditor)
            << "the game never writes there";
        StorageFiles::Outcome outcome;
        EXPECT_EQ(StorageFiles::Replace(
                      name, [](FILE* f) { return std::fputs("<written/>", f) >= 0; }, &outcome, c.writer),
                  c.written)
            << outcome.why;
        if (c.written) {
            EXPECT_EQ(root.Read(c.linkTo ? c.linkTo : c.name), "<written/>");
            continue;
        }
        EXPECT_EQ(outcome.error, EPERM);
        EXPECT_TRUE(outcome.installationFile);
        EXPECT_NE(outcome.why.find("in the game's own folder"), std::string::npos) << outcome.why;
        EXPECT_EQ(std::filesystem::exists(end), existed) << "nothing made there";
        if (existed) {
            EXPECT_EQ(root.Read(c.linkTo), before);
        }
        // As the settings copy, such a link is set aside and a copy made.
        const std::string said = StorageFiles::SetAsideIfOdd(name, StorageFiles::Kind::kSettings, 1 << 20);
        EXPECT_NE(said.find("is a link into the game's own folder"), std::string::npos) << said;
        EXPECT_TRUE(IsLinkAt(name + ".bad"));
        std::filesystem::remove(name + ".bad");
    }
    EXPECT_EQ(root.Read("program/app.ini"), "[SYSTEM]\n");
    StorageFiles::SetProgramFolder("");
    const std::string name = root.File("store/users.xml");
    std::filesystem::remove(name);
    ASSERT_EQ(::symlink(root.File("program/island_3.xml").c_str(), name.c_str()), 0);
    EXPECT_FALSE(StorageFiles::IsProtected(name)) << "no program folder known";
}

// A second name (a hard link) of a file of the installation at a crash
// report slot or a log is renamed aside like any odd file, never written
// through: the earlier report moves up, the new one is written, the log is
// made anew, and the installation's file keeps its bytes and its own name.
// The installation's own file at such a name is left alone.
TEST(StorageFilesTest, ASecondNameOfAnInstallationFileAtAReportOrALogIsSetAside)
{
    TempFolder dir;
    dir.Write("program/app.ini", "[SYSTEM]\n");
    const std::string shipped = dir.File("program/app.ini");
    StorageFiles::SetProtected({shipped});
    // The installation's own file, of one name, is no slot to rename.
    EXPECT_EQ(StorageFiles::OpenReport(shipped.c_str()), -1);
    EXPECT_EQ(errno, EPERM);
    EXPECT_EQ(StorageFiles::SetAsideIfOdd(shipped, StorageFiles::Kind::kLog, SIZE_MAX), "");
    EXPECT_EQ(dir.Read("program/app.ini"), "[SYSTEM]\n");
    const std::string dmp0 = dir.File("memory.dmp0.zip"), dmp1 = dir.File("memory.dmp1.zip"),
                      dmp2 = dir.File("memory.dmp2.zip");
    struct Case {
        const char* what;
        const char* linked;  // the slot or log that is a second name
    };
    const Case cases[] = {
        {"the next older report slot", "memory.dmp1.zip"},
        {"the newest report slot", "memory.dmp0.zip"},
        {"a log", "app.log"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"memory.dmp0.zip", "memory.dmp1.zip", "memory.dmp2.zip", "app.log"}) {
            std::filesystem::remove(dir.File(name));
            std::filesystem::remove(dir.File(std::string(name) + ".bad"));
        }
        if (std::string(c.linked) != "memory.dmp0.zip")
            dir.Write("memory.dmp0.zip", "the earlier report");
        ASSERT_EQ(::link(shipped.c_str(), dir.File(c.linked).c_str()), 0);
        if (std::string(c.linked) == "app.log") {
            const std::string said =
                StorageFiles::SetAsideIfOdd(dir.File("app.log"), StorageFiles::Kind::kLog, SIZE_MAX);
            EXPECT_NE(said.find("a second name of a file of the game's installation"), std::string::npos) << said;
            FILE* log = StorageFiles::OpenLog(dir.File("app.log"), "w");
            ASSERT_NE(log, nullptr);
            EXPECT_GE(std::fputs("a new log", log), 0);
            std::fclose(log);
            EXPECT_EQ(dir.Read("app.log"), "a new log");
        } else {
            // The crash path: the older slots move up first, then the newest is written.
            StorageFiles::RotateReport(dmp1.c_str(), dmp2.c_str());
            StorageFiles::RotateReport(dmp0.c_str(), dmp1.c_str());
            const int fd = StorageFiles::OpenReport(dmp0.c_str());
            ASSERT_GE(fd, 0) << std::strerror(errno);
            EXPECT_EQ(::write(fd, "the new report", 14), 14);
            ::close(fd);
            EXPECT_EQ(dir.Read("memory.dmp0.zip"), "the new report");
            if (std::string(c.linked) != "memory.dmp0.zip") {
                EXPECT_EQ(dir.Read("memory.dmp1.zip"), "the earlier report") << "moved up, not lost";
            }
        }
        struct stat aside = {}, installed = {};
        ASSERT_EQ(::stat(dir.File(std::string(c.linked) + ".bad").c_str(), &aside), 0);
        ASSERT_EQ(::stat(shipped.c_str(), &installed), 0);
        EXPECT_EQ(aside.st_ino, installed.st_ino) << "the second name is kept aside";
        EXPECT_EQ(dir.Read("program/app.ini"), "[SYSTEM]\n");
    }
    StorageFiles::SetProtected({});
}

}  // namespace
