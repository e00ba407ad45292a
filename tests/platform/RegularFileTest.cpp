// Every way of reading a player's file through RegularFile, against every
// thing the file may have been replaced by: nothing blocks, nothing reads
// more than its limit, and the refusal names the kind.
#include "TempFolder.h"

#include "platform/os/RegularFile.h"
#include "support/HostileFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

const size_t kLimit = 1024 * 1024;

TEST(RegularFile, ThingsThatAreNoFileOrHugeAreRefusedWithoutWaiting) {
    for (const HostileFile& kind : HostileFiles()) {
        SCOPED_TRACE(kind.what);
        TempFolder dir;
        const std::string path = dir.File("users.xml");
        ASSERT_TRUE(kind.make(path));
        const bool huge = std::string(kind.said).find("bytes long") != std::string::npos;

        std::string bytes = "left over", why;
        EXPECT_EQ(RegularFile::ReadAll(path, kLimit, &bytes, &why),
                  huge ? RegularFile::TooLarge : RegularFile::NotRegular);
        EXPECT_TRUE(bytes.empty());
        EXPECT_NE(why.find(kind.said), std::string::npos) << why;
        EXPECT_EQ(RegularFile::Check(path, kLimit, &why), huge ? RegularFile::TooLarge : RegularFile::NotRegular);
        EXPECT_NE(why.find(kind.said), std::string::npos) << why;

        // A log is kept by its end: a huge one gives its last part only.
        const RegularFile::Status tail = RegularFile::ReadTail(path, kLimit, &bytes, &why);
        EXPECT_EQ(tail, huge ? RegularFile::Read : RegularFile::NotRegular);
        EXPECT_EQ(bytes.size(), huge ? kLimit : 0u);

        for (const char* mode : {"rb", "r+b", "wb", "a"}) {
            SCOPED_TRACE(mode);
            FILE* f = RegularFile::Open(path, mode);
            EXPECT_EQ(f != nullptr, huge) << "only the regular file opens";
            if (f) std::fclose(f);
        }
    }
}

TEST(RegularFile, RegularFilesReadWholeUpToTheLimit) {
    TempFolder dir;
    const struct {
        const char* what;
        std::string content;
        RegularFile::Status status;
        std::string tail;
    } cases[] = {
        {"empty", "", RegularFile::Read, ""},
        {"small", "<Main/>", RegularFile::Read, "<Main/>"},
        {"exactly the limit", std::string(16, 'a'), RegularFile::Read, std::string(16, 'a')},
        {"one byte over", std::string(16, 'a') + "b", RegularFile::TooLarge, std::string(15, 'a') + "b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.Write("f.xml", c.content);
        std::string bytes, why;
        EXPECT_EQ(RegularFile::ReadAll(dir.File("f.xml"), 16, &bytes, &why), c.status);
        EXPECT_EQ(bytes, c.status == RegularFile::Read ? c.content : "");
        EXPECT_EQ(why.empty(), c.status == RegularFile::Read) << why;
        EXPECT_EQ(RegularFile::ReadTail(dir.File("f.xml"), 16, &bytes, &why), RegularFile::Read);
        EXPECT_EQ(bytes, c.tail);
    }
}

// A file that says it is empty but gives bytes (as /proc files do) is cut
// at the limit all the same.
TEST(RegularFile, AFileLongerThanItsSizeIsStillCut) {
    std::string bytes, why;
    EXPECT_EQ(RegularFile::ReadAll("/proc/self/maps", 16, &bytes, &why), RegularFile::TooLarge);
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(RegularFile::ReadTail("/proc/self/maps", 16, &bytes, &why), RegularFile::Read);
    EXPECT_EQ(bytes.size(), 16u);
}

TEST(RegularFile, MissingFilesAndLinksToNothingAreMissingAndWritesCreateThem) {
    TempFolder dir;
    ASSERT_EQ(::symlink("elsewhere.xml", dir.File("link.xml").c_str()), 0);
    for (const char* name : {"none.xml", "link.xml"}) {
        SCOPED_TRACE(name);
        std::string bytes, why;
        EXPECT_EQ(RegularFile::ReadAll(dir.File(name), kLimit, &bytes, &why), RegularFile::Missing);
        EXPECT_EQ(why, "does not exist");
        EXPECT_EQ(RegularFile::Open(dir.File(name), "rb"), nullptr);
    }
    // "w" empties a regular file, "a" adds to it.
    dir.Write("log.txt", "old");
    FILE* f = RegularFile::Open(dir.File("log.txt"), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("new", f);
    std::fclose(f);
    f = RegularFile::Open(dir.File("log.txt"), "a");
    ASSERT_NE(f, nullptr);
    std::fputs("+", f);
    std::fclose(f);
    EXPECT_EQ(dir.Read("log.txt"), "new+");
    f = RegularFile::Open(dir.File("made.txt"), "a");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_EQ(dir.Read("made.txt"), "");
}

}  // namespace
