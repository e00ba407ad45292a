#include "AppTestSupport.h"

#include "app/KeepFileAside.h"
#include "platform/hge/HgeTest.h"

#include <gtest/gtest.h>

using namespace OrbinFramework;

namespace {

// Which name each damaged file gets, given the copies already there; the
// copies already there never change.
TEST(KeepFileAside, TakesTheFirstFreeNameAndNeverReplacesACopy) {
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

}  // namespace
