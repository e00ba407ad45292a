/*
 * Checks how paths written with backslashes and in another case become the names of real files on
 * a case-sensitive file system. SetUp fills a fresh TempFolder with mixed-case names, and each
 * test sets the data root, resolves paths and compares the results with the names on disk. The
 * data root is static and outlives a test, so TearDown clears it.
 */
#include "platform/os/PathResolver.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

class PathResolverTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Write("Data/Font/Doriv_0.fnt", "font");
        dir.Write("Data/Map/island_1.xml", "map");
        dir.Write("data2/x.txt", "exact");
    }
    void TearDown() override { PathResolver::SetDataRoot(""); }
    TempFolder dir;
};

TEST_F(PathResolverTest, MapsSeparatorsRootAndCase) {
    PathResolver::SetDataRoot(dir.Path());
    const std::string root = dir.Path() + "/";
    struct Case {
        const char* in;
        std::string read;   // Resolve
        // Existing folders give their real case to a path for writing, while the last name stays
        // as given: data\map\New.xml becomes Data/Map/New.xml. This needs the whole folder path to
        // match, so data\Missing\A.txt keeps its lower-case data although Data exists.
        std::string write;  // ResolveForWrite
    } cases[] = {
        {"data\\font\\DORIV_0.FNT", root + "Data/Font/Doriv_0.fnt", root + "Data/Font/DORIV_0.FNT"},
        {"Data/Map/island_1.xml", root + "Data/Map/island_1.xml", root + "Data/Map/island_1.xml"},
        {"DATA\\MAP\\Island_1.XML", root + "Data/Map/island_1.xml", root + "Data/Map/Island_1.XML"},
        {"data2\\x.txt", root + "data2/x.txt", root + "data2/x.txt"},
        // Nothing matches: the mapped path, case as given.
        {"data\\Missing\\A.txt", root + "data/Missing/A.txt", root + "data/Missing/A.txt"},
        {"data\\map\\New.xml", root + "data/map/New.xml", root + "Data/Map/New.xml"},
        // Absolute paths ignore the data root.
        {"/nonexistent\\q.txt", "/nonexistent/q.txt", "/nonexistent/q.txt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PathResolver::Resolve(c.in), c.read) << c.in;
        EXPECT_EQ(PathResolver::ResolveForWrite(c.in), c.write) << c.in;
    }
    EXPECT_EQ(PathResolver::MapSeparators("a\\b/c\\"), "a/b/c/");
}

TEST_F(PathResolverTest, FindsFilesCreatedAfterTheFolderWasListed) {
    PathResolver::SetDataRoot(dir.Path());
    EXPECT_EQ(PathResolver::Resolve("DATA\\MAP\\island_1.xml"), dir.File("Data/Map/island_1.xml"));
    // The first Resolve has already looked through Data/Map, so a listing kept from then would
    // lack this name.
    dir.Write("Data/Map/Later.xml", "later");
    EXPECT_EQ(PathResolver::Resolve("data\\map\\later.XML"), dir.File("Data/Map/Later.xml"));
    // Renamed to another case: the old listing must not be trusted.
    std::remove(dir.File("Data/Map/Later.xml").c_str());
    dir.Write("Data/Map/LATER.XML", "renamed");
    EXPECT_EQ(PathResolver::Resolve("data\\map\\later.xml"), dir.File("Data/Map/LATER.XML"));
}

TEST_F(PathResolverTest, OpenReadsWhateverTheCaseAndWritesWithTheGivenName) {
    PathResolver::SetDataRoot(dir.Path());
    FILE* f = PathResolver::Open("DATA\\FONT\\doriv_0.FNT", "rb");
    ASSERT_NE(f, nullptr);
    char buf[8] = {};
    EXPECT_EQ(std::fread(buf, 1, 4, f), 4u);
    std::fclose(f);
    EXPECT_STREQ(buf, "font");

    f = PathResolver::Open("data\\font\\Users.xml", "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_EQ(dir.Read("Data/Font/Users.xml"), "");
    // TempFolder::Read gives an empty string for a missing file too, so only this check shows that
    // Open created Users.xml in the existing Data/Font.
    EXPECT_TRUE(std::ifstream(dir.File("Data/Font/Users.xml")).good());
}

TEST_F(PathResolverTest, RelativePathsUseTheCurrentFolderWithoutRoot) {
    PathResolver::SetDataRoot("");
    EXPECT_EQ(PathResolver::Resolve("a\\b.txt"), "a/b.txt");
    EXPECT_EQ(PathResolver::DataRoot(), "");
    const std::string exe = PathResolver::ExeFolder();
    ASSERT_FALSE(exe.empty());
    EXPECT_EQ(exe.back(), '/');
}

}  // namespace
