#include "AppTestSupport.h"

#include "app/SafeFileWriter.h"

#include <csignal>
#include <functional>
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <tinyxml.h>
#include <unistd.h>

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

// A player keeps the file elsewhere (a synced folder) and links to it: the
// write replaces the linked file in its own folder and the link stays. A
// link to nothing yet creates the file there. A chain that never ends, or
// ends in a folder or a FIFO, is refused: those are never replaced.
TEST(SafeFileWriter, WritesThroughLinksToRegularFilesOnly) {
    const struct {
        const char* what;
        // Made in the folder: "name>target" is a link, "name/" a folder,
        // "name|" a FIFO, "name=text" a file.
        std::vector<std::string> made;
        bool written;
        const char* target;  // the file that gets the bytes, in the folder
        SafeFileWriter::Failure why;
    } cases[] = {
        {"absolute link", {"synced/", "synced/users.xml=old", "users.xml>@synced/users.xml"}, true, "synced/users.xml",
         SafeFileWriter::Failure::kNone},
        {"relative link", {"synced/", "synced/users.xml=old", "users.xml>synced/users.xml"}, true, "synced/users.xml",
         SafeFileWriter::Failure::kNone},
        {"relative link of a link",
         {"a/", "b/", "b/store.xml=old", "a/hop.xml>../b/store.xml", "users.xml>a/hop.xml"},
         true,
         "b/store.xml",
         SafeFileWriter::Failure::kNone},
        {"link to nothing yet", {"synced/", "users.xml>synced/users.xml"}, true, "synced/users.xml",
         SafeFileWriter::Failure::kNone},
        {"link into a missing folder", {"users.xml>gone/users.xml"}, false, nullptr,
         SafeFileWriter::Failure::kLinkFolderMissing},
        {"link to itself", {"users.xml>users.xml"}, false, nullptr, SafeFileWriter::Failure::kLinkLoop},
        {"two links to each other", {"a.xml>users.xml", "users.xml>a.xml"}, false, nullptr,
         SafeFileWriter::Failure::kLinkLoop},
        {"link to a folder", {"synced/", "users.xml>synced"}, false, nullptr, SafeFileWriter::Failure::kOther},
        {"link to a FIFO", {"pipe|", "users.xml>pipe"}, false, nullptr, SafeFileWriter::Failure::kOther},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        apptest::TempDir dir;
        for (const std::string& m : c.made) {
            if (m.back() == '/') {
                ASSERT_EQ(::mkdir(dir.File(m).c_str(), 0755), 0);
            } else if (m.back() == '|') {
                ASSERT_EQ(::mkfifo(dir.File(m.substr(0, m.size() - 1)).c_str(), 0644), 0);
            } else if (m.find('>') != std::string::npos) {
                std::string to = m.substr(m.find('>') + 1);
                if (to[0] == '@') to = dir.File(to.substr(1));
                ASSERT_EQ(::symlink(to.c_str(), dir.File(m.substr(0, m.find('>'))).c_str()), 0);
            } else {
                apptest::WriteFile(dir.File(m.substr(0, m.find('='))), m.substr(m.find('=') + 1));
            }
        }
        char before[4096] = {};
        ASSERT_GT(::readlink(dir.File("users.xml").c_str(), before, sizeof(before) - 1), 0);

        SafeFileWriter::Failure why = SafeFileWriter::Failure::kOther;
        EXPECT_EQ(SafeFileWriter::WriteBytes(dir.File("users.xml"), "new", &why), c.written);
        EXPECT_EQ(why, c.why);
        char after[4096] = {};
        ASSERT_GT(::readlink(dir.File("users.xml").c_str(), after, sizeof(after) - 1), 0) << "still a link";
        EXPECT_STREQ(before, after);
        if (c.written) {
            const std::string target = dir.File(c.target);
            const size_t slash = target.rfind('/');
            EXPECT_EQ(apptest::ReadFile(target), "new");
            EXPECT_TRUE(Others(target.substr(0, slash + 1), target.substr(slash + 1)).empty())
                << "no temporary left beside the target";
        } else {
            EXPECT_FALSE(SafeFileWriter::LastFailure().empty());
        }
    }
}

// A write says why it failed in the classes the player is told: a full disk
// (here the process's file size limit), no permission (the child gives up
// root first, which passes any permission), a folder that is not there.
TEST(SafeFileWriter, TellsItsCallerWhyAWriteFailed) {
    const struct {
        const char* what;
        std::function<bool(const std::string& folder, SafeFileWriter::Failure* why)> write;
        SafeFileWriter::Failure expected;
    } cases[] = {
        {"the disk is full",
         [](const std::string& folder, SafeFileWriter::Failure* why) {
             std::signal(SIGXFSZ, SIG_IGN);
             LimitFileSize(16);
             return SafeFileWriter::WriteBytes(folder + "1.xml", std::string(100000, 'x'), why);
         },
         SafeFileWriter::Failure::kNoRoom},
        {"the folder may not be written",
         [](const std::string& folder, SafeFileWriter::Failure* why) {
             if (::chmod(folder.c_str(), 0555) != 0) return true;
             if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return true;
             return SafeFileWriter::WriteBytes(folder + "1.xml", "x", why);
         },
         SafeFileWriter::Failure::kNotAllowed},
        {"the folder is not there",
         [](const std::string& folder, SafeFileWriter::Failure* why) {
             return SafeFileWriter::WriteBytes(folder + "gone/1.xml", "x", why);
         },
         SafeFileWriter::Failure::kOther},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        apptest::TempDir dir;
        apptest::WriteFile(dir.File("1.xml"), "old");
        // The child answers with the class it was told, 100 after a success.
        const int status = apptest::RunInChild([&] {
            SafeFileWriter::Failure why = SafeFileWriter::Failure::kNone;
            return c.write(dir.Path(), &why) ? 100 : static_cast<int>(why);
        });
        ::chmod(dir.Path().c_str(), 0755);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(c.expected));
        EXPECT_EQ(apptest::ReadFile(dir.File("1.xml")), "old");
    }
}

// A replaced file keeps its mode (a private one stays private), through a
// link into another folder too; a new file gets what the umask leaves.
TEST(SafeFileWriter, AReplacedFileKeepsItsModeAndANewOneTakesTheUmask) {
    auto modeOf = [](const std::string& path) {
        struct stat st;
        return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
    };
    apptest::TempDir dir;
    apptest::WriteFile(dir.File("users.xml"), "old");
    ASSERT_EQ(::chmod(dir.File("users.xml").c_str(), 0600), 0);
    ASSERT_TRUE(SafeFileWriter::WriteBytes(dir.File("users.xml"), "new"));
    EXPECT_EQ(modeOf(dir.File("users.xml")), 0600);

    ASSERT_EQ(::mkdir(dir.File("synced").c_str(), 0755), 0);
    apptest::WriteFile(dir.File("synced/1.xml"), "old");
    ASSERT_EQ(::chmod(dir.File("synced/1.xml").c_str(), 0640), 0);
    ASSERT_EQ(::symlink(dir.File("synced/1.xml").c_str(), dir.File("1.xml").c_str()), 0);
    ASSERT_TRUE(SafeFileWriter::WriteBytes(dir.File("1.xml"), "new"));
    EXPECT_EQ(apptest::ReadFile(dir.File("synced/1.xml")), "new");
    EXPECT_EQ(modeOf(dir.File("synced/1.xml")), 0640);

    const mode_t saved = ::umask(027);
    const bool written = SafeFileWriter::WriteBytes(dir.File("2.xml"), "new");
    ::umask(saved);
    ASSERT_TRUE(written);
    EXPECT_EQ(modeOf(dir.File("2.xml")), 0640);
}
