/*
 * Checks the two ways a file is set aside under a free ".bad" name: KeepFileAside moves it there,
 * KeepCopyAside leaves it in place and makes a copy. Each table case works in a temporary folder
 * of its own, so names taken in one case can't shift the numbering in the next. A case lays down
 * the earlier copies, then the file itself, clears the log, makes the call and compares the
 * returned path, the contents on disk and the whole log.
 */
#include "AppTestSupport.h"

#include "app/KeepFileAside.h"
#include "platform/hge/HgeTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

using namespace OrbinFramework;

namespace {

// Which name each damaged file gets, given the copies already there; the
// copies already there never change.
TEST(KeepFileAside, TakesTheFirstFreeNameAndNeverReplacesACopy) {
    // `present` holds suffixes added to the full path, `expected` a bare name inside the folder.
    // The search starts at ".bad", then goes on with ".bad.1", ".bad.2": with ".bad" and ".bad.2"
    // taken, ".bad.1" is the first free one.
    const struct {
        const char* what;
        std::vector<const char*> present;
        const char* expected;
    } cases[] = {
        {"first damage", {}, "save.xml.bad"},
        {"second damage", {".bad"}, "save.xml.bad.1"},
        {"fourth damage", {".bad", ".bad.1", ".bad.2"}, "save.xml.bad.3"},
        {"a gap is filled", {".bad", ".bad.2"}, "save.xml.bad.1"},
        {"an old copy removed by the player", {".bad.1"}, "save.xml.bad"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        apptest::TempDir dir;
        const std::string path = dir.File("save.xml");
        // Each earlier copy contains its own suffix, so the check after the call notices one that
        // was overwritten or swapped with another.
        for (const char* suffix : c.present) apptest::WriteFile(path + suffix, suffix);
        apptest::WriteFile(path, "damaged");
        hge_test::ClearLog();

        EXPECT_EQ(dir.File(c.expected), KeepFileAside(path));
        EXPECT_FALSE(apptest::Exists(path));
        EXPECT_EQ("damaged", apptest::ReadFile(dir.File(c.expected)));
        for (const char* suffix : c.present) EXPECT_EQ(suffix, apptest::ReadFile(path + suffix));
        EXPECT_EQ(std::vector<std::string>{"-WARNING: Kept " + path + " aside as " + dir.File(c.expected)},
                  hge_test::LogLines());
    }
}

// On failure the result is an empty string, no ".bad" file is left behind, and the log line
// carries the system's reason.
TEST(KeepFileAside, AFileThatCannotBeMovedStaysAndTheFailureIsLogged) {
    apptest::TempDir dir;
    const std::string path = dir.File("missing.xml");
    hge_test::ClearLog();
    EXPECT_EQ("", KeepFileAside(path));
    EXPECT_FALSE(apptest::Exists(path + ".bad"));
    EXPECT_EQ(std::vector<std::string>{"ERORR: Can't keep " + path +
                                       " aside: No such file or directory; it stays where it is"},
              hge_test::LogLines());
}

// A copy keeps the file where it is and takes the same names; a later write
// that replaces the file (as every save does) leaves the copy as it was. A
// linked file is kept by its target's contents, and the link stays.
TEST(KeepFileAside, ACopyLeavesTheFileAndSurvivesItsReplacement) {
    const struct {
        const char* what;
        std::vector<const char*> present;
        bool linked;
        const char* expected;
    } cases[] = {
        {"first copy", {}, false, "save.xml.bad"},
        {"beside a damaged file kept earlier", {".bad"}, false, "save.xml.bad.1"},
        {"of a linked file", {}, true, "save.xml.bad"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        apptest::TempDir dir;
        const std::string path = dir.File("save.xml");
        for (const char* suffix : c.present) apptest::WriteFile(path + suffix, suffix);
        if (c.linked) {
            apptest::WriteFile(dir.File("synced.xml"), "as read");
            // The save path is now a link to synced.xml. A copy that only repeated the link would
            // read "written" after the replacement below.
            ASSERT_EQ(0, ::symlink(dir.File("synced.xml").c_str(), path.c_str()));
        } else {
            apptest::WriteFile(path, "as read");
        }
        hge_test::ClearLog();

        EXPECT_EQ(dir.File(c.expected), KeepCopyAside(path));
        EXPECT_EQ("as read", apptest::ReadFile(path));
        EXPECT_EQ("as read", apptest::ReadFile(dir.File(c.expected)));
        for (const char* suffix : c.present) EXPECT_EQ(suffix, apptest::ReadFile(path + suffix));
        EXPECT_EQ(std::vector<std::string>{"-WARNING: Kept a copy of " + path + " as " + dir.File(c.expected)},
                  hge_test::LogLines());
        // A save writes a new file and renames it over the old name.
        const std::string target = c.linked ? dir.File("synced.xml") : path;
        // For a linked file the rename goes over the link's target, so `path` is still a link and
        // reads the new contents through it.
        apptest::WriteFile(target + ".new", "written");
        ASSERT_EQ(0, std::rename((target + ".new").c_str(), target.c_str()));
        EXPECT_EQ("written", apptest::ReadFile(path));
        EXPECT_EQ("as read", apptest::ReadFile(dir.File(c.expected)));
    }
    apptest::TempDir dir;
    hge_test::ClearLog();
    EXPECT_EQ("", KeepCopyAside(dir.File("missing.xml")));
    EXPECT_EQ(std::vector<std::string>{"ERORR: Can't keep a copy of " + dir.File("missing.xml") +
                                       ": No such file or directory"},
              hge_test::LogLines());
}

}  // namespace
