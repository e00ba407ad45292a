/*
 * Tests the operating system helpers against real temporary folders, changed environment variables
 * and recorded message boxes. File tests each build their own folder and check results on disk as
 * well as return values. Environment changes go through EnvGuard, which undoes them when it leaves
 * scope. Recorded boxes and the headless desktop size live in the process beyond a single test, so
 * the tests that touch them put them back at the end.
 */
#include "platform/os/DesktopSize.h"
#include "platform/os/FileSystem.h"
#include "platform/os/MessageBox.h"
#include "platform/os/SpecialFolders.h"
#include "platform/os/StdRandom.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sets environment variables for one test and puts the old values back.
class EnvGuard {
public:
    // A null value unsets the variable, which is not the same as setting it to an empty text.
    void Set(const char* name, const char* value) {
        // Only the first Set of a name saves the old value. A test may set TARVELO_VIDEO to "null"
        // and later unset it; saving again would put back "null" instead of what was there before
        // the test.
        if (!m_saved.count(name)) {
            const char* old = std::getenv(name);
            // Copied into a string at once, because the pointer from getenv may go stale with the
            // setenv below. nullopt marks a variable that was not set.
            m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    // Also runs when a failed ASSERT leaves the test early, so later tests still find the old
    // environment.
    ~EnvGuard() {
        for (auto& [name, value] : m_saved) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> m_saved;
};

bool IsFolder(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

TEST(SpecialFoldersTest, FoldersComeFromXdgOrHomeAndAreCreated) {
    TempFolder temp;
    const std::string home = temp.File("home");
    // Neither "xdg" nor "home" exists yet, so Get has to create several levels, not just the last
    // one.
    const std::string data = temp.File("xdg/data");
    const std::string state = temp.File("xdg/state");
    // A path below a plain file: no folder can be made there, not even by root.
    const std::string underFile = temp.Write("plainfile", "x") + "/sub";
    // A null home, xdgData or xdgState means that the variable is unset for the row. An empty
    // expect means that Get finds no usable folder.
    struct Case {
        const char* what;
        const char* home;
        const char* xdgData;
        const char* xdgState;
        int id;
        std::string expect;
    } const cases[] = {
        {"XDG data wins", home.c_str(), data.c_str(), nullptr, SpecialFolders::AppData, data},
        {"create flag ignored", home.c_str(), data.c_str(), nullptr, SpecialFolders::AppData | SpecialFolders::kCreateFlag, data},
        {"HOME fallback", home.c_str(), nullptr, nullptr, SpecialFolders::AppData, home + "/.local/share"},
        {"relative XDG ignored", home.c_str(), "rel/data", nullptr, SpecialFolders::AppData, home + "/.local/share"},
        {"state folder", home.c_str(), nullptr, state.c_str(), SpecialFolders::LocalAppData, state},
        {"state from HOME", home.c_str(), nullptr, nullptr, SpecialFolders::LocalAppData, home + "/.local/state"},
        {"shared folder", nullptr, nullptr, nullptr, SpecialFolders::CommonAppData, "/var/lib"},
        {"nothing set", nullptr, nullptr, nullptr, SpecialFolders::AppData, ""},
        {"unknown id", home.c_str(), data.c_str(), nullptr, 5, ""},
        {"cannot be made", home.c_str(), underFile.c_str(), nullptr, SpecialFolders::AppData, ""},
    };
    for (const Case& c : cases) {
        // Made anew for each row, so the environment is restored before the next row starts.
        EnvGuard env;
        env.Set("HOME", c.home);
        env.Set("XDG_DATA_HOME", c.xdgData);
        env.Set("XDG_STATE_HOME", c.xdgState);
        EXPECT_EQ(SpecialFolders::Get(c.id), c.expect) << c.what;
        // An empty result names no folder, so only the other rows are looked up on disk.
        if (!c.expect.empty()) {
            EXPECT_TRUE(IsFolder(c.expect)) << c.what;
        }
    }
}

TEST(FileSystemTest, ExistsCreateFindRenameDelete) {
    TempFolder temp;
    temp.Write("app.ini", "[SYSTEM]\n");
    ASSERT_EQ(::mkdir(temp.File("folder").c_str(), 0755), 0);

    // The last row holds that an empty path is neither a file nor a folder.
    struct { std::string path; bool file, folder; } const exists[] = {
        {temp.File("app.ini"), true, false},
        {temp.Path() + "\\app.ini", true, false},  // Windows separators
        {temp.File("folder"), false, true},
        {temp.File("missing"), false, false},
        {"", false, false},
    };
    for (const auto& c : exists) {
        EXPECT_EQ(FileSystem::FileExists(c.path), c.file) << c.path;
        EXPECT_EQ(FileSystem::FolderExists(c.path), c.folder) << c.path;
    }

    EXPECT_TRUE(FileSystem::CreateFolder(temp.File("new")));
    EXPECT_TRUE(FileSystem::CreateFolder(temp.File("new"))) << "an existing folder is fine";
    EXPECT_FALSE(FileSystem::CreateFolder(temp.File("app.ini"))) << "a file is not a folder";
    // "a" does not exist yet, so "a/b" would need two levels. The next call makes all three.
    EXPECT_FALSE(FileSystem::CreateFolder(temp.File("a/b"))) << "one level only";
    EXPECT_TRUE(FileSystem::CreateFolders(temp.File("a/b/c")));
    EXPECT_TRUE(IsFolder(temp.File("a/b/c")));

    // The names cover the pattern rules: '?' stands for one character, letter case does not count
    // (".ZIP" matches ".zip"), and "memory.dmp.txt" matches neither pattern.
    for (const char* name : {"memory.dmp0.zip", "memory.dmp1.ZIP", "memory.dmp.txt", "other.zip"})
        temp.Write(name, "z");
    // A folder whose name fits "*.zip": it must not be listed, since FindFiles returns files only.
    ASSERT_EQ(::mkdir(temp.File("dir.zip").c_str(), 0755), 0);
    // The vectors are compared in order, so the names must come sorted and not as the folder
    // happens to list them.
    EXPECT_EQ(FileSystem::FindFiles(temp.Path(), "memory.dmp?.zip"),
              (std::vector<std::string>{"memory.dmp0.zip", "memory.dmp1.ZIP"}));
    EXPECT_EQ(FileSystem::FindFiles(temp.Path(), "*.zip"),
              (std::vector<std::string>{"memory.dmp0.zip", "memory.dmp1.ZIP", "other.zip"}));
    EXPECT_TRUE(FileSystem::FindFiles(temp.File("missing"), "*").empty());

    // memory.dmp1.ZIP is still there. Unlike the copy, a rename is not stopped by a name that
    // differs only in case.
    EXPECT_TRUE(FileSystem::RenameFile(temp.File("memory.dmp0.zip"), temp.File("memory.dmp1.zip")));
    EXPECT_FALSE(FileSystem::FileExists(temp.File("memory.dmp0.zip")));
    EXPECT_TRUE(FileSystem::DeleteFile(temp.File("other.zip")));
    // The file is already gone: deleting it again reports failure, and so does renaming it.
    EXPECT_FALSE(FileSystem::DeleteFile(temp.File("other.zip")));
    EXPECT_FALSE(FileSystem::RenameFile(temp.File("other.zip"), temp.File("x.zip")));
}

TEST(FileSystemTest, CopyNeverOverwrites) {
    TempFolder temp;
    const std::string source = temp.Write("app.ini", "[SYSTEM]\nWindowed=1\n");
    ASSERT_EQ(::mkdir(temp.File("store").c_str(), 0755), 0);

    EXPECT_TRUE(FileSystem::CopyFileNoOverwrite(source, temp.File("store/app.ini")));
    EXPECT_EQ(ReadFile(temp.File("store/app.ini")), "[SYSTEM]\nWindowed=1\n");

    // Text unlike the source's, so an overwrite would show in the content even if the return value
    // were right.
    temp.Write("store/app.ini", "player's own settings");
    EXPECT_FALSE(FileSystem::CopyFileNoOverwrite(source, temp.File("store/app.ini")));
    EXPECT_EQ(ReadFile(temp.File("store/app.ini")), "player's own settings");

    temp.Write("store/USERS.XML", "kept");
    EXPECT_FALSE(FileSystem::CopyFileNoOverwrite(source, temp.File("store/users.xml")))
        << "a name differing only in case is the same file";
    // The search ignores case, so a second file "users.xml" would be listed beside USERS.XML. One
    // result shows that the refused copy left no twin.
    EXPECT_EQ(FileSystem::FindFiles(temp.File("store"), "users.xml"), std::vector<std::string>{"USERS.XML"});
    EXPECT_EQ(ReadFile(temp.File("store/USERS.XML")), "kept");

    // A copy that fails on its source, missing or a folder, must not leave an empty target behind.
    EXPECT_FALSE(FileSystem::CopyFileNoOverwrite(temp.File("missing.ini"), temp.File("store/m.ini")));
    EXPECT_FALSE(FileSystem::FileExists(temp.File("store/m.ini")));
    EXPECT_FALSE(FileSystem::CopyFileNoOverwrite(temp.File("store"), temp.File("dir-copy")));
    EXPECT_FALSE(FileSystem::FileExists(temp.File("dir-copy")));
}

TEST(FileSystemTest, WriteTestPrimitives) {
    TempFolder temp;
    const std::string path = temp.Path() + "\\writetest.dat";
    // Handles are 0 or more, and -1 means failure.
    int h = FileSystem::CreateAlways(path);
    ASSERT_GE(h, 0);
    EXPECT_EQ(FileSystem::FileSize(h), 0);
    EXPECT_EQ(FileSystem::WriteBytes(h, "12345", 5), 5);
    // The new size is seen through the open handle, before it is closed.
    EXPECT_EQ(FileSystem::FileSize(h), 5);
    FileSystem::CloseFile(h);
    EXPECT_TRUE(FileSystem::DeleteFile(path));
    EXPECT_FALSE(FileSystem::FileExists(path));

    EXPECT_EQ(FileSystem::CreateAlways(temp.File("missing/writetest.dat")), -1);
    // The -1 of a failed CreateAlways may be passed on: the calls answer with -1 as well.
    EXPECT_EQ(FileSystem::FileSize(-1), -1);
    EXPECT_EQ(FileSystem::WriteBytes(-1, "x", 1), -1);
    if (::geteuid() != 0) {  // root writes anywhere
        // Mode 0555 lets the owner read and enter the folder but not create files in it.
        ASSERT_EQ(::mkdir(temp.File("ro").c_str(), 0555), 0);
        EXPECT_EQ(FileSystem::CreateAlways(temp.File("ro/writetest.dat")), -1);
    }
}

TEST(MessageBoxTest, HeadlessBoxesAreRecordedNotShown) {
    EnvGuard env;
    env.Set("TARVELO_VIDEO", "null");
    // The list is shared by the whole process, so boxes recorded before this test would spoil the
    // counts.
    MessageBox::ClearRecorded();
    // Without a third argument the icon is Plain, as checked below.
    MessageBox::Show("Sound Card not detected. The game will continue without audio.", "Warning");
    MessageBox::Show("This resolution does not support windowed mode.", "Windowed mode", MessageBox::Warning);
    ASSERT_EQ(MessageBox::Recorded().size(), 2u);
    EXPECT_EQ(MessageBox::Recorded()[0].caption, "Warning");
    EXPECT_EQ(MessageBox::Recorded()[0].icon, MessageBox::Plain);
    EXPECT_EQ(MessageBox::Recorded()[1].text, "This resolution does not support windowed mode.");
    EXPECT_EQ(MessageBox::Recorded()[1].icon, MessageBox::Warning);

    // Recording on request also covers a run without the null backend.
    env.Set("TARVELO_VIDEO", nullptr);
    // With neither display variable set, no real window can open on a machine that has a desktop.
    env.Set("DISPLAY", nullptr);
    env.Set("WAYLAND_DISPLAY", nullptr);
    MessageBox::SetRecording(true);
    MessageBox::Show("Exception", "Exception write in file");
    MessageBox::SetRecording(false);
    // Not recorded, as both the null backend and recording are off: the count below stays at 3.
    MessageBox::Show("to stderr only", "No display");
    ASSERT_EQ(MessageBox::Recorded().size(), 3u);
    EXPECT_EQ(MessageBox::Recorded()[2].caption, "Exception write in file");
    MessageBox::ClearRecorded();
    EXPECT_TRUE(MessageBox::Recorded().empty());
}

TEST(DesktopSizeTest, HeadlessSizeIsConfigurable) {
    EnvGuard env;
    env.Set("TARVELO_VIDEO", "null");
    int w = 0, h = 0;
    DesktopSize::Get(&w, &h);
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1080);
    // Kept by the process after the test, so the last line puts the default size back.
    DesktopSize::SetHeadlessSize(800, 600);
    DesktopSize::Get(&w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    DesktopSize::SetHeadlessSize(1920, 1080);
}

TEST(StdRandomTest, FifteenBitSequenceOfTheClassicGenerator) {
    // The values fit the step seed * 214013 + 2531011 with bits 16 to 30 returned: seed 1 gives
    // 2745024, and 2745024 / 65536 is 41 in whole numbers. Seed 0 gives 2531011, and so 38.
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int round = 0; round < 2; ++round) {  // reseeding starts the sequence again
        StdSrand(1);
        for (int value : expected) EXPECT_EQ(StdRand(), value);
    }
    StdSrand(0);
    EXPECT_EQ(StdRand(), 38);

    StdSrand(12345);
    // Each starts at the opposite end of the range, so the first draw already moves them.
    int lo = kStdRandMax, hi = 0;
    for (int i = 0; i < 100000; ++i) {
        int r = StdRand();
        // ASSERT stops at the first value out of range instead of printing up to 100000 failures.
        ASSERT_GE(r, 0);
        ASSERT_LE(r, kStdRandMax);
        lo = std::min(lo, r);
        hi = std::max(hi, r);
    }
    // Among 100000 draws some should fall within ten of each end. The fixed seed makes the outcome
    // the same on every run.
    EXPECT_LT(lo, 10);
    EXPECT_GT(hi, kStdRandMax - 10);
}

// SDL's X11 box does not wrap: a long text is broken at spaces into lines of
// at most 64 characters, short texts and given line breaks stay as they are.
TEST(MessageBoxTest, LongTextsAreBrokenIntoLinesThatFitTheBox) {
    const std::string running =
        "Tarvelo is already running. Only one copy of the game can use your players and saved islands at a "
        "time: switch to the open game window (look in the taskbar or on your other desktops), or close it and "
        "start the game again.";
    const std::string wrapped = MessageBox::Wrapped(running);
    // Turning the breaks back into spaces must give the input again, so no character is lost,
    // added or split off.
    std::string joined = wrapped;
    for (char& c : joined)
        if (c == '\n') c = ' ';
    EXPECT_EQ(joined, running) << "only spaces become line breaks";
    size_t start = 0, lines = 0;
    // Walks over the lines: end is the next break, or npos on the last line, which is still
    // measured and counted before the loop ends. Three breaks so give four lines.
    for (size_t end = 0; end != std::string::npos; start = end + 1, ++lines) {
        end = wrapped.find('\n', start);
        const size_t length = (end == std::string::npos ? wrapped.size() : end) - start;
        EXPECT_LE(length, 64u) << wrapped;
        // The last line holds what is left over and may be short, so only lines that end in a
        // break have a least length.
        if (end != std::string::npos) {
            EXPECT_GT(length, 40u) << "lines are filled, not broken early: " << wrapped;
        }
    }
    EXPECT_EQ(lines, 4u) << wrapped;
    EXPECT_EQ(MessageBox::Wrapped("Storage path error"), "Storage path error");
    EXPECT_EQ(MessageBox::Wrapped("first\nsecond"), "first\nsecond");
}

// A folder's path longer than a line once widened the box past the screen,
// its ends out of sight: it is broken after a '/' (a level stays whole), and
// a run without any break where the line is full.
TEST(MessageBoxTest, LongPathsAreBrokenIntoLinesThatFitTheBox) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> lines;
    };
    // 40 characters. "/home/ann/", one level and '/' make 51 and fit into 64; a second level would
    // not, so the break goes after that '/'. The next line, a level and
    // "/file/Zeltworks/Tarvelo/", is 40 + 24 = 64 and just fits.
    const std::string level = "a_folder_name_of_forty_letters_and_more_";
    const std::string run(150, 'x');
    // In the second row "In " and the path up to its first long level would fit with 50
    // characters, yet "In" stands alone: a break at a space goes before one after a '/'. The run
    // of 150 is cut into 64, 64 and 22.
    const Case cases[] = {
        {"a path of long levels after a text",
         "Tarvelo cannot write to this folder:\n/home/ann/" + level + "/" + level + "/file/Zeltworks/Tarvelo/",
         {"Tarvelo cannot write to this folder:", "/home/ann/" + level + "/", level + "/file/Zeltworks/Tarvelo/"}},
        {"a path after words on its line", "In /data/" + level + "/" + level + "/ then",
         {"In", "/data/" + level + "/", level + "/ then"}},
        {"a run without any break", run, {run.substr(0, 64), run.substr(64, 64), run.substr(128)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string expected;
        for (const std::string& line : c.lines) expected += (expected.empty() ? "" : "\n") + line;
        EXPECT_EQ(MessageBox::Wrapped(c.text), expected);
    }
}

}  // namespace
