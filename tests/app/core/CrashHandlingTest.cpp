#include "app/CrashHandling.h"
#include "app/PathNames.h"

#include "platform/crash/DumpLock.h"
#include "platform/crash/bugtrap.h"
#include "platform/services/ZipReader.h"
#include "support/ChildOutput.h"
#include "support/FullDisk.h"
#include "support/HostileFiles.h"
#include "support/ScratchFolder.h"
#include "support/TinyReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <sys/resource.h>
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

// The text of an archive's report, or "" when it is no finished archive.
std::string ReportText(const std::string& archive)
{
    std::string text;
    return ReadZipEntry(archive, "report.txt", &text) ? text : "";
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
            ASSERT_TRUE(WriteTinyReport(folder.File(Archive(n)), std::to_string(n)));
        SetCrashArchiveFolder(folder.Path());

        RotateCrashArchives(0);

        for (int n = 1; n <= 5; ++n) {
            const std::string& want = c.after[n - 1];
            EXPECT_EQ(fs::exists(folder.File(Archive(n))), !want.empty()) << n;
            if (!want.empty()) {
                EXPECT_EQ(ReportText(folder.File(Archive(n))), want) << n;
            }
        }
        // The new report is a zip archive of its own.
        ASSERT_TRUE(fs::exists(folder.File(Archive(0))));
        EXPECT_EQ(folder.Read(Archive(0)).substr(0, 2), "PK");
        EXPECT_FALSE(fs::exists(folder.File("memory.dmp6.zip")));
    }
}

// A child crashes with the reporter set up on `folder` as the game sets it
// up, on a disk with room for `room` bytes of a file (RLIM_INFINITY: as much
// as it needs). Its wait status; a hang ends as SIGALRM.
int CrashWithTheReporter(const std::string& folder, rlim_t room)
{
    return RunInChildReading([&](int out) {
        dup2(out, STDERR_FILENO);
        alarm(60);
        SetCrashArchiveFolder(folder);
        BT_SetLogFiles("", "");
        BT_SetPreErrHandler(&RotateCrashArchives, 0);
        BT_InstallSehFilter();
        const FullDisk disk(room);
        raise(SIGSEGV);
        _exit(2);
    })
        .status;
}

// What the folder holds, name by name: a finished report by its text, else
// "empty", "cut" or "odd".
std::vector<std::string> FolderContents(const ScratchFolder& folder)
{
    std::vector<std::string> contents;
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        const std::string name = entry.path().filename().string();
        std::string what = "odd";
        if (fs::is_regular_file(fs::symlink_status(entry.path()))) {
            const std::string text = ReportText(entry.path().string());
            what = !text.empty() ? text : fs::file_size(entry.path()) == 0 ? "empty" : "cut";
        }
        contents.push_back(name + ": " + what);
    }
    std::sort(contents.begin(), contents.end());
    return contents;
}

// With the disk full at a crash, the report is cut short or not written at
// all: once it stood as an empty or cut memory.dmp0.zip, and the next crash
// moved it up and pushed the oldest real report out. Now a report takes a
// slot only once finished; the slots stay as they were, nothing is left
// beside them, and at the next crash the real reports move up as the
// rotation moves them. An empty or cut file an earlier crash left in a slot
// holds no slot: the empty one goes, the cut one is kept aside, and the
// older reports close up, so none is pushed out for it.
TEST(CrashArchiveRotation, AReportTheDiskHadNoRoomForTakesNoSlot)
{
    // A slot: "" absent, "empty", "cut" (a report's first bytes), else a
    // finished report holding this text; "new" is the later crash's report.
    struct Case {
        const char* what;
        rlim_t room;  // at the crash on the full disk
        std::vector<std::string> before;
        std::vector<std::string> after;  // after the next crash, with room
        std::vector<std::string> aside;  // files of the folder but the slots
    };
    const rlim_t none = 0, midway = 1000;
    const Case cases[] = {
        {"five reports, no room at all", none, {"A", "B", "C", "D", "E"}, {"new", "A", "B", "C", "D", "E"}, {}},
        {"five reports, the disk full midway", midway, {"A", "B", "C", "D", "E"},
         {"new", "A", "B", "C", "D", "E"}, {}},
        {"six reports, the disk full midway", midway, {"A", "B", "C", "D", "E", "F"},
         {"new", "A", "B", "C", "D", "E"}, {}},
        {"no report yet", none, {}, {"new"}, {}},
        {"an empty report left in the newest slot", none, {"empty", "B", "C", "D", "E", "F"},
         {"new", "B", "C", "D", "E", "F"}, {}},
        {"a cut report left between reports", midway, {"A", "B", "cut", "D"}, {"new", "A", "B", "D"},
         {"memory.dmp2.zip.bad: cut"}},
        {"empty reports only", none, {"empty", "empty", "empty", "empty", "empty", "empty"}, {"new"}, {}},
        {"a gap above an empty report stays", none, {"empty", "B", "", "D"}, {"new", "B", "", "", "D"}, {}},
    };
    std::string cut;
    {
        ScratchFolder scratch;
        ASSERT_TRUE(WriteTinyReport(scratch.File("r.zip"), "a report that was cut short"));
        cut = scratch.Read("r.zip").substr(0, 40);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        for (size_t n = 0; n < c.before.size(); ++n) {
            const std::string& slot = c.before[n];
            if (slot == "empty" || slot == "cut") {
                folder.Write(Archive(static_cast<int>(n)), slot == "cut" ? cut : "");
            } else if (!slot.empty()) {
                ASSERT_TRUE(WriteTinyReport(folder.File(Archive(static_cast<int>(n))), slot));
            }
        }
        const std::vector<std::string> before = FolderContents(folder);

        int status = CrashWithTheReporter(folder.Path(), c.room);
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), SIGSEGV) << "the reporter waited or failed";
        EXPECT_EQ(FolderContents(folder), before) << "the full disk's crash changed the slots";

        status = CrashWithTheReporter(folder.Path(), RLIM_INFINITY);
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), SIGSEGV);
        std::vector<std::string> want = c.aside;
        for (size_t n = 0; n < c.after.size(); ++n)
            if (!c.after[n].empty() && c.after[n] != "new")
                want.push_back(Archive(static_cast<int>(n)) + ": " + c.after[n]);
        std::vector<std::string> got;
        for (const std::string& entry : FolderContents(folder)) {
            if (entry.find("Reason: fatal signal") == std::string::npos) {
                got.push_back(entry);
            } else {
                EXPECT_EQ(entry.rfind(Archive(0) + ": ", 0), 0u) << "the new report is the newest";
            }
        }
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
        EXPECT_NE(ReportText(folder.File(Archive(0))).find("Reason: fatal signal"), std::string::npos);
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
