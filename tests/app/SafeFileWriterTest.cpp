#include "AppTestSupport.h"

#include "app/SafeFileWriter.h"

#include <csignal>
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <tinyxml.h>

using namespace OrbinFramework;

namespace {

// Names in the folder other than the given file (left-over temporaries).
std::vector<std::string> Others(const std::string& folder, const std::string& keep) {
    std::vector<std::string> names;
    DIR* d = ::opendir(folder.c_str());
    while (dirent* e = ::readdir(d)) {
        std::string n = e->d_name;
        if (n != "." && n != ".." && n != keep) names.push_back(n);
    }
    ::closedir(d);
    return names;
}

// The child may write at most this many bytes to any file.
void LimitFileSize(rlim_t bytes) {
    rlimit limit = {bytes, bytes};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

}  // namespace

TEST(SafeFileWriter, ReplacesTheWholeFileAndLeavesNoTemporary) {
    apptest::TempDir dir;
    const std::string path = dir.File("users.xml");
    apptest::WriteFile(path, "old content that is rather long");
    ASSERT_TRUE(SafeFileWriter::WriteBytes(path, "new"));
    EXPECT_EQ("new", apptest::ReadFile(path));

    TiXmlDocument doc;
    doc.LinkEndChild(new TiXmlDeclaration("1.0", "", ""));
    TiXmlElement* main = new TiXmlElement("Main");
    main->LinkEndChild(new TiXmlElement("AllUsers"));
    doc.LinkEndChild(main);
    ASSERT_TRUE(SafeFileWriter::WriteDocument(path, doc));
    EXPECT_EQ("<?xml version=\"1.0\" ?>\n<Main>\n    <AllUsers />\n</Main>\n", apptest::ReadFile(path));
    EXPECT_TRUE(Others(dir.Path(), "users.xml").empty());
}

TEST(SafeFileWriter, FailedWriteKeepsTheOldFile) {
    apptest::TempDir dir;
    const std::string path = dir.File("1.xml");
    const std::string old = "<island>the player's island</island>";
    apptest::WriteFile(path, old);

    // A filler that gives up, and a write the disk refuses (file size limit).
    EXPECT_FALSE(SafeFileWriter::Write(path, [](FILE* f) {
        std::fputs("partial", f);
        return false;
    }));
    int status = apptest::RunInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        LimitFileSize(16);
        bool ok = SafeFileWriter::WriteBytes(path, std::string(100000, 'x'));
        return ok ? 1 : 0;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status));  // reported as a failure
    EXPECT_EQ(old, apptest::ReadFile(path));
    EXPECT_TRUE(Others(dir.Path(), "1.xml").empty());
    // A folder that does not exist fails cleanly as well.
    EXPECT_FALSE(SafeFileWriter::WriteBytes(dir.File("no/such/folder/x.xml"), "x"));
}

TEST(SafeFileWriter, ProcessKilledMidWriteLeavesTheOldFileWhole) {
    apptest::TempDir dir;
    const std::string path = dir.File("users.xml");
    const std::string old = "<Main><AllUsers/><crc>0</crc></Main>";
    apptest::WriteFile(path, old);
    int status = apptest::RunInChild([&] {
        // The kernel kills the process once the file passes 4 KiB.
        LimitFileSize(4096);
        SafeFileWriter::WriteBytes(path, std::string(1 << 20, 'y'));
        return 0;
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(SIGXFSZ, WTERMSIG(status));
    EXPECT_EQ(old, apptest::ReadFile(path));
}
