#include "framework/engine/StorageFolder.h"

#include "framework/engine/CHtmlLog.h"
#include "platform/os/SpecialFolders.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using namespace OrbinFramework;

namespace {

namespace fs = std::filesystem;

// Points the data-folder variables at the scratch folder for one test.
class StorageFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("XDG_DATA_HOME", (m_folder.Path() + "data").c_str(), 1);
        setenv("XDG_STATE_HOME", (m_folder.Path() + "state").c_str(), 1);
        GetHtmlLog()->SetFileName(m_folder.File("Log.html"));
        GetHtmlLog()->WriteHeader();
    }
    void TearDown() override
    {
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_STATE_HOME");
        SpecialFolders::SetSharedFolderForTests("");
    }
    size_t Warnings() const
    {
        std::string html = m_folder.Read("Log.html");
        size_t n = 0;
        for (size_t at = html.find("Warning:"); at != std::string::npos; at = html.find("Warning:", at + 1))
            ++n;
        return n;
    }
    static bool ReadOnlyFoldersWork() { return geteuid() != 0; }

    ScratchFolder m_folder;
};

}  // namespace

TEST_F(StorageFolderTest, WriteTestLeavesNothingBehind)
{
    EXPECT_TRUE(IsFolderWritable(m_folder.Path()));
    EXPECT_FALSE(fs::exists(m_folder.File("writetest.dat")));
    // Windows-style separators are mapped.
    fs::create_directory(m_folder.File("sub"));
    std::string backslashed = m_folder.Path() + "sub\\";
    EXPECT_TRUE(IsFolderWritable(backslashed));
    EXPECT_FALSE(fs::exists(m_folder.File("sub/writetest.dat")));

    EXPECT_FALSE(IsFolderWritable(m_folder.Path() + "absent/"));
    if (ReadOnlyFoldersWork()) {
        fs::create_directory(m_folder.File("ro"));
        chmod(m_folder.File("ro").c_str(), 0555);
        EXPECT_FALSE(IsFolderWritable(m_folder.File("ro") + "/"));
    }
}

TEST_F(StorageFolderTest, SpecialFolderCreatesEveryLevel)
{
    std::string folder = GetSpecialFolder(FOLDER_USER_DATA, "Zeltworks\\Tarvelo\\");
    EXPECT_EQ(m_folder.Path() + "data/Zeltworks/Tarvelo/", folder);
    EXPECT_TRUE(fs::is_directory(folder));
    // Existing levels are fine; a missing trailing separator is added.
    EXPECT_EQ(folder, GetSpecialFolder(FOLDER_USER_DATA, "Zeltworks/Tarvelo"));
    EXPECT_EQ(m_folder.Path() + "state/One/Two/", GetSpecialFolder(FOLDER_LOCAL_DATA, "One\\Two"));
    EXPECT_TRUE(fs::is_directory(m_folder.File("state/One/Two")));

    EXPECT_EQ(m_folder.Path() + "made/a/b/", CreateFolderPath(m_folder.Path() + "made\\a\\b"));
    EXPECT_TRUE(fs::is_directory(m_folder.File("made/a/b")));
}

TEST_F(StorageFolderTest, UnknownHomeGivesAnEmptyPath)
{
    std::string home = getenv("HOME") ? getenv("HOME") : "";
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    EXPECT_EQ("", GetSpecialFolder(FOLDER_USER_DATA, "Zeltworks\\Tarvelo\\"));
    setenv("HOME", home.c_str(), 1);
    EXPECT_EQ("", GetSpecialFolder(12345, "x"));
}

TEST_F(StorageFolderTest, ChooserTakesTheFirstWritableFolder)
{
    EXPECT_EQ(m_folder.Path() + "data/Game/", ChooseStorageFolder("Game\\", "./"));
    EXPECT_EQ(0u, Warnings());

    // None writable (a folder name no file system takes): one warning and
    // the fallback unchanged.
    std::string impossible(300, 'x');
    EXPECT_EQ("fallback\\", ChooseStorageFolder(impossible, "fallback\\"));
    EXPECT_EQ(1u, Warnings());
    EXPECT_NE(std::string::npos,
              m_folder.Read("Log.html").find("Unable to find suitable folder to save data."));

    // User data folder blocked by a regular file in its place (no one, root
    // included, makes a folder there) and so is the shared one: the local
    // one is taken.
    fs::create_directories(m_folder.File("shared"));
    m_folder.Write("data/Locked", "a file");
    m_folder.Write("shared/Locked", "a file");
    SpecialFolders::SetSharedFolderForTests(m_folder.Path() + "shared");
    EXPECT_EQ(m_folder.Path() + "state/Locked/", ChooseStorageFolder("Locked\\", "./"));
    // A shared folder that can be written to comes before the local one.
    m_folder.Write("data/Open", "a file");
    EXPECT_EQ(m_folder.Path() + "shared/Open/", ChooseStorageFolder("Open\\", "./"));
    // A system without the shared folder: it is passed over, never taken
    // for the current folder.
    SpecialFolders::SetSharedFolderForTests(m_folder.Path() + "absent");
    EXPECT_EQ(m_folder.Path() + "state/Locked/", ChooseStorageFolder("Locked\\", "./"));
    EXPECT_EQ(m_folder.Read("data/Locked"), "a file");
}

// The settings copy: made from the shipped file only, completed with the
// keys it lacks (section and key compared without case), the player's
// values and lines kept.
TEST_F(StorageFolderTest, SettingsCopyIsCompletedFromTheShippedFile)
{
    const std::string shipped = "[SYSTEM]\nWindowed=1\nName=\"a b\"\n\n[EXTRA]\nKey=5\n";
    // Numbers no reader takes as they stand (a damaged or hand-edited file
    // beside the program) are copied as the settings' rule reads them.
    const std::string damaged =
        "; shipped\n[SYSTEM]\nMusicVolume=-inf\nSoundVolume=1e30\nSysCursor=99999999999\nWindowed=1\n";
    struct Case {
        const char* what;
        const char* copy;  // null: none yet
        const char* expected;
        const std::string* from = nullptr;  // null: `shipped`
    };
    const Case cases[] = {
        {"damaged numbers, no copy yet", nullptr,
         "; shipped\n[SYSTEM]\nMusicVolume=0.8\nSoundVolume=1\nSysCursor=1\nWindowed=1\n", &damaged},
        {"damaged numbers the copy lacks", "[SYSTEM]\nWindowed=0\n",
         "[SYSTEM]\nWindowed=0\nMusicVolume=0.8\nSoundVolume=1\nSysCursor=1\n", &damaged},
        {"the player's own numbers stay for the readers' rule", "[SYSTEM]\nMusicVolume=-inf\n",
         "[SYSTEM]\nMusicVolume=-inf\nSoundVolume=1\nSysCursor=1\nWindowed=1\n", &damaged},
        {"no copy yet", nullptr, "[SYSTEM]\nWindowed=1\nName=\"a b\"\n\n[EXTRA]\nKey=5\n"},
        {"lacks a key and a section", "; mine\n[system]\nwindowed=0\n",
         "; mine\n[system]\nwindowed=0\nName=\"a b\"\n\n[EXTRA]\nKey=5\n"},
        {"key in another section is missing", "[EXTRA]\nWindowed=0\nKey=7\n",
         "[EXTRA]\nWindowed=0\nKey=7\n\n[SYSTEM]\nWindowed=1\nName=\"a b\"\n"},
        {"complete copy untouched", "[SYSTEM]\nName=me\nWindowed=0\n[EXTRA]\nKey=\n",
         "[SYSTEM]\nName=me\nWindowed=0\n[EXTRA]\nKey=\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_folder.Write("app.ini", c.from ? *c.from : shipped);
        fs::remove(m_folder.File("copy.ini"));
        if (c.copy)
            m_folder.Write("copy.ini", c.copy);
        EXPECT_TRUE(UpdateSettingsCopy(m_folder.File("app.ini"), m_folder.File("copy.ini")));
        EXPECT_EQ(m_folder.Read("copy.ini"), c.expected);
    }

    // Without the shipped file no copy is made from nothing.
    fs::remove(m_folder.File("app.ini"));
    fs::remove(m_folder.File("copy.ini"));
    EXPECT_FALSE(UpdateSettingsCopy(m_folder.File("app.ini"), m_folder.File("copy.ini")));
    EXPECT_FALSE(fs::exists(m_folder.File("copy.ini")));
}

// Whatever stands at "writetest.dat" (a FIFO, a folder, a link to nothing or
// to a file elsewhere), the test makes its own new file: it never waits,
// never takes the folder for unwritable, never writes the file elsewhere,
// and leaves the thing as it was.
TEST_F(StorageFolderTest, WriteTestMakesItsOwnNewFileWhateverHoldsItsName)
{
    m_folder.Write("elsewhere.txt", "the player's");
    const struct {
        const char* what;
        bool (*make)(const std::string& path, const std::string& elsewhere);
    } cases[] = {
        {"a FIFO", [](const std::string& p, const std::string&) { return ::mkfifo(p.c_str(), 0644) == 0; }},
        {"a folder", [](const std::string& p, const std::string&) { return ::mkdir(p.c_str(), 0755) == 0; }},
        {"a link to nothing", [](const std::string& p, const std::string& e) {
             return ::symlink((e + ".missing").c_str(), p.c_str()) == 0;
         }},
        {"a link to a file", [](const std::string& p, const std::string& e) {
             return ::symlink(e.c_str(), p.c_str()) == 0;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(m_folder.File("store"));
        fs::create_directory(m_folder.File("store"));
        const std::string name = m_folder.File("store/writetest.dat");
        ASSERT_TRUE(c.make(name, m_folder.File("elsewhere.txt")));
        EXPECT_TRUE(IsFolderWritable(m_folder.File("store/")));
        EXPECT_EQ(m_folder.Read("elsewhere.txt"), "the player's");
        EXPECT_FALSE(fs::exists(m_folder.File("elsewhere.txt.missing")));
        size_t left = 0;
        for (const auto& e : fs::directory_iterator(m_folder.File("store")))
            left += e.path().filename() != "writetest.dat";
        EXPECT_EQ(left, 0u) << "the test's own file is gone";
        EXPECT_TRUE(fs::is_symlink(name) || fs::exists(name));
    }
}
