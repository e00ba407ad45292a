/*
 * Starts, steps and ends a complete engine on null graphics and sound, and judges it by its logs,
 * message boxes, recorded drawing and the files it leaves. In the scratch folder, "run" plays the
 * program's folder and "store" the player's storage folder. A test writes its input files, calls
 * Make, sets what Init reads, calls Init, and drives frames with hge_test::StepFrame. The HGE
 * state, the log lines and the start-up flag are shared by the process, so a test that starts
 * several engines destroys each one, resets HGE and chooses the null back end again before the
 * next.
 */
#include "framework/engine/CEngine.h"

#include "framework/engine/CAudioManager.h"
#include "framework/engine/CHtmlLog.h"
#include "framework/engine/CInstallationManifest.h"
#include "framework/engine/CMusicTrack.h"
#include "framework/engine/CStringManager.h"
#include "framework/entity/CEntity.h"
#include "framework/entity/CEntityManager.h"
#include "framework/hge/hgeStringTable.h"
#include "platform/audio/AudioTest.h"
#include "platform/hge/HgeTest.h"
#include "platform/os/MessageBox.h"
#include "platform/os/PathResolver.h"
#include "platform/os/StorageFiles.h"
#include "support/FixtureManifest.h"
#include "support/HostileFiles.h"
#include "support/ObeyFileModes.h"
#include "support/ScratchFolder.h"
#include "support/TinyWav.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace OrbinFramework;

namespace {

namespace fs = std::filesystem;

// Notes each application hook in the order it is called, with the time OnFrame received. OnExit
// gives whatever answer the test has set, and false, the default, refuses to close.
class TestEngine : public CEngine {
public:
    bool OnFrame(float dt) override
    {
        frameTimes.push_back(dt);
        calls.push_back("frame");
        return true;
    }
    bool OnRender() override
    {
        calls.push_back("render");
        return true;
    }
    bool OnExit() override
    {
        calls.push_back("exit");
        return exitAnswer;
    }

    std::vector<float> frameTimes;
    std::vector<std::string> calls;
    bool exitAnswer = false;
};

// An entity that writes "name:update" or "name:render" into the test's list, so the order across
// several entities can be compared. It keeps just a pointer to that list, which must therefore
// live until the last frame step; destroying a probe does not touch it.
class Probe : public CEntity {
public:
    Probe(const char* n, std::vector<std::string>* calls) : m_calls(calls) { name = n; }
    void Update(float dt) override
    {
        lastDt = dt;
        m_calls->push_back(name + ":update");
    }
    void Render() override { m_calls->push_back(name + ":render"); }

    float lastDt = 0.0f;

private:
    std::vector<std::string>* m_calls;
};

// The shell's lines when an engine goes, started or not.
const std::vector<std::string> kShutdownLines = {
    "----HINT: StringManager is destroyed.",
    "----HINT: EntityManager is destroyed (0).",
    "----HINT: AudioManager is destroyed (0).",
    "----HINT: HGE is destroyed.",
};

// Gives each test a program folder, a storage folder and null back ends, but no engine: the test
// makes its own, because the files and fields Init reads must be in place first.
class EngineShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hge_test::Reset();
        hge_test::ClearLog();
        hge_test::ClearDraws();
        hge_test::UseNullBackend();
        audio_test::UseNullDevice();
        MessageBox::SetRecording(true);
        MessageBox::ClearRecorded();
        // Both folders must exist before the change of folder below, since current_path throws for
        // a path that is missing.
        fs::create_directories(m_folder.File("run/data/Text"));
        fs::create_directories(m_folder.File("store"));
        m_oldCwd = fs::current_path().string();
        fs::current_path(m_folder.File("run"));
        // Anything that asks for the user's data folder is led into the scratch folder and not
        // into the real home.
        setenv("XDG_DATA_HOME", m_folder.File("xdg").c_str(), 1);
        m_folder.Write("run/data/Text/English.txt", "[HGESTRINGTABLE]\nHELLO=\"Hello\"\n");
        g_startupFinished = true;
    }
    void TearDown() override
    {
        // The engine goes first, while its folders are still there, because it writes its last log
        // lines as it is destroyed. The old working folder comes back before the scratch folder is
        // removed.
        m_engine.reset();
        fs::current_path(m_oldCwd);
        audio_test::UseEnvironment();
        unsetenv("XDG_DATA_HOME");
        g_startupFinished = true;
    }

    // Writes the settings beside the program, not the player's copy. Init copies them to the
    // storage folder only when no copy is there, so a loop that changes the text has to remove
    // store/app.ini first.
    void Ini(const std::string& text) { m_folder.Write("run/app.ini", text); }
    std::string Store() const { return m_folder.File("store/"); }

    // Leaves Init to the caller, who may first set a pack, script or manifest name. The new engine
    // is constructed before the assignment destroys an old one, so call m_engine.reset() before
    // making another; otherwise two engines exist at once.
    TestEngine* Make()
    {
        m_engine = std::make_unique<TestEngine>();
        m_engine->storageFolder = Store();
        return m_engine.get();
    }

    // The shell's own lines of the engine log.
    static std::vector<std::string> ShellLines()
    {
        std::vector<std::string> lines;
        // Searching backwards from position 0 can match only at the start of a line, so this is a
        // prefix test. The letters "ERORR" are those the shell logs; lines that begin with
        // "ERROR:" are left out, and tests that want them read LogLines themselves.
        for (const std::string& l : hge_test::LogLines())
            if (l.rfind("----HINT", 0) == 0 || l.rfind("-WARNING", 0) == 0 || l.rfind("ERORR", 0) == 0)
                lines.push_back(l);
        return lines;
    }
    // The HTML rows' level and text, in order.
    std::vector<std::string> HtmlRows() const
    {
        std::string html = m_folder.Read("store/Log.html");
        std::vector<std::string> rows;
        const std::string close = "\r\n\t\t</STRONG></FONT>";
        // The closing tags before the text are the fixed point of a row. The label is searched for
        // backwards from there and the text forwards, so a row with the label "Info" and the text
        // "HGE is created." comes back as "Info HGE is created."
        for (size_t at = html.find(close); at != std::string::npos; at = html.find(close, at + 1)) {
            size_t labelEnd = html.rfind(":</FONT>", at);
            size_t labelStart = html.rfind('>', labelEnd) + 1;
            size_t textStart = at + close.size();
            size_t textEnd = html.find("\t</FONT></TD>", textStart);
            rows.push_back(html.substr(labelStart, labelEnd - labelStart) + " " +
                           html.substr(textStart, textEnd - textStart));
        }
        return rows;
    }

    // Declared first and so destroyed last, after anything that may still use files in it.
    ScratchFolder m_folder;
    std::string m_oldCwd;
    std::unique_ptr<TestEngine> m_engine;
};

}  // namespace

TEST_F(EngineShellTest, StartUpAndShutdownInOrder)
{
    Ini("[SYSTEM]\nWindowed=1\nSysCursor=1\n");
    TestEngine* engine = Make();
    // The engine makes itself known in its constructor, before Init.
    EXPECT_EQ(engine, GetEngine());
    ASSERT_TRUE(engine->Init());
    HGE* hge = engine->hge;

    // The order matters as well as the words: each part is logged as it is made, audio before
    // entities and strings.
    EXPECT_EQ((std::vector<std::string>{
                  "----HINT: HGE is created.",
                  "----HINT: AudioManager is created.",
                  "----HINT: Audio device is created.",
                  "-WARNING: Resource file is not used.",
                  "----HINT: EntityManager is created.",
                  "----HINT: StringManager is created.",
              }),
              ShellLines());
    EXPECT_EQ(EngineFrameFunc, hge->System_GetState(HGE_FRAMEFUNC));
    EXPECT_EQ(EngineRenderFunc, hge->System_GetState(HGE_RENDERFUNC));
    EXPECT_EQ(EngineGfxRestoreFunc, hge->System_GetState(HGE_GFXRESTOREFUNC));
    EXPECT_EQ(EngineFocusLostFunc, hge->System_GetState(HGE_FOCUSLOSTFUNC));
    EXPECT_EQ(EngineFocusGainFunc, hge->System_GetState(HGE_FOCUSGAINFUNC));
    EXPECT_EQ(EngineExitFunc, hge->System_GetState(HGE_EXITFUNC));
    // The engine runs on the copy in the storage folder, so what it saves does not go into the
    // program's own settings.
    EXPECT_EQ(Store() + "app.ini", hge->System_GetState(HGE_INIFILE));
    EXPECT_EQ(Store() + "app.log", hge->System_GetState(HGE_LOGFILE));
    EXPECT_STREQ("Orbin Application 1.0", hge->System_GetState(HGE_TITLE));
    EXPECT_EQ(800, hge->System_GetState(HGE_SCREENWIDTH));
    EXPECT_EQ(600, hge->System_GetState(HGE_SCREENHEIGHT));
    EXPECT_EQ(300, hge->System_GetState(HGE_FPS));
    EXPECT_TRUE(hge->System_GetState(HGE_WINDOWED));
    // SysCursor=1 asks for the system's pointer, so the mouse is not hidden.
    EXPECT_FALSE(hge->System_GetState(HGE_HIDEMOUSE));
    EXPECT_FALSE(hge->System_GetState(HGE_SHOWSPLASH));
    EXPECT_FALSE(hge->System_GetState(HGE_USESOUND));
    // The settings above name no volumes, so these are the defaults: 1.0 for sound and 0.8 for
    // music.
    EXPECT_FLOAT_EQ(1.0f, engine->audio->GetSoundVolume());
    EXPECT_FLOAT_EQ(0.8f, engine->audio->GetMusicVolume());
    EXPECT_STREQ("Hello", engine->strings->table->GetString("HELLO"));
    EXPECT_TRUE(MessageBox::Recorded().empty());

    // Entities still alive are deleted with their manager, before audio goes.
    std::vector<std::string> calls;
    // The manager owns the probe from here on. It is still alive at the reset below, and the
    // shutdown line must nevertheless count 0.
    engine->entityManager->Add(new Probe("left", &calls));
    engine->audio->LoadSound("s", "nowhere.wav", 1.0f);
    // Leaves only the shutdown lines to be compared. The HTML log is a file and is not emptied by
    // this, so its rows further down cover the whole run.
    hge_test::ClearLog();
    m_engine.reset();
    EXPECT_EQ(nullptr, GetEngine());
    EXPECT_EQ(kShutdownLines, ShellLines());

    // Both logs are in the storage folder.
    EXPECT_NE(std::string::npos, m_folder.Read("store/app.log").find("----HINT: HGE is destroyed."));
    EXPECT_EQ((std::vector<std::string>{
                  "Info HGE is created.",
                  "Info AudioManager is created.",
                  "Info Audio device is created.",
                  "Warning Resource file is not used.",
                  "Info EntityManager is created.",
                  "Info StringManager is created.",
                  "Info StringManager is destroyed.",
                  "Info EntityManager is destroyed: 0",
                  "Info AudioManager is destroyed: 0",
                  "Info HGE is destroyed.",
              }),
              HtmlRows());
}

TEST_F(EngineShellTest, SettingsCopyNeverOverwritesThePlayers)
{
    struct Case {
        // Without a copy the shipped Windowed=1 is copied and used; with one, the player's 0 stays
        // in the file and is what the engine runs on.
        bool copyPresent;
        const char* expectedWindowed;
    } cases[] = {{false, "1"}, {true, "0"}};
    for (const Case& c : cases) {
        fs::remove(m_folder.File("store/app.ini"));
        Ini("[SYSTEM]\nWindowed=1\n");
        if (c.copyPresent)
            m_folder.Write("store/app.ini", "[SYSTEM]\nWindowed=0\n");
        TestEngine* engine = Make();
        ASSERT_TRUE(engine->Init());
        EXPECT_EQ(std::string("[SYSTEM]\nWindowed=") + c.expectedWindowed + "\n",
                  m_folder.Read("store/app.ini"));
        EXPECT_EQ(c.expectedWindowed[0] == '1', engine->hge->System_GetState(HGE_WINDOWED));
        m_engine.reset();
        hge_test::Reset();
        hge_test::UseNullBackend();
    }

    // Without a source the engine runs on the shipped settings' values.
    fs::remove(m_folder.File("run/app.ini"));
    fs::remove(m_folder.File("store/app.ini"));
    ASSERT_TRUE(Make()->Init());
    EXPECT_FALSE(fs::exists(m_folder.File("store/app.ini")));
    EXPECT_TRUE(m_engine->hge->System_GetState(HGE_WINDOWED));
    EXPECT_TRUE(m_engine->hge->System_GetState(HGE_HIDEMOUSE));
}

// The settings beside the program and the player's copy are read by the
// rule of the player files: a number out of range or unreadable is never
// used nor copied, each is named once in both logs, and a file that says
// nothing (empty, unreadable) keeps the shipped window mode rather than
// turning a windowed player's game full screen.
TEST_F(EngineShellTest, SettingsOutsideTheRuleAreNeitherUsedNorCopied)
{
    // Three kinds of bad number: one that is not finite, one far above the range, and one too
    // large for a 32-bit integer.
    const std::string damaged = "[SYSTEM]\nMusicVolume=-inf\nSoundVolume=1e30\nSysCursor=99999999999\n";
    struct Case {
        const char* what;
        std::string shipped;
        const char* copy;  // null: none yet
        bool shippedUnreadable;
        // Where this is null the copy is not compared at all; that also holds for the second case,
        // where a copy exists from the beginning.
        const char* copied;  // the copy after the start; null: none made
        bool hideMouse;      // no cursor named: the engine's own
        std::vector<std::string> logged;
    } cases[] = {
        {"damaged numbers beside the program", damaged, nullptr, false,
         "[SYSTEM]\nMusicVolume=0.8\nSoundVolume=1\nSysCursor=1\n", false,
         {"\"MusicVolume\" of \"SYSTEM\" is \"-inf\", not a number it can hold: read as 0.8",
          "\"SoundVolume\" of \"SYSTEM\" is \"1e30\", out of range 0 to 1: read as 1",
          "\"SysCursor\" of \"SYSTEM\" is \"99999999999\", out of range 0 to 1: read as 1"}},
        {"damaged numbers in the player's copy", "[SYSTEM]\nWindowed=1\n", damaged.c_str(), false, nullptr, false,
         {"store/app.ini: \"MusicVolume\" of \"SYSTEM\" is \"-inf\""}},
        {"an empty file beside the program", "", nullptr, false, "", true, {}},
        {"an unreadable file beside the program", "", nullptr, true, nullptr, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(m_folder.File("store/app.ini"));
        // A later start adds to the HTML log, so a log left by the previous case would spoil the
        // counts of rows below.
        fs::remove(m_folder.File("store/Log.html"));
        // The previous case may have left a folder under this name, which has to go before Ini can
        // write a file there.
        fs::remove_all(m_folder.File("run/app.ini"));
        // A folder in its place: no user, root neither, can read it as a file.
        if (c.shippedUnreadable)
            fs::create_directory(m_folder.File("run/app.ini"));
        else
            Ini(c.shipped);
        if (c.copy)
            m_folder.Write("store/app.ini", c.copy);
        hge_test::ClearLog();
        TestEngine* engine = Make();
        ASSERT_TRUE(engine->Init());
        HGE* hge = engine->hge;
        if (c.copied) {
            EXPECT_EQ(m_folder.Read("store/app.ini"), c.copied);
        }
        // None of the damaged or empty files names a window mode, so this is the default in three
        // of the cases and the shipped line's value in none but windowed form.
        EXPECT_TRUE(hge->System_GetState(HGE_WINDOWED));
        EXPECT_EQ(hge->System_GetState(HGE_HIDEMOUSE), c.hideMouse);
        EXPECT_FLOAT_EQ(engine->audio->GetSoundVolume(), 1.0f);
        EXPECT_FLOAT_EQ(engine->audio->GetMusicVolume(), 0.8f);
        const std::vector<std::string> html = HtmlRows();
        for (const std::string& part : c.logged) {
            // Each comparison adds 0 or 1, so these count matching lines. Exactly one is wanted in
            // each log: a bad number must be reported, but not again each time it is read.
            int lines = 0, rows = 0;
            for (const std::string& l : hge_test::LogLines())
                lines += l.rfind("-WARNING: Settings ", 0) == 0 && l.find(part) != std::string::npos;
            for (const std::string& r : html)
                rows += r.rfind("Warning Settings ", 0) == 0 && r.find(part) != std::string::npos;
            EXPECT_EQ(lines, 1) << part;
            EXPECT_EQ(rows, 1) << part;
        }
        m_engine.reset();
        hge_test::Reset();
        hge_test::UseNullBackend();
    }
}

TEST_F(EngineShellTest, VolumesAndLanguageFromTheSettings)
{
    m_folder.Write("run/data/Text/Other.txt", "[HGESTRINGTABLE]\nHELLO=\"Hallo\"\n");
    // The second case names language 1 but lists only 0, so English is kept, and its volume of 7
    // is brought down to 1. The paths in the settings use backslashes and must still find the
    // files.
    struct Case {
        const char* ini;
        const char* hello;
        float sound, music;
    } cases[] = {
        {"[SYSTEM]\nLanguage=1\nSoundVolume=0.3\nMusicVolume=0.6\n[LANGUAGES]\n1=data\\Text\\Other.txt\n",
         "Hallo", 0.3f, 0.6f},
        {"[SYSTEM]\nLanguage=1\nSoundVolume=7\n[LANGUAGES]\n0=data\\Text\\Other.txt\n", "Hello", 1.0f,
         0.8f},
        {"", "Hello", 1.0f, 0.8f},
    };
    for (const Case& c : cases) {
        fs::remove(m_folder.File("store/app.ini"));
        Ini(c.ini);
        TestEngine* engine = Make();
        ASSERT_TRUE(engine->Init());
        EXPECT_STREQ(c.hello, engine->strings->table->GetString("HELLO")) << c.ini;
        EXPECT_FLOAT_EQ(c.sound, engine->audio->GetSoundVolume()) << c.ini;
        EXPECT_FLOAT_EQ(c.music, engine->audio->GetMusicVolume()) << c.ini;
        m_engine.reset();
        hge_test::Reset();
        hge_test::UseNullBackend();
    }
}

// A language file the settings copy names is read by the rules of every
// file: a regular file of at most the cap, opened without waiting. Anything
// else is refused with a line, and the shipped language is read instead.
TEST_F(EngineShellTest, ALanguageFileThatCannotBeATableIsRefusedForTheShippedOne)
{
    const std::string table = "[HGESTRINGTABLE]\nHELLO=\"Hallo\"\n";
    const struct {
        const char* what;
        std::function<bool(const std::string& path)> make;
        const char* logged;
    } cases[] = {
        {"a sparse file past the cap",
         [&](const std::string& path) {
             // The stream is a temporary and closes at the end of this statement, so the table is
             // on disk before the file is stretched. The beginning stays a valid table, which
             // leaves the size as the reason to refuse it.
             std::ofstream(path) << table;
             return ::truncate(path.c_str(), hgeStringTable::MaxFileBytes + 1) == 0;
         },
         "bytes long"},
        {"a FIFO", [](const std::string& path) { return ::mkfifo(path.c_str(), 0644) == 0; }, "FIFO"},
        {"a folder", [](const std::string& path) { return fs::create_directory(path); }, "folder"},
        {"nothing", [](const std::string&) { return true; }, "does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears away whatever kind the previous case made, a folder included, since the next one
        // needs the name free.
        fs::remove_all(m_folder.File("run/data/Text/Other.txt"));
        ASSERT_TRUE(c.make(m_folder.File("run/data/Text/Other.txt")));
        Ini("[SYSTEM]\nLanguage=1\n[LANGUAGES]\n1=data\\Text\\Other.txt\n");
        hge_test::ClearLog();
        TestEngine* engine = Make();
        ASSERT_TRUE(engine->Init());
        EXPECT_STREQ("Hello", engine->strings->table->GetString("HELLO"));
        int refused = 0, replaced = 0;
        // Two separate lines are expected: the table reader says what is wrong with the file, and
        // the engine says that it is not used. Both give the path with forward slashes, although
        // the settings wrote backslashes.
        for (const std::string& l : hge_test::LogLines()) {
            refused += l.rfind("ERROR: String table data/Text/Other.txt ", 0) == 0 && l.find(c.logged) != std::string::npos;
            replaced += l.find("Language file data/Text/Other.txt is not used") != std::string::npos;
        }
        EXPECT_EQ(refused, 1);
        EXPECT_EQ(replaced, 1);
        m_engine.reset();
        hge_test::Reset();
        hge_test::UseNullBackend();
    }
}

TEST_F(EngineShellTest, NoSoundDeviceRunsSilent)
{
    // Replaces the null device chosen in SetUp, and must come before Init, which opens the device.
    audio_test::UseNoDevice();
    Ini("[SYSTEM]\nSoundVolume=0.3\n");
    TestEngine* engine = Make();
    ASSERT_TRUE(engine->Init());
    // The manager exists even without a device, so callers can use it without asking first.
    ASSERT_NE(nullptr, engine->audio);
    EXPECT_FALSE(engine->audio->GetDevice());
    EXPECT_FLOAT_EQ(1.0f, engine->audio->GetSoundVolume());  // not read without a device
    ASSERT_EQ(1u, MessageBox::Recorded().size());
    EXPECT_EQ("Sound Card not detected. The game will continue without audio.",
              MessageBox::Recorded()[0].text);
    EXPECT_EQ("Warning", MessageBox::Recorded()[0].caption);
    EXPECT_EQ(MessageBox::Plain, MessageBox::Recorded()[0].icon);
    std::vector<std::string> lines = ShellLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ("----HINT: AudioManager is created.", lines[1]);
    EXPECT_EQ("-WARNING: Audio device is NOT created.", lines[2]);
    EXPECT_TRUE(engine->audio->LoadSound("Click", "x.wav", 1.0f));
    engine->audio->PlaySound("Click", false);
    // The frame step updates audio too, and must get through it with no device.
    hge_test::StepFrame();
}

TEST_F(EngineShellTest, EngineThatCannotStartStopsStartUp)
{
    // Makes the creation of HGE fail, the first step of the start, so that nothing after it is
    // made.
    hge_test::UseNullBackend(false);
    TestEngine* engine = Make();
    EXPECT_FALSE(engine->Init());
    EXPECT_EQ(std::vector<std::string>{"ERORR: Error HGE creating."}, ShellLines());
    EXPECT_EQ(nullptr, engine->entityManager);
    hge_test::ClearLog();
    m_engine.reset();
    // The engine logs the same four shutdown lines even though Init gave up before the managers
    // were made.
    EXPECT_EQ(kShutdownLines, ShellLines());
    std::vector<std::string> rows = HtmlRows();
    ASSERT_FALSE(rows.empty());
    // The first "Error" is the level of the row, the second belongs to the message.
    EXPECT_EQ("Error Error HGE creating.", rows[0]);

    // An unattachable resource pack stops it too.
    hge_test::Reset();
    hge_test::UseNullBackend();
    hge_test::ClearLog();
    engine = Make();
    engine->packFile = "missing.zip";
    EXPECT_FALSE(engine->Init());
    // This is the last shell line, so the start went no further than the pack.
    EXPECT_EQ("ERORR: Error ResPack attaching.", ShellLines().back());
}

// A log or the settings copy replaced by something else (a FIFO would stop
// the game at its first log line, for good; a link to /dev/zero; a settings
// copy of a gigabyte): set aside before anything is logged, named in both
// logs, and a new file made. A huge log is no fault: app.log starts empty
// and Log.html keeps its end.
TEST_F(EngineShellTest, StorageFilesOfAnotherKindAreSetAsideBeforeTheLogsOpen)
{
    Ini("[SYSTEM]\nWindowed=1\n");
    for (const HostileFile& kind : HostileFiles()) {
        for (const char* name : {"app.log", "Log.html", "app.ini"}) {
            const std::string what = std::string(kind.what) + " as " + name;
            SCOPED_TRACE(what);
            // Size alone is a fault for the settings copy but not for a log. A huge app.log or
            // Log.html is therefore expected to leave no warning and no ".bad" file, while every
            // other pairing must leave both.
            const bool hugeLog = std::string(kind.said).find("bytes long") != std::string::npos &&
                                 std::string(name) != "app.ini";
            // Each round starts from an empty storage folder, so a ".bad" file found later was
            // made in this round.
            fs::remove_all(Store());
            fs::create_directories(Store());
            ASSERT_TRUE(kind.make(Store() + name));
            hge_test::Reset();
            hge_test::UseNullBackend();
            hge_test::ClearLog();

            ASSERT_TRUE(Make()->Init());
            m_engine->hge->System_Log("after the start");
            const std::string line = Store() + name + " " + kind.said;
            const std::string appLog = m_folder.Read("store/app.log");
            const std::string html = m_folder.Read("store/Log.html");
            EXPECT_NE(appLog.find("after the start"), std::string::npos);
            EXPECT_NE(html.find(CHtmlLog::Footer), std::string::npos);
            EXPECT_EQ(appLog.find("-WARNING: " + line) != std::string::npos, !hugeLog) << appLog;
            EXPECT_EQ(html.find(line) != std::string::npos, !hugeLog);
            struct stat st;
            // lstat looks at the name itself without following a link, so a link that was set
            // aside counts as present even if its target is a device.
            EXPECT_EQ(::lstat((Store() + name + ".bad").c_str(), &st) == 0, !hugeLog);
            ASSERT_EQ(::lstat((Store() + name).c_str(), &st), 0);
            EXPECT_TRUE(S_ISREG(st.st_mode));
            // Holds for the huge logs too: they stay in use, but cut down.
            EXPECT_LT(st.st_size, 8 * 1024 * 1024) << "no log keeps a gigabyte";
            if (std::string(name) == "app.ini") {
                EXPECT_EQ(m_folder.Read("store/app.ini"), "[SYSTEM]\nWindowed=1\n") << "a new copy";
            }
            m_engine.reset();
        }
    }
}

// A log this user may not write (another user's, or made read-only) once
// took no line at all, silently. It is set aside like any odd file, as it
// was, and a new one made that takes every line; both logs say so. The
// start runs in a child that obeys file modes even when the tests run as
// root.
TEST_F(EngineShellTest, ALogThatCannotBeWrittenIsSetAsideAndANewOneMade)
{
    Ini("[SYSTEM]\nWindowed=1\n");
    struct Case {
        const char* what;
        const char* name;
        mode_t mode;
        bool anotherUsers;  // only root can give a file away
    };
    const Case cases[] = {
        {"app.log only to be read", "app.log", 0400, false},
        {"Log.html only to be read", "Log.html", 0444, false},
        {"app.log another user's", "app.log", 0600, true},
        {"Log.html another user's", "Log.html", 0644, true},
    };
    const std::string old = "the old log, kept";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without root the file cannot be given away, so these cases are passed over.
        if (c.anotherUsers && ::geteuid() != 0)
            continue;
        fs::remove_all(Store());
        fs::create_directories(Store());
        const std::string path = Store() + c.name;
        m_folder.Write(std::string("store/") + c.name, old);
        if (c.anotherUsers) {
            ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
        }
        // Comes last, because once the mode is set the file may no longer be open to writing.
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        hge_test::Reset();
        hge_test::UseNullBackend();
        hge_test::ClearLog();

        // Giving up rights would affect the tests that follow, so the child does it and the parent
        // only reads the files left behind. The parent's m_engine stays empty in this loop.
        const pid_t child = ::fork();
        if (child == 0) {
            // The rights must be given up before Init opens the logs. A failure in the child is
            // passed on by its exit status, as the parent cannot see the child's own checks. It
            // leaves by _exit, which runs no destructors and flushes no buffers, so the lines
            // looked for below must already have reached the files.
            if (!ObeyFileModes() || !Make()->Init())
                ::_exit(1);
            m_engine->hge->System_Log("after the start");
            GetHtmlLog()->Info("after the start");
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

        const std::string line = path + " cannot be written (" + std::strerror(EACCES) + "); kept aside as " +
                                 path + ".bad";
        const std::string appLog = m_folder.Read("store/app.log");
        const std::string html = m_folder.Read("store/Log.html");
        EXPECT_NE(appLog.find("-WARNING: " + line), std::string::npos) << appLog;
        EXPECT_NE(appLog.find("after the start"), std::string::npos) << appLog;
        EXPECT_NE(html.find(line), std::string::npos) << html;
        EXPECT_NE(html.find("after the start"), std::string::npos);
        EXPECT_EQ(m_folder.Read(std::string("store/") + c.name + ".bad"), old);
        struct stat kept;
        ASSERT_EQ(::stat((path + ".bad").c_str(), &kept), 0);
        // The mask drops the file type and keeps the permission bits: the old log is moved aside
        // with its mode unchanged.
        EXPECT_EQ(kept.st_mode & 07777, c.mode);
    }
}

TEST_F(EngineShellTest, ResourceScriptAndInitGroup)
{
    struct Case {
        const char* script;
        const char* groupLine;
    } cases[] = {
        {"Sprite Cursor\n{\n texture=cursor.png\n rect=0,0,16,16\n hotspot=2,3\n resgroup=1\n}\n",
         "----HINT: Init resource group is loaded."},
        {"Texture Broken\n{\n filename=none.png\n resgroup=1\n}\n",
         "-WARNING: Init resource group is NOT loaded."},
    };
    for (const Case& c : cases) {
        m_folder.Write("run/res.txt", c.script);
        hge_test::ClearLog();
        TestEngine* engine = Make();
        engine->resourceScript = "res.txt";
        ASSERT_TRUE(engine->Init());
        std::vector<std::string> lines = ShellLines();
        // One more than a start without a script: the line saying that no resource file is used
        // gives way to two, for the manager and for its group.
        ASSERT_EQ(7u, lines.size());
        EXPECT_EQ("----HINT: ResourceManager is created. Resource file: res.txt", lines[3]);
        EXPECT_EQ(c.groupLine, lines[4]);
        hge_test::ClearLog();
        m_engine.reset();
        lines = ShellLines();
        // The usual four shutdown lines and one for the resource manager, which goes after audio
        // and before HGE.
        ASSERT_EQ(5u, lines.size());
        EXPECT_EQ("----HINT: ResourceManager is destroyed.", lines[3]);
        hge_test::Reset();
        hge_test::UseNullBackend();
    }
}

TEST_F(EngineShellTest, FrameStepScalesTimeAndUpdatesInOrder)
{
    TestEngine* engine = Make();
    ASSERT_TRUE(engine->Init());
    engine->timeScale = 1.55f;
    std::vector<std::string> calls;
    auto* parent = new Probe("parent", &calls);
    auto* child = new Probe("child", &calls);
    auto* paused = new Probe("paused", &calls);
    child->AttachTo(parent);
    paused->Pause();
    engine->entityManager->Add(parent);
    engine->entityManager->Add(child);
    engine->entityManager->Add(paused);
    hge_test::SetFrameDelta(0.02f);
    hge_test::SetMouse(123.0f, 45.0f);
    hge_test::StepFrame();  // entities join after their first pass
    // Drops the first step's entries, so the order compared below is that of one complete frame.
    calls.clear();
    engine->calls.clear();
    hge_test::StepFrame();

    EXPECT_FLOAT_EQ(123.0f, engine->mouseX);
    EXPECT_FLOAT_EQ(45.0f, engine->mouseY);
    // Entities and the frame hook receive the scaled time, 0.02 * 1.55 = 0.031 seconds, while the
    // paused entity is left at 0.
    EXPECT_FLOAT_EQ(0.02f * 1.55f, parent->lastDt);
    EXPECT_FLOAT_EQ(0.02f * 1.55f, child->lastDt);
    EXPECT_FLOAT_EQ(0.0f, paused->lastDt);
    ASSERT_FALSE(engine->frameTimes.empty());
    EXPECT_FLOAT_EQ(0.02f * 1.55f, engine->frameTimes.back());
    // Entities update before the frame hook; the render hook follows the
    // entities' drawing.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ("parent:update", calls[0]);
    EXPECT_EQ("child:update", calls[1]);
    EXPECT_EQ((std::vector<std::string>{"frame", "render"}), engine->calls);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "parent:render"), calls.end());

    // The quit flag ends the loop.
    engine->quit = true;
    // StepFrame returns false once the loop has ended.
    EXPECT_FALSE(hge_test::StepFrame());
}

// Music has to follow the scaled time: with the raw half second of the frame the volume would
// reach 0.101 and not 0.201.
TEST_F(EngineShellTest, FrameStepDrivesMusicFades)
{
    m_folder.Write("run/m.wav", TinyWav());
    TestEngine* engine = Make();
    ASSERT_TRUE(engine->Init());
    engine->timeScale = 2.0f;
    ASSERT_TRUE(engine->audio->LoadMusic("m", "m.wav", 1.0f));
    ASSERT_NE(nullptr, engine->audio->GetMusic("m"));
    engine->audio->PlayMusic("m", true);
    hge_test::SetFrameDelta(0.5f);
    hge_test::StepFrame();
    // One second of scaled time: 0.2 up from the floor.
    EXPECT_NEAR(0.201f, engine->audio->GetMusic("m")->GetStream()->getVolume(), 1e-5);
}

TEST_F(EngineShellTest, SoftwareCursorFollowsTheMouse)
{
    m_folder.Write("run/res.txt",
                   "Sprite Cursor\n{\n texture=cursor.png\n rect=0,0,16,16\n hotspot=2,3\n resgroup=1\n}\n");
    // The cursor sprite is drawn when the settings do not ask for the system's pointer, the mouse
    // is over the window and drawCursor is set. Each of the last three cases takes away one of
    // these.
    struct Case {
        const char* ini;
        bool over, drawCursor, drawn;
    } cases[] = {
        {"", true, true, true},
        {"[SYSTEM]\nSysCursor=0\n", true, true, true},
        {"[SYSTEM]\nSysCursor=1\n", true, true, false},
        {"", false, true, false},
        {"", true, false, false},
    };
    for (const Case& c : cases) {
        fs::remove(m_folder.File("store/app.ini"));
        Ini(c.ini);
        TestEngine* engine = Make();
        engine->resourceScript = "res.txt";
        engine->clearColour = 0xFF102030;
        ASSERT_TRUE(engine->Init());
        engine->drawCursor = c.drawCursor;
        hge_test::SetMouseOver(c.over);
        hge_test::SetMouse(100.0f, 50.0f);
        hge_test::ClearDraws();
        hge_test::StepFrame();

        const auto& draws = hge_test::Draws();
        int quads = 0;
        bool cleared = false;
        for (const auto& d : draws) {
            if (d.kind == hge_test::DrawRecord::Clear)
                cleared = d.color == 0xFF102030;
            if (d.kind == hge_test::DrawRecord::Quad) {
                ++quads;
                // The sprite's hotspot (2,3) is placed on the mouse at (100,50), which puts its
                // first corner at 100 - 2 = 98 and 50 - 3 = 47.
                EXPECT_FLOAT_EQ(98.0f, d.quad.v[0].x);
                EXPECT_FLOAT_EQ(47.0f, d.quad.v[0].y);
            }
        }
        EXPECT_TRUE(cleared);
        EXPECT_EQ(c.drawn ? 1 : 0, quads) << c.ini << " over " << c.over << " draw " << c.drawCursor;
        m_engine.reset();
        hge_test::Reset();
        hge_test::UseNullBackend();
    }
}

TEST_F(EngineShellTest, ClosingTheWindowAsksTheApplicationOnlyAfterStartUp)
{
    TestEngine* engine = Make();
    ASSERT_TRUE(engine->Init());
    g_startupFinished = false;
    // True lets the window close. During start-up that is the answer without asking the
    // application, so its hook must not appear in the list.
    EXPECT_TRUE(EngineExitFunc());
    EXPECT_TRUE(engine->calls.empty());
    g_startupFinished = true;
    EXPECT_FALSE(EngineExitFunc());
    engine->exitAnswer = true;
    EXPECT_TRUE(EngineExitFunc());
    // Two entries for three calls: the one made during start-up never reached the hook.
    EXPECT_EQ((std::vector<std::string>{"exit", "exit"}), engine->calls);

    // Through the loop: a close request during the logos ends it at once.
    g_startupFinished = false;
    hge_test::RequestClose();
    EXPECT_FALSE(hge_test::StepFrame());
}

TEST_F(EngineShellTest, DrawFrameOutlines)
{
    TestEngine* engine = Make();
    ASSERT_TRUE(engine->Init());
    hge_test::ClearDraws();
    engine->hge->Gfx_BeginScene();
    // The position is the centre: 20 by 10 around (100,50) gives a left edge of 90, a right edge
    // of 110 and a top of 45.
    engine->DrawFrame(100.0f, 50.0f, 20.0f, 10.0f, 2, 0xFFFF0000);
    engine->hge->Gfx_EndScene();
    std::vector<hge_test::DrawRecord> lines;
    for (const auto& d : hge_test::Draws())
        if (d.kind == hge_test::DrawRecord::Line)
            lines.push_back(d);
    // Two outlines of four lines each, drawn one after the other, so the second begins at index 4.
    ASSERT_EQ(8u, lines.size());
    // First outline: top edge from one pixel left of the left edge.
    EXPECT_FLOAT_EQ(89.0f, lines[0].x1);
    EXPECT_FLOAT_EQ(45.0f, lines[0].y1);
    EXPECT_FLOAT_EQ(110.0f, lines[0].x2);
    // Second outline one pixel further out.
    EXPECT_FLOAT_EQ(88.0f, lines[4].x1);
    EXPECT_FLOAT_EQ(44.0f, lines[4].y1);
    EXPECT_FLOAT_EQ(111.0f, lines[4].x2);
    for (const auto& l : lines)
        EXPECT_EQ(0xFFFF0000u, l.color);
}

// An engine that names its installation's list checks it first: a file that
// does not match stops the start with the file's name and a message box,
// before anything of the storage folder but the logs is touched (a FIFO in
// place of the settings copy stays where it is). The same folder, whole,
// starts.
TEST_F(EngineShellTest, InstallationNotMatchingItsListStopsTheStartFirst)
{
    Ini("[SYSTEM]\nWindowed=1\n");
    std::string why;
    // Written after the settings and the language file are in place, because it describes the
    // folder as it is now.
    ASSERT_TRUE(WriteFixtureManifest(m_folder.File("run"), &why)) << why;
    TestEngine* engine = Make();
    engine->manifestFile = CInstallationManifest::FileName;
    engine->iniRequired = true;
    ASSERT_TRUE(engine->Init());
    m_engine.reset();

    // The first start left a settings copy here, and a FIFO cannot be made under a name that is
    // taken.
    fs::remove(Store() + "app.ini");
    ASSERT_TRUE(MakeFifo(Store() + "app.ini"));
    // Emptied after the list was written, so the list still expects the old length: 17 bytes for
    // the heading line and 14 for the HELLO line, 31 in all.
    m_folder.Write("run/data/Text/English.txt", "");
    hge_test::Reset();
    hge_test::UseNullBackend();
    MessageBox::ClearRecorded();
    engine = Make();
    engine->manifestFile = CInstallationManifest::FileName;
    EXPECT_FALSE(engine->Init());
    const std::string said = "Orbin Application cannot start: the file " + PathResolver::ExeFolder() +
                             "data/Text/English.txt is empty instead of 31 bytes long. Please install the game again.";
    ASSERT_EQ(1u, MessageBox::Recorded().size());
    EXPECT_EQ(said, MessageBox::Recorded()[0].text);
    EXPECT_EQ("Damaged game data", MessageBox::Recorded()[0].caption);
    EXPECT_NE(m_folder.Read("store/app.log").find("ERROR: " + said), std::string::npos);
    struct stat st;
    ASSERT_EQ(::lstat((Store() + "app.ini").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the settings copy is not touched";
    // No ".bad" file either: the check ends the start before the settings copy is looked at,
    // whereas the logs are already open and can name the fault.
    EXPECT_NE(::lstat((Store() + "app.ini.bad").c_str(), &st), 0);
    EXPECT_EQ(nullptr, engine->audio);
}

// Every file on the installation's list is never written, whatever name of
// the storage folder leads to it: a settings copy, store, save or log that is
// a link to a listed data file leaves that file as it was, however it is
// written, and the next start finds the installation whole.
TEST_F(EngineShellTest, NoNameInTheStorageFolderLeadsAWriteToAListedFile)
{
    Ini("[SYSTEM]\nWindowed=1\n");
    const std::vector<std::string> names = {"app.ini", "users.xml", "1.xml", "app.log", "Log.html"};
    // Each name gets a listed file of its own with different text, so a check that fails points to
    // the name that led there. The text is also valid as settings, for the sake of the app.ini
    // link.
    for (const std::string& name : names)
        m_folder.Write("run/data/Text/" + name + ".txt", "[SYSTEM]\nWindowed=1\n; " + name + "\n");
    std::string why;
    ASSERT_TRUE(WriteFixtureManifest(m_folder.File("run"), &why)) << why;
    std::vector<ino_t> inodes;
    for (const std::string& name : names) {
        const std::string listed = m_folder.File("run/data/Text/" + name + ".txt");
        ASSERT_EQ(::symlink(listed.c_str(), (Store() + name).c_str()), 0);
        struct stat st;
        ASSERT_EQ(::stat(listed.c_str(), &st), 0);
        // The text alone would not show a file that was replaced by an equal one; the inode number
        // does.
        inodes.push_back(st.st_ino);
    }
    TestEngine* engine = Make();
    engine->manifestFile = CInstallationManifest::FileName;
    engine->iniRequired = true;
    ASSERT_TRUE(engine->Init());
    // Writes through the engine's own settings call, as well as through the two storage functions
    // below.
    engine->hge->Ini_SetInt("SYSTEM", "Windowed", 0);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Whether these succeed is not checked, since a refusal and a new file in place of the
        // link are both acceptable. What counts is the listed file afterwards.
        StorageFiles::Replace(Store() + name, [](FILE* f) { return std::fputs("written\n", f) >= 0; }, nullptr);
        if (FILE* log = StorageFiles::OpenLog(Store() + name, "w"))
            std::fclose(log);
    }
    // Ends the engine before the files are compared, so that what it writes while shutting down is
    // covered too.
    m_engine.reset();

    for (size_t k = 0; k < names.size(); ++k) {
        SCOPED_TRACE(names[k]);
        const std::string listed = "run/data/Text/" + names[k] + ".txt";
        EXPECT_EQ(m_folder.Read(listed), "[SYSTEM]\nWindowed=1\n; " + names[k] + "\n");
        struct stat st;
        ASSERT_EQ(::stat(m_folder.File(listed).c_str(), &st), 0);
        EXPECT_EQ(st.st_ino, inodes[k]) << "replaced";
    }
    hge_test::Reset();
    hge_test::UseNullBackend();
    // The second start reads the list again, so the engine's own check confirms what the
    // comparisons above found.
    engine = Make();
    engine->manifestFile = CInstallationManifest::FileName;
    EXPECT_TRUE(engine->Init()) << "the installation is whole";
}
