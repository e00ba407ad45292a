#include "app/CrashHandling.h"
#include "app/PathNames.h"

#include "platform/crash/DumpLock.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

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

// A crash before the reporter is armed: the first handler writes the dump
// into the current folder, says so, and the process still dies of the
// signal.
TEST(CrashHandling, FirstHandlerWritesTheDumpAndEnds)
{
    ScratchFolder folder;
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        if (chdir(folder.Path().c_str()) != 0)
            _exit(3);
        s_dumpLock = new DumpLock();
        InstallTopLevelExceptionFilter();
        raise(SIGSEGV);
        _exit(2);
    }
    close(out[1]);
    std::string text;
    char buf[256];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);

    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    EXPECT_NE(text.find("Successfully wrote crash dump\n"), std::string::npos) << text;
    EXPECT_TRUE(fs::exists(folder.File("!mdmp.mdmp")));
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
