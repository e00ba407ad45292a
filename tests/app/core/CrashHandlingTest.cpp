#include "app/CrashHandling.h"
#include "app/PathNames.h"

#include "platform/crash/DumpLock.h"
#include "platform/services/ZipReader.h"
#include "support/ChildOutput.h"
#include "support/HostileFiles.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace OrbinFramework;

namespace {

namespace fs = std::filesystem;

std::string Archive(int n)
{
    return "memory.dmp" + std::to_string(n) + ".zip";
}

// Each present archive holds its own number as text, so moves can be seen.
TEST(CrashArchiveRotation, KeepsTheLastSixAndMakesANewestOne)
{
    struct Case {
        std::vector<int> present;
        // Content expected in archives 1..5 afterwards ("" for absent).
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {{0, 1, 2, 3, 4, 5}, {"0", "1", "2", "3", "4"}},
        {{0}, {"0", "", "", "", ""}},
        {{}, {"", "", "", "", ""}},
        {{0, 2, 5}, {"0", "", "2", "", "5"}},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        SCOPED_TRACE(c.present.size());
        for (int n : c.present)
            folder.Write(Archive(n), std::to_string(n));
        SetCrashArchiveFolder(folder.Path());

        RotateCrashArchives(0);

        for (int n = 1; n <= 5; ++n) {
            const std::string& want = c.after[n - 1];
            EXPECT_EQ(fs::exists(folder.File(Archive(n))), !want.empty()) << n;
            if (!want.empty()) {
                EXPECT_EQ(folder.Read(Archive(n)), want) << n;
            }
        }
        // The new report is a zip archive of its own.
        ASSERT_TRUE(fs::exists(folder.File(Archive(0))));
        EXPECT_EQ(folder.Read(Archive(0)).substr(0, 2), "PK");
        EXPECT_FALSE(fs::exists(folder.File("memory.dmp6.zip")));
    }
}

TEST(CrashArchiveRotation, StemOfTheArchiveNames)
{
    struct Case {
        const char* folder;
        const char* base;
    };
    const Case cases[] = {
        {"C:\\Store\\", "C:\\Store\\memory.dmp"},
        {"/tmp/store/", "/tmp/store/memory.dmp"},
        {"/tmp/store", "/tmp/store/memory.dmp"},
        // No folder is the current folder, not the root.
        {"", "memory.dmp"},
    };
    for (const Case& c : cases) {
        SetCrashArchiveFolder(c.folder);
        EXPECT_EQ(GetCrashDumpBase(), c.base) << c.folder;
    }
}

TEST(CrashHandling, FileExistsIsFalseForFolders)
{
    ScratchFolder folder;
    folder.Write("a.txt", "x");
    EXPECT_TRUE(FileExists(folder.File("a.txt").c_str()));
    EXPECT_FALSE(FileExists(folder.File("b.txt").c_str()));
    EXPECT_FALSE(FileExists(folder.Path().c_str()));
    EXPECT_FALSE(FileExists(nullptr));
}

// A child crashes with the first handler installed, in `folder` as its
// current folder: how it ended, and what it printed. A watchdog ends a
// child that hangs (SIGALRM).
ChildOutput CrashInFolder(const std::string& folder)
{
    return RunInChildReading([&folder](int out) {
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        if (chdir(folder.c_str()) != 0)
            _exit(3);
        alarm(60);
        s_dumpLock = new DumpLock();
        InstallTopLevelExceptionFilter();
        raise(SIGSEGV);
        _exit(2);
    });
}

// A crash before the reporter is armed: the first handler writes the dump
// into the current folder, says so, and the process still dies of the
// signal.
TEST(CrashHandling, FirstHandlerWritesTheDumpAndEnds)
{
    ScratchFolder folder;
    const ChildOutput end = CrashInFolder(folder.Path());

    ASSERT_TRUE(WIFSIGNALED(end.status));
    EXPECT_EQ(WTERMSIG(end.status), SIGSEGV);
    EXPECT_NE(end.output.find("Successfully wrote crash dump\n"), std::string::npos) << end.output;
    EXPECT_TRUE(fs::exists(folder.File("!mdmp.mdmp")));
}

// The first handler's dump in the program's folder (the current folder, as
// at the start), where a hostile player left something at its name: each
// odd thing is renamed aside as it was, never followed, emptied or waited
// on, a new dump is made, and the files beside it stay byte for byte. A hang
// ends as SIGALRM instead of the crash's SIGSEGV, so it fails the case.
TEST(CrashHandling, FirstHandlersDumpTakesEveryOddThingAtItsName)
{
    const std::string settings = "[SYSTEM]\nWindowed=1\n";
    const std::string outsideBytes = "a file of the player's, outside the folder\n";
    struct Case {
        const char* what;
        // Makes the thing at the dump's name, in `folder`; `outside` is a
        // folder beside it.
        std::function<void(const ScratchFolder& folder, const ScratchFolder& outside)> make;
        // The kind kept aside, S_IFMT bits; 0 when nothing is.
        mode_t aside;
    };
    const std::string dump = "!mdmp.mdmp";
    const Case cases[] = {
        {"nothing", [](const ScratchFolder&, const ScratchFolder&) {}, 0},
        {"an earlier dump",
         [&](const ScratchFolder& f, const ScratchFolder&) { f.Write(dump, std::string(100000, 'x')); }, 0},
        {"a link to the installed settings",
         [&](const ScratchFolder& f, const ScratchFolder&) {
             EXPECT_EQ(::symlink("app.ini", f.File(dump).c_str()), 0);
         },
         S_IFLNK},
        {"a second name of the installed settings",
         [&](const ScratchFolder& f, const ScratchFolder&) {
             EXPECT_EQ(::link(f.File("app.ini").c_str(), f.File(dump).c_str()), 0);
         },
         S_IFREG},
        {"a FIFO", [&](const ScratchFolder& f, const ScratchFolder&) { EXPECT_TRUE(MakeFifo(f.File(dump))); },
         S_IFIFO},
        {"a folder", [&](const ScratchFolder& f, const ScratchFolder&) { EXPECT_TRUE(MakeFolder(f.File(dump))); },
         S_IFDIR},
        {"a link to a file outside",
         [&](const ScratchFolder& f, const ScratchFolder& o) {
             EXPECT_EQ(::symlink(o.File("kept.txt").c_str(), f.File(dump).c_str()), 0);
         },
         S_IFLNK},
        {"a link to nothing outside",
         [&](const ScratchFolder& f, const ScratchFolder& o) {
             EXPECT_EQ(::symlink(o.File("missing").c_str(), f.File(dump).c_str()), 0);
         },
         S_IFLNK},
        {"a link that loops",
         [&](const ScratchFolder& f, const ScratchFolder&) {
             EXPECT_EQ(::symlink(dump.c_str(), f.File(dump).c_str()), 0);
         },
         S_IFLNK},
        {"a link to a device", [&](const ScratchFolder& f, const ScratchFolder&) { EXPECT_TRUE(MakeLinkToDevZero(f.File(dump))); },
         S_IFLNK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder, outside;
        folder.Write("app.ini", settings);
        outside.Write("kept.txt", outsideBytes);
        c.make(folder, outside);
        const ChildOutput end = CrashInFolder(folder.Path());

        ASSERT_TRUE(WIFSIGNALED(end.status));
        EXPECT_EQ(WTERMSIG(end.status), SIGSEGV) << "the handler waited or failed";
        EXPECT_NE(end.output.find("Successfully wrote crash dump\n"), std::string::npos) << end.output;
        // Read only as a regular file: the test must not wait on a FIFO either.
        const bool regular = fs::is_regular_file(fs::symlink_status(folder.File(dump)));
        EXPECT_TRUE(regular);
        EXPECT_TRUE(regular && folder.Read(dump).rfind("Crash dump\n", 0) == 0);
        EXPECT_EQ(folder.Read("app.ini"), settings);
        EXPECT_EQ(outside.Read("kept.txt"), outsideBytes);
        EXPECT_FALSE(fs::exists(fs::symlink_status(outside.File("missing"))));
        struct stat aside = {};
        const bool kept = ::lstat(folder.File(dump + ".bad").c_str(), &aside) == 0;
        EXPECT_EQ(kept, c.aside != 0);
        if (kept) {
            EXPECT_EQ(aside.st_mode & S_IFMT, c.aside);
        }
    }
}

// The reporter is set up once per process: a second install, with another
// folder and name, changes nothing, so the next crash is still archived in
// the first folder under the first name, with the logs named after the
// install. The crash runs in a fresh run of this program (earlier tests here
// may have installed the reporter already), which finds the folders made by
// the run that started it through the environment.
TEST(CrashHandlingDeathTest, ASecondInstallChangesNothing)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* const kFolder = "TARVELO_TEST_INSTALL_FOLDER";
    std::unique_ptr<ScratchFolder> made;
    std::string root;
    if (const char* given = std::getenv(kFolder)) {
        root = given;
    } else {
        made = std::make_unique<ScratchFolder>();
        root = made->Path();
        fs::create_directory(root + "first");
        fs::create_directory(root + "second");
        made->Write("first/app.log", "the run's log\n");
        ::setenv(kFolder, root.c_str(), 1);
    }
    const std::string first = root + "first/", second = root + "second/";
    EXPECT_EXIT(
        {
            InstallCrashReporter(first, "Tarvelo");
            SetCrashReportLogs(first + "app.log", "");
            InstallCrashReporter(second, "Another");
            if (GetCrashDumpBase() != first + "memory.dmp")
                _exit(4);
            raise(SIGSEGV);
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    ::unsetenv(kFolder);

    EXPECT_FALSE(fs::exists(second + Archive(0)));
    std::string report, log;
    ASSERT_TRUE(ReadZipEntry(first + Archive(0), "report.txt", &report));
    EXPECT_NE(report.find("Application: Tarvelo\n"), std::string::npos) << report;
    ASSERT_TRUE(ReadZipEntry(first + Archive(0), "app.log", &log));
    EXPECT_EQ(log, "the run's log\n");
}

// A dump lock already held by this thread (a crash inside the writer) makes
// the writer give up instead of hanging.
TEST(CrashHandling, DumpWriterGivesUpOnAHeldLock)
{
    DumpLock lock;
    ASSERT_TRUE(lock.Lock());
    EXPECT_FALSE(WriteMiniDump(SIGSEGV, nullptr, nullptr, &lock));
    lock.Unlock();
}

TEST(PathNames, SplitsFolderBaseAndExtension)
{
    struct Case {
        const char* path;
        const char* folder;
        const char* base;
        const char* extension;
    };
    const Case cases[] = {
        {"data\\Map\\island_1.xml", "data\\Map", "island_1", "xml"},
        {"data/Map/island_1.xml", "data/Map", "island_1", "xml"},
        {"mixed/a\\b.c", "mixed/a", "b", "c"},
        {"dir.v2\\file", "dir.v2", "file", ""},
        {"dir.v2/sub\\file", "dir.v2/sub", "file", ""},
        {"name", "", "name", ""},
        {"archive.tar.gz", "", "archive.tar", "gz"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetPathFolder(c.path), c.folder) << c.path;
        EXPECT_EQ(GetPathBaseName(c.path), c.base) << c.path;
        EXPECT_EQ(GetPathExtension(c.path), c.extension) << c.path;
    }
}

}  // namespace
