#include "app/CGameApp.h"

#include "app/AppTestSupport.h"
#include "app/CGameData.h"
#include "app/CSaveFailureNotice.h"
#include "app/CrashHandling.h"
#include "framework/engine/CEngine.h"
#include "framework/engine/CHtmlLog.h"
#include "framework/engine/CInstallationManifest.h"
#include "framework/entity/CEntityManager.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/CQuestionScreen.h"
#include "framework/gui/CScreenEntity.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "framework/xml/ComputeXmlChecksum.h"
#include "frontend/CCorvaneScreen.h"
#include "frontend/CLoadScreen.h"
#include "frontend/CMenuScreen.h"
#include "frontend/CPNameScreen.h"
#include "frontend/CPlayMenuScreen.h"
#include "frontend/CZeltLogoScreen.h"
#include "hud/tasks/CTaskManager.h"
#include "app/SPlayerProfile.h"
#include "world/CPlayScreen.h"
#include "world/CTerrainEntity.h"
#include "world/CTerrainScreen.h"
#include "platform/audio/AudioTest.h"
#include "platform/crash/SafeText.h"
#include "platform/hge/HgeTest.h"
#include "platform/os/DesktopSize.h"
#include "platform/os/MessageBox.h"
#include "platform/os/StdRandom.h"
#include "platform/services/ZipReader.h"
#include "support/ChildOutput.h"
#include "support/FileText.h"
#include "support/ObeyFileModes.h"
#include "support/ScratchFolder.h"
#include "support/TinyReport.h"
#include "support/TinyWav.h"
#include "framework/engine/CAudioManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

using namespace OrbinFramework;

namespace {

// The real application object on the headless engine, with the build's data
// and a private storage folder.
class GameAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hge_test::Reset();
        hge_test::ClearLog();
        hge_test::UseNullBackend();
        hge_test::SetFrameDelta(0.05f);
        audio_test::UseNullDevice();
        MessageBox::SetRecording(true);
        MessageBox::ClearRecorded();
        DesktopSize::SetHeadlessSize(1920, 1080);
        setenv("XDG_DATA_HOME", m_folder.Path().c_str(), 1);
        apptest::ResetGameData(Store());
        GetTaskManager()->taskPaths.clear();
        g_startupFinished = true;
    }
    void TearDown() override
    {
        delete m_app;
        m_app = nullptr;
        GetGameData()->ClearProfiles();
        audio_test::UseEnvironment();
        unsetenv("XDG_DATA_HOME");
        g_startupFinished = true;
    }

    std::string Store() const { return m_folder.Path() + "Zeltworks/Tarvelo/"; }

    CGameApp* Start()
    {
        m_app = new CGameApp();
        EXPECT_TRUE(m_app->Init());
        return m_app;
    }

    // A case of a table starts as a new test does, with an empty storage folder.
    void Afresh()
    {
        TearDown();
        SetUp();
        std::filesystem::remove_all(Store());
        std::filesystem::create_directories(Store());
    }

    // A new start whose usual storage folder cannot be made: a file stands
    // where its first level should be.
    void AfreshWithAFileForTheUsualFolder()
    {
        std::filesystem::remove_all(m_folder.Path() + "Zeltworks");
        Afresh();
        std::filesystem::remove_all(m_folder.Path() + "Zeltworks");
        m_folder.Write("Zeltworks", "a file in the folder's place");
    }

    // A valid store holding one profile, written by the game's own code.
    void WriteStore(const std::string& name)
    {
        std::filesystem::create_directories(Store());
        CGameData* data = GetGameData();
        data->storageFolder = Store();
        ASSERT_TRUE(data->CreateProfile(name, SAppearance()));
        ASSERT_TRUE(data->SaveProfiles());
        data->ClearProfiles();
    }

    template <class T>
    T* Find() const
    {
        for (CEntity* e : m_app->entityManager->entities)
            if (T* t = dynamic_cast<T*>(e); t && !e->dead)
                return t;
        for (CEntity* e : m_app->entityManager->pending)
            if (T* t = dynamic_cast<T*>(e); t && !e->dead)
                return t;
        return nullptr;
    }

    // Steps frames until the main menu exists; the names of the start-up
    // screens in the order they were first seen.
    std::vector<std::string> RunToMenu()
    {
        std::vector<std::string> seen;
        auto note = [&](const std::string& s) {
            if (seen.empty() || seen.back() != s)
                seen.push_back(s);
        };
        for (int i = 0; i < 2000 && !Find<CMenuScreen>(); ++i) {
            if (Find<CLoadScreen>())
                note("load");
            else if (Find<CZeltLogoScreen>())
                note("zelt");
            else if (Find<CCorvaneScreen>())
                note("corvane");
            EXPECT_EQ(g_startupFinished, false) << "during the start-up screens";
            EXPECT_TRUE(hge_test::StepFrame());
        }
        if (Find<CMenuScreen>())
            note("menu");
        return seen;
    }

    ScratchFolder m_folder;
    CGameApp* m_app = nullptr;
};

TEST_F(GameAppTest, StartsUpInOrderAndReachesTheMenu)
{
    // A debug value left on from the last run is reset at every start.
    std::filesystem::create_directories(Store());
    m_folder.Write("Zeltworks/Tarvelo/app.ini", "[SYSTEM]\nWindowed=1\n[DEBUG]\nDebugInfo=1\n");

    CGameApp* app = Start();
    EXPECT_EQ(app->title, "Tarvelo");
    EXPECT_FLOAT_EQ(app->timeScale, 1.55f);
    EXPECT_EQ(app->storageFolder, Store());
    EXPECT_EQ(GetGameData()->storageFolder, Store());

    std::vector<std::string> hints;
    for (const std::string& l : hge_test::LogLines())
        if (l.rfind("----HINT", 0) == 0)
            hints.push_back(l);
    const std::vector<std::string> expected = {
        "----HINT: HGE is created.",
        "----HINT: AudioManager is created.",
        "----HINT: Audio device is created.",
        "----HINT: ResourceManager is created. Resource file: data/Resource/main.res",
        "----HINT: Init resource group is loaded.",
        "----HINT: EntityManager is created.",
        "----HINT: StringManager is created.",
    };
    EXPECT_EQ(hints, expected);

    EXPECT_GT(GetTaskManager()->GetTaskCount(), 0u);
    EXPECT_EQ(GetTaskManager()->currentTask, nullptr);
    EXPECT_FALSE(GetGameData()->menNames.empty());
    EXPECT_FALSE(GetGameData()->objectDescriptions.empty());
    EXPECT_FALSE(GetGameData()->menDress.empty());
    EXPECT_TRUE(GetGameData()->IsProfileStoreLoaded());
    for (int game : {61, 62, 640, 690})
        EXPECT_NE(GetGameData()->GetLevelPath(game, 0), nullptr) << game;
    for (const char* font : {"Doriv_0", "Zombi_1", "Small", "History"})
        EXPECT_NE(GetFontRegistry()->GetFont(font), nullptr) << font;
    EXPECT_EQ(app->hge->Ini_GetInt("DEBUG", "DebugInfo", -1), 0);
    EXPECT_FALSE(app->profilesCorrupted);
    EXPECT_TRUE(MessageBox::Recorded().empty()) << "first start says nothing";

    EXPECT_NE(Find<CCorvaneScreen>(), nullptr);
    const std::vector<std::string> order = {"corvane", "zelt", "load", "menu"};
    EXPECT_EQ(RunToMenu(), order);

    // The menu is there and the loading screen is gone.
    for (int i = 0; i < 3; ++i)
        hge_test::StepFrame();
    EXPECT_TRUE(g_startupFinished);
    EXPECT_EQ(m_app->entityManager->screens.back(), Find<CMenuScreen>());
}

TEST_F(GameAppTest, ClosingTheWindowDuringTheLogosEndsAtOnce)
{
    CGameApp* app = Start();
    hge_test::StepFrame();
    hge_test::RequestClose();
    EXPECT_FALSE(hge_test::StepFrame());
    EXPECT_FALSE(app->quit) << "the quit path is not asked";
}

TEST_F(GameAppTest, AfterStartUpClosingGoesThroughTheQuitPath)
{
    CGameApp* app = Start();
    RunToMenu();
    hge_test::StepFrame();
    ASSERT_TRUE(g_startupFinished);

    app->hge->Ini_SetInt("SYSTEM", "Windowed", 7);
    hge_test::RequestClose();
    hge_test::StepFrame();
    EXPECT_TRUE(app->quit);
    EXPECT_EQ(app->hge->Ini_GetInt("SYSTEM", "Windowed", -1),
              app->hge->System_GetState(HGE_WINDOWED) ? 1 : 0);
    EXPECT_FALSE(hge_test::StepFrame());
}

TEST_F(GameAppTest, ExitQuestionFromTheMenu)
{
    // With a player, so that no new-profile screen covers the menu.
    WriteStore("Ann");
    CGameApp* app = Start();
    ASSERT_TRUE(GetGameData()->SelectProfile("Ann"));
    RunToMenu();
    hge_test::StepFrame();

    hge_test::PushKey(HGEK_ESCAPE, true);
    hge_test::StepFrame();
    hge_test::PushKey(HGEK_ESCAPE, false);
    for (int i = 0; i < 3; ++i)
        hge_test::StepFrame();
    CQuestionScreen* question = Find<CQuestionScreen>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->GetName(), "Q_EXIT");
    EXPECT_EQ(question->textKey, "Q_QUIT");
    EXPECT_FALSE(app->quit);

    for (int i = 0; i < 20; ++i)
        hge_test::StepFrame();
    hge_test::PushKey(HGEK_ENTER, true);
    hge_test::StepFrame();
    hge_test::PushKey(HGEK_ENTER, false);
    hge_test::StepFrame();
    EXPECT_TRUE(app->quit);
}

// Every kind of damaged store: the flag is set, the store emptied, the file
// kept aside, and the menu says so once, before the new-profile screen.
TEST_F(GameAppTest, DamagedProfileStore)
{
    enum Damage {
        ChecksumWithProfile,
        ChecksumWithoutProfile,
        Truncated,
        Garbage,
        Empty,
        Unreadable,
        Nested100000,
        Nested20000InAStore,
        SevenProfiles
    };
    const struct {
        const char* what;
        Damage damage;
    } cases[] = {
        {"checksum, a profile read", ChecksumWithProfile},
        {"checksum, no profile read", ChecksumWithoutProfile},
        {"truncated", Truncated},
        {"garbage", Garbage},
        {"empty", Empty},
        {"unreadable", Unreadable},
        // The reproducers: a crash at every start, and two minutes and 2 GB.
        {"nested 100,000 deep", Nested100000},
        {"20,000 levels inside a store", Nested20000InAStore},
        {"more profiles than save files", SevenProfiles},
    };
    auto nested = [](int levels) {
        std::string text;
        for (int k = 0; k < levels; ++k)
            text += "<a>";
        for (int k = 0; k < levels; ++k)
            text += "</a>";
        return text;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Afresh();
        const std::string file = "Zeltworks/Tarvelo/users.xml";
        if (c.damage == ChecksumWithProfile || c.damage == Truncated) {
            WriteStore("Ann");
            std::string text = m_folder.Read(file);
            const size_t at = text.find("<crc>");
            ASSERT_NE(at, std::string::npos);
            if (c.damage == Truncated)
                text.resize(text.size() / 2);
            else
                text.replace(at, 5, "<crc>1");
            m_folder.Write(file, text);
        } else if (c.damage == Nested100000) {
            m_folder.Write(file, nested(100000));
        } else if (c.damage == Nested20000InAStore) {
            WriteStore("Ann");
            std::string text = m_folder.Read(file);
            text.insert(text.find("</AllUsers>"), nested(20000));
            m_folder.Write(file, text);
        } else if (c.damage == SevenProfiles) {
            WriteStore("Ann");
            m_folder.Write(file, apptest::Edited(m_folder.Read(file), [](TiXmlElement& main) {
                TiXmlElement* users = main.FirstChildElement("AllUsers");
                const TiXmlElement model = *users->FirstChildElement("player");
                for (int k = 1; k < 7; ++k) {
                    TiXmlElement copy = model;
                    copy.SetAttribute("name", "P" + std::to_string(k));
                    users->InsertEndChild(copy);
                }
            }));
        } else if (c.damage == ChecksumWithoutProfile) {
            m_folder.Write(file, "<Main><AllUsers/><crc>99</crc></Main>");
        } else if (c.damage == Garbage) {
            m_folder.Write(file, "PK\x03\x04 not a profile store }{");
        } else if (c.damage == Empty) {
            m_folder.Write(file, "");
        } else {
            std::filesystem::create_directory(m_folder.File(file));
        }

        CGameApp* app = Start();
        EXPECT_TRUE(app->profilesCorrupted);
        EXPECT_EQ(GetGameData()->GetProfileCount(), 0u);
        EXPECT_TRUE(apptest::Exists(Store() + "users.xml.bad"));

        RunToMenu();
        int messages = 0;
        bool messageFirst = false;
        for (int i = 0; i < 40; ++i) {
            hge_test::StepFrame();
            if (CWinMiniGameScreen* m = Find<CWinMiniGameScreen>()) {
                EXPECT_EQ(m->GetName(), "ProfilesIsCorrupted");
                if (messages == 0)
                    messageFirst = Find<CPNameScreen>() == nullptr;
                messages = 1;
            }
        }
        EXPECT_EQ(messages, 1);
        EXPECT_TRUE(messageFirst);
        EXPECT_FALSE(app->profilesCorrupted);
    }
}

TEST_F(GameAppTest, QuitAndShutdownKeepTheProfiles)
{
    WriteStore("Ann");
    CGameApp* app = Start();
    ASSERT_EQ(GetGameData()->GetProfileCount(), 1u);
    app->Quit();
    EXPECT_TRUE(app->quit);
    delete m_app;
    m_app = nullptr;

    GetGameData()->ClearProfiles();
    EXPECT_TRUE(GetGameData()->LoadProfiles());
    EXPECT_EQ(GetGameData()->GetProfileCount(), 1u);
}

// A store that was read is written so that the next start reads it whole: a
// text that the parser would read back changed is written as it reads back,
// or its checksum fails at the next start and every profile goes. Bytes the
// parser misreads are refused at the first start instead, and only then.
TEST_F(GameAppTest, AStoreReadAtOneStartIsReadWholeAtTheNext)
{
    // The fuzz find: a HairCorrect of the bytes ED E3 05, whose lead byte
    // swallows the next two; it was written back as ED E3 "&#x05;".
    const std::string find =
        "<?xml version=\"1.0\" ?>\n<Main><AllUsers><player name=\"Ugo\"><experience>25</experience>"
        "<active>1</active><Interface><sex>1</sex><HairCorrect>\xed\xe3\x05</HairCorrect></Interface></player>"
        "<player name=\"Ama\"><Interface><sex>0</sex></Interface></player></AllUsers><crc>94</crc></Main>\n";
    const struct {
        const char* what;
        const char* hair;    // the HairCorrect text as stored, or nullptr for the find itself
        const char* read;    // Ugo's HairCorrect at the first start; nullptr: the store is refused
        const char* readAs;  // and at the second
    } cases[] = {
        {"a character cut short (the find)", nullptr, nullptr, nullptr},
        {"a blank by reference before the text", "&#x20;flower", " flower", "flower"},
        {"a blank by reference after the text", "flower&#x20;", "flower ", "flower"},
        {"two blanks inside, one by reference", "big &#x20;bone", "big  bone", "big bone"},
        {"only a blank", "&#x20;", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Afresh();
        std::string text = find;
        if (c.hair) {
            text.replace(text.find("\xed\xe3\x05"), 3, c.hair);
            // The checksum the game computes over the file as it reads it.
            TiXmlDocument doc;
            doc.Parse(text.c_str());
            ASSERT_FALSE(doc.Error());
            const std::string crc =
                std::to_string(ComputeXmlChecksum(*doc.RootElement()->FirstChildElement("AllUsers")));
            text.replace(text.find("<crc>94<"), 8, "<crc>" + crc + "<");
        }
        m_folder.Write("Zeltworks/Tarvelo/users.xml", text);

        for (const char* start : {"first start", "second start"}) {
            SCOPED_TRACE(start);
            const bool first = std::string(start) == "first start";
            CGameApp* app = Start();
            CGameData* data = GetGameData();
            if (c.read) {
                EXPECT_FALSE(app->profilesCorrupted);
                ASSERT_EQ(data->GetProfileCount(), 2u);
                EXPECT_EQ(data->profiles[0]->Interface.hair.correct, first ? c.read : c.readAs);
            } else {
                // Kept aside and told at the first start; the second reads
                // the store the first one wrote.
                EXPECT_EQ(app->profilesCorrupted, first);
                EXPECT_EQ(data->GetProfileCount(), 0u);
                EXPECT_EQ(m_folder.Read("Zeltworks/Tarvelo/users.xml.bad"), find);
            }
            // The entries name no save file: the first start gives each its
            // own and keeps the store as read; the second keeps nothing more.
            EXPECT_FALSE(apptest::Exists(Store() + "users.xml.bad.1"));
            app->Quit();
            delete m_app;
            m_app = nullptr;
            data->ClearProfiles();
        }
    }
}

TEST_F(GameAppTest, FocusLossOpensTheMenuOnlyOnARunningIslandAndQuitSavesIt)
{
    WriteStore("Ann");
    CGameApp* app = Start();
    RunToMenu();
    ASSERT_TRUE(GetGameData()->SelectProfile("Ann"));
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    auto* root = new CPlayScreen;
    root->name = "PlayScreen";
    app->entityManager->Add(root);
    root->CreateGameScreen();
    CTerrainScreen* island = root->gameScreen;
    ASSERT_NE(island, nullptr);
    island->world->newGame = false;  // no hint question over the island

    auto pauseMenuAsked = [app] {
        int n = 0;
        for (auto* list : {&app->entityManager->entities, &app->entityManager->pending})
            for (CEntity* e : *list)
                if (dynamic_cast<CPlayMenuScreen*>(e) && !e->dead)
                    ++n;
        return n;
    };
    auto runsWithoutFocus = [app] { return app->hge->System_GetState(HGE_DONTSUSPEND); };

    // While the island fades in it takes no Menu press: were the game to
    // run on without focus, it would do so with no pause menu at all, the
    // tribe living on while the player is away.
    ASSERT_TRUE(hge_test::StepFrame());
    ASSERT_LT(island->world->GetAbsoluteAlpha(), 1.0f);
    EXPECT_FALSE(app->OnFocusLost());
    EXPECT_EQ(pauseMenuAsked(), 0);
    EXPECT_FALSE(runsWithoutFocus());
    EXPECT_FALSE(app->OnFocusGain());

    for (int i = 0; i < 100 && island->world->GetAbsoluteAlpha() < 1.0f; ++i)
        ASSERT_TRUE(hge_test::StepFrame());
    ASSERT_FLOAT_EQ(island->world->GetAbsoluteAlpha(), 1.0f);
    auto* cover = new CScreenEntity("cover");
    const struct {
        const char* what;
        bool covered;
        int asked;
    } cases[] = {
        {"paused under another window: nothing", true, 0},
        {"running: presses Menu", false, 1},
    };
    app->entityManager->Add(cover);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        hge_test::ClearLog();
        if (c.covered)
            app->entityManager->PushScreen(cover);
        else
            app->entityManager->RemoveScreen(cover);
        ASSERT_TRUE(hge_test::StepFrame());
        EXPECT_EQ(island->paused, c.covered);
        EXPECT_FALSE(app->OnFocusLost());
        EXPECT_EQ(pauseMenuAsked(), c.asked);
        // The game runs on, showing the pause menu, until the focus is back.
        EXPECT_EQ(runsWithoutFocus(), c.asked == 1);
        EXPECT_FALSE(app->OnFocusGain());
        EXPECT_FALSE(runsWithoutFocus());
    }
    cover->Kill();

    const std::string save = player->save_file;
    std::filesystem::remove(save);
    app->Quit();
    EXPECT_TRUE(app->quit);
    EXPECT_EQ(root->gameScreen, nullptr);
    EXPECT_TRUE(player->save);
    EXPECT_TRUE(std::filesystem::exists(save));
    delete m_app;
    m_app = nullptr;

    // users.xml keeps that the player has a saved game to continue.
    GetGameData()->ClearProfiles();
    ASSERT_TRUE(GetGameData()->LoadProfiles());
    ASSERT_EQ(GetGameData()->GetProfileCount(), 1u);
    EXPECT_TRUE(GetGameData()->profiles.front()->save);
    EXPECT_EQ(GetGameData()->profiles.front()->save_file, save);
}

// A write killed midway leaves its mkstemp file beside the file it replaces
// (the store, a save, the settings copy, the write test's, the newest crash
// report, the editor's unsaved work under any of its numbers: once only the
// first of those was cleaned); the next start removes exactly those and
// nothing else of the folder.
TEST_F(GameAppTest, StartRemovesOnlyTheTemporariesOfKilledWrites)
{
    WriteStore("Ann");
    const std::vector<std::string> stale = {"users.xml.tmpAb12Cd",
                                            "1.xml.tmpXYZ123",
                                            "6.xml.tmp000000",
                                            "app.ini.tmpq1w2e3",
                                            "writetest.dat.tmpzzzzzz",
                                            "editor_unsaved.xml.tmpab12cd",
                                            "editor_unsaved.xml.1.tmpab12cd",
                                            "editor_unsaved.xml.2.tmpXy9z8w",
                                            "editor_unsaved.xml.17.tmp123456",
                                            "memory.dmp0.zip.tmpk3j9qa"};
    const std::vector<std::string> kept = {"users.xml.tmp",       "users.xml.tmpABCDEFG", "users.xml.tmpAB-12C",
                                           "7.xml.tmpabcdef",     "notes.txt.tmpabcdef",  "1.xml.bad",
                                           "x1.xml.tmpabcdef",    "users.xml.tmpab12cd.bak",
                                           "1.xml.1.tmpabcdef",   "editor_unsaved.xml.01.tmpabcdef",
                                           "editor_unsaved.xml..tmpabcdef", "editor_unsaved.xml.1a.tmpabcdef",
                                           "editor_unsaved.xml.1", "memory.dmp1.zip.tmpabcdef",
                                           "memory.dmp0.zip"};
    for (const std::string& name : stale)
        m_folder.Write("Zeltworks/Tarvelo/" + name, "<Main>half");
    for (const std::string& name : kept)
        m_folder.Write("Zeltworks/Tarvelo/" + name, "mine");
    std::filesystem::create_directory(Store() + "2.xml.tmpfolder");
    Start();
    for (const std::string& name : stale) {
        EXPECT_FALSE(apptest::Exists(Store() + name)) << name;
        bool logged = false;
        for (const std::string& line : hge_test::LogLines())
            logged = logged || line == "-WARNING: Removed " + Store() + name + ", left by a write that never finished";
        EXPECT_TRUE(logged) << name;
    }
    for (const std::string& name : kept)
        EXPECT_EQ(m_folder.Read("Zeltworks/Tarvelo/" + name), "mine") << name;
    EXPECT_TRUE(std::filesystem::is_directory(Store() + "2.xml.tmpfolder"));
    EXPECT_EQ(GetGameData()->GetProfileCount(), 1u);
}

// The engine fails to start: the destructor runs at once, before the store
// was read, and must leave the stored profiles as they are. In a child so
// the store starts unread.
TEST_F(GameAppTest, FailedStartNeverEmptiesTheStoredProfiles)
{
    WriteStore("Ann");
    const std::string before = m_folder.Read("Zeltworks/Tarvelo/users.xml");
    const int status = apptest::RunInChild([] {
        hge_test::UseNullBackend(false);
        CGameApp* app = new CGameApp();
        const bool started = app->Init();
        delete app;
        return started ? 1 : 0;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the start should have failed";
    EXPECT_EQ(m_folder.Read("Zeltworks/Tarvelo/users.xml"), before);
}

// One copy of the game per storage folder. A second one started while the
// first runs says so in a message box and stops before it reads or writes
// anything there, the first one's logs included; once the first has gone,
// the next start runs as usual.
TEST_F(GameAppTest, ASecondCopyOnTheStorageFolderSaysSoAndTouchesNothing)
{
    WriteStore("Ann");
    Start();
    auto folder = [this] {
        std::vector<std::pair<std::string, std::string>> files;
        for (const auto& e : std::filesystem::directory_iterator(Store()))
            files.emplace_back(e.path().filename().string(), m_folder.Read("Zeltworks/Tarvelo/" +
                                                                            e.path().filename().string()));
        std::sort(files.begin(), files.end());
        return files;
    };
    const auto before = folder();
    MessageBox::ClearRecorded();

    CGameApp* second = new CGameApp();
    EXPECT_FALSE(second->Init());
    delete second;
    EXPECT_EQ(folder(), before);
    ASSERT_EQ(MessageBox::Recorded().size(), 1u);
    EXPECT_EQ(MessageBox::Recorded()[0].text.rfind("Tarvelo is already running. ", 0), 0u)
        << MessageBox::Recorded()[0].text;
    EXPECT_EQ(MessageBox::Recorded()[0].caption, "Tarvelo");
    EXPECT_EQ(GetGameData()->GetProfileCount(), 1u) << "the first copy's players stay as they were";

    delete m_app;
    m_app = nullptr;
    GetGameData()->ClearProfiles();
    MessageBox::ClearRecorded();
    Start();
    EXPECT_TRUE(MessageBox::Recorded().empty());
    EXPECT_EQ(GetGameData()->GetProfileCount(), 1u);
}

TEST_F(GameAppTest, FrameWritesTheRealWindowModeAndRereadsOptions)
{
    WriteStore("Ann");
    CGameApp* app = Start();
    ASSERT_TRUE(GetGameData()->SelectProfile("Ann"));
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    const bool real = app->hge->System_GetState(HGE_WINDOWED);
    app->hge->Ini_SetInt("SYSTEM", "Windowed", real ? 0 : 1);
    player->options.Windowed = 5;
    app->OnFrame(0.0f);
    EXPECT_EQ(app->hge->Ini_GetInt("SYSTEM", "Windowed", -1), real ? 1 : 0);
    EXPECT_EQ(player->options.Windowed, real ? 1 : 0);

    // In step: nothing is touched.
    player->options.Windowed = 5;
    app->OnFrame(0.0f);
    EXPECT_EQ(player->options.Windowed, 5);
}

// The storage copy of app.ini comes from the shipped file only. A copy that
// lacks keys (as an earlier start without the data folder left it) gets them
// with their shipped values; what the player set stays.
TEST_F(GameAppTest, SettingsCopyGetsTheShippedKeysItLacks)
{
    struct Case {
        const char* what;
        const char* copy;  // null: no copy yet
        int windowed;
        float music;
    };
    const Case cases[] = {
        {"first start copies the shipped file", nullptr, 1, 0.8f},
        {"copy left by a start without data", "[SYSTEM]\nWindowed=0\n[DEBUG]\nDebugInfo=1\n", 0, 0.8f},
        {"player's values kept", "[SYSTEM]\nwindowed=0\nMusicVolume=0.25\n", 0, 0.25f},
    };
    const std::string shipped = apptest::ReadFile("app.ini");
    ASSERT_NE(shipped.find("[LANGUAGES]"), std::string::npos) << "the build's app.ini";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        std::filesystem::create_directories(Store());
        if (c.copy)
            m_folder.Write("Zeltworks/Tarvelo/app.ini", c.copy);
        CGameApp* app = Start();
        HGE* hge = app->hge;
        EXPECT_EQ(hge->Ini_GetInt("SYSTEM", "Windowed", -1), c.windowed);
        EXPECT_EQ(app->hge->System_GetState(HGE_WINDOWED), c.windowed != 0);
        EXPECT_FLOAT_EQ(hge->Ini_GetFloat("SYSTEM", "MusicVolume", -1.0f), c.music);
        EXPECT_EQ(hge->Ini_GetInt("SYSTEM", "SysCursor", -1), 1);
        EXPECT_FLOAT_EQ(hge->Ini_GetFloat("SYSTEM", "SoundVolume", -1.0f), 1.0f);
        EXPECT_STREQ(hge->Ini_GetString("LANGUAGES", "0", ""), "data\\Text\\English.txt");
        EXPECT_EQ(hge->Ini_GetInt("DEBUG", "DebugInfo", -1), 0);
        if (!c.copy) {
            EXPECT_EQ(m_folder.Read("Zeltworks/Tarvelo/app.ini"), shipped);
        }
        std::string copy = m_folder.Read("Zeltworks/Tarvelo/app.ini");
        std::transform(copy.begin(), copy.end(), copy.begin(), [](unsigned char ch) { return std::tolower(ch); });
        EXPECT_EQ(copy.find("windowed="), copy.rfind("windowed=")) << "no key twice";
    }
}

// Every frame looks at the window mode: a settings file out of step is
// put right by the next frame, however short the frames.
TEST_F(GameAppTest, EveryFrameLooksAtTheWindowMode)
{
    CGameApp* app = Start();
    hge_test::SetFrameDelta(1.0f / 300.0f);
    const int real = app->hge->System_GetState(HGE_WINDOWED) ? 1 : 0;
    for (int frame = 0; frame < 10; ++frame) {
        SCOPED_TRACE(frame);
        app->hge->Ini_SetInt("SYSTEM", "Windowed", 1 - real);
        hge_test::StepFrame();
        EXPECT_EQ(app->hge->Ini_GetInt("SYSTEM", "Windowed", -1), real);
    }
}

TEST_F(GameAppTest, SmallDesktopWarnsAboutWindowedMode)
{
    struct Case {
        int w, h;
        size_t boxes;
    };
    for (const Case& c : {Case{800, 600, 1}, Case{1024, 768, 0}, Case{800, 768, 0}}) {
        SCOPED_TRACE(c.w);
        TearDown();
        SetUp();
        DesktopSize::SetHeadlessSize(c.w, c.h);
        std::filesystem::create_directories(Store());
        m_folder.Write("Zeltworks/Tarvelo/app.ini", "[SYSTEM]\nWindowed=1\n");
        Start();
        size_t boxes = 0;
        for (const auto& b : MessageBox::Recorded())
            if (b.text == "This resolution does not support windowed mode." && b.caption == "Windowed mode")
                ++boxes;
        EXPECT_EQ(boxes, c.boxes);
    }
}

// The storage-folder box's opening and players sentences.
const char* const kStorageNotWritable =
    "Tarvelo cannot write to the folder that keeps your players and saved islands:\n";
const char* const kStorageUnknown =
    "Tarvelo cannot tell which folder should keep your players and saved islands: neither XDG_DATA_HOME nor HOME "
    "names one (each must be a full path, starting with /).";
const char* const kStoragePlayersHidden =
    "The players of the usual folder are not shown until it can be written to again; nothing in it is changed. Make "
    "sure that folder exists and that you may write to it (or free some disk space), then start the game again.";
const char* const kStoragePlayersUnknown =
    "The players kept in your usual folder are not shown this time; nothing in it is changed. Start the game with "
    "HOME set to your home folder to see them again.";

// A regular file where a level of the storage folder should be, or where
// XDG_DATA_HOME points: no folder can be made there, whoever the player is.
// Without HOME and XDG_DATA_HOME (or with only a relative one) there is no
// usual folder at all. The box names the folder the game tried, or says why
// there is none (once it named nothing and went on at once with the folder
// used instead), where the game saves this time and why the usual players
// are missing.
TEST_F(GameAppTest, UnwritableStorageFolderFallsBackToTheCurrentFolder)
{
    const std::string notWritable = kStorageNotWritable, unknown = kStorageUnknown;
    const std::string hidden = kStoragePlayersHidden, unknownPlayers = kStoragePlayersUnknown;
    const std::string file = m_folder.Path() + "a-file";
    struct Case {
        const char* what;
        std::string xdg;  // empty: unset
        bool home;
        std::string opening;
        std::string players;
    };
    const Case cases[] = {
        {"a file in the place of the folder's first level", m_folder.Path(), true, notWritable + Store(), hidden},
        {"XDG_DATA_HOME names a file", file, true, notWritable + file + "/Zeltworks/Tarvelo/", hidden},
        {"neither HOME nor XDG_DATA_HOME", "", false, unknown, unknownPlayers},
        {"XDG_DATA_HOME relative, no HOME", "relative/data", false, unknown, unknownPlayers},
    };
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    const std::string current = std::filesystem::current_path().string() + "/";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AfreshWithAFileForTheUsualFolder();
        m_folder.Write("a-file", "a file XDG_DATA_HOME names");
        if (!c.xdg.empty())
            setenv("XDG_DATA_HOME", c.xdg.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        if (!c.home)
            unsetenv("HOME");
        const std::string folder = CGameApp::MakeStorageFolder("Zeltworks\\Tarvelo\\", ".");
        setenv("HOME", home.c_str(), 1);
        EXPECT_EQ(folder, "./");
        ASSERT_EQ(MessageBox::Recorded().size(), 1u);
        EXPECT_EQ(MessageBox::Recorded()[0].caption, "Storage path error");
        EXPECT_EQ(MessageBox::Recorded()[0].text,
                  c.opening + "\nThis time the game keeps its players and saved islands in this folder instead:\n" +
                      current + "\n" + c.players +
                      "\nSettings you change this time (in Options, say) last only until you close the game: the "
                      "game never writes over its own installed files.");
        EXPECT_EQ(m_folder.Read("Zeltworks"), "a file in the folder's place");
        EXPECT_EQ(m_folder.Read("a-file"), "a file XDG_DATA_HOME names");
        EXPECT_FALSE(std::filesystem::exists("relative")) << "a relative folder is no folder";
    }
}

// With the usual folder unwritable and the folder used instead read-only
// too (an installation only root may write), the box once said the game
// kept its players and saved islands there, which it could not write
// either. It says that nothing is kept this time; a folder used instead that
// can be written is named as before. Nothing pretends to work: a save of
// the players fails and is told. The start runs in a child that obeys file
// modes even when the tests run as root; it answers the folder, the boxes
// and how the save went.
TEST_F(GameAppTest, AFolderUsedInsteadThatCannotBeWrittenEitherIsToldAsKeepingNothing)
{
    const std::string notWritable = kStorageNotWritable, unknown = kStorageUnknown;
    const std::string hidden = kStoragePlayersHidden, unknownPlayers = kStoragePlayersUnknown;
    const std::string settings = "\nSettings you change this time (in Options, say) last only until you close the "
                                 "game: the game never writes over its own installed files.";
    const std::string keptThere = "\nThis time the game keeps its players and saved islands in this folder instead:\n";
    const std::string keptNowhere = "\nNor can it write to the folder it would use instead:\n";
    const std::string nothingKept = "So this time no players or saved islands are kept: players you make and islands "
                                    "you play are lost when you close the game.\n";
    struct Case {
        const char* what;
        bool usualKnown;
        mode_t programMode;  // of the folder used instead
        bool nothingKept;
    };
    const Case cases[] = {
        {"the folder used instead writable", true, 0755, false},
        {"the folder used instead read-only", true, 0555, true},
        {"no usual folder, the one used instead writable", false, 0755, false},
        {"no usual folder, the one used instead read-only", false, 0555, true},
    };
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AfreshWithAFileForTheUsualFolder();
        std::filesystem::remove_all(m_folder.Path() + "program");
        std::filesystem::create_directory(m_folder.Path() + "program");
        const std::string program = m_folder.Path() + "program";
        ASSERT_EQ(::chmod(program.c_str(), c.programMode), 0);
        if (!c.usualKnown) {
            unsetenv("XDG_DATA_HOME");
            unsetenv("HOME");
        }
        const ChildOutput end = RunInChildReading([&](int out) {
            if (!ObeyFileModes())
                _exit(3);
            const std::string folder = CGameApp::MakeStorageFolder("Zeltworks\\Tarvelo\\", program);
            std::string said = folder + "\n";
            for (const MessageBox::Shown& box : MessageBox::Recorded())
                said += "[" + box.caption + "] " + box.text + "\n";
            CGameData* data = GetGameData();
            data->storageFolder = folder;
            const bool made = data->CreateProfile("Ann", SAppearance());
            const bool saved = made && data->SaveProfiles();
            said += saved ? "saved" : "not saved";
            said += GetSaveFailureNotice()->IsPending() ? ", told" : ", not told";
            SafeText::WriteAll(out, said.data(), said.size());
            _exit(0);
        });
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_DATA_HOME", m_folder.Path().c_str(), 1);
        ::chmod(program.c_str(), 0755);
        ASSERT_TRUE(WIFEXITED(end.status)) << end.status;
        ASSERT_EQ(WEXITSTATUS(end.status), 0) << "file modes not obeyed";
        const std::string opening = c.usualKnown ? notWritable + Store() : unknown;
        const std::string players = c.usualKnown ? hidden : unknownPlayers;
        const std::string shown = std::filesystem::canonical(program).string() + "/\n";
        const std::string where = c.nothingKept ? keptNowhere + shown + nothingKept : keptThere + shown;
        EXPECT_EQ(end.output, program + "/\n[Storage path error] " + opening + where + players + settings + "\n" +
                                  (c.nothingKept ? "not saved, told" : "saved, not told"));
    }
}

// The whole start with nothing writable: the program's folder read-only
// (here the build's installation, its data folder by a link, as the current
// folder) and the usual folder impossible. One box is shown, and true: it
// says nothing is kept. The folder's lock cannot be taken there, but no
// second box warns that two copies could write over each other's players,
// as no copy can write there at all. In a child that obeys file modes; it
// answers the boxes.
TEST_F(GameAppTest, ANowhereWritableStartShowsOneTrueBox)
{
    std::filesystem::remove_all(m_folder.Path() + "Zeltworks");
    m_folder.Write("Zeltworks", "a file in the folder's place");
    const std::string program = m_folder.Path() + "program";
    const std::string build = std::filesystem::current_path().string() + "/";
    std::filesystem::create_directory(program);
    std::filesystem::create_directory_symlink(build + "data", program + "/data");
    for (const char* name : {"app.ini", CInstallationManifest::FileName})
        std::filesystem::copy_file(build + name, program + "/" + name);
    ASSERT_EQ(::chmod(program.c_str(), 0555), 0);
    const ChildOutput end = RunInChildReading([&](int out) {
        if (!ObeyFileModes() || ::chdir(program.c_str()) != 0)
            _exit(3);
        CGameApp* app = new CGameApp();
        const bool started = app->Init();
        for (int frame = 0; started && frame < 20; ++frame)
            hge_test::StepFrame();
        std::string said = started ? "started\n" : "not started\n";
        for (const MessageBox::Shown& box : MessageBox::Recorded())
            said += "[" + box.caption + "] " + box.text + "\n";
        SafeText::WriteAll(out, said.data(), said.size());
        _exit(0);
    });
    ::chmod(program.c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(end.status)) << end.status;
    ASSERT_EQ(WEXITSTATUS(end.status), 0) << "file modes not obeyed";
    EXPECT_EQ(end.output.rfind("started\n[Storage path error] ", 0), 0u) << end.output;
    EXPECT_NE(end.output.find("\nNor can it write to the folder it would use instead:\n" +
                              std::filesystem::canonical(program).string() + "/\nSo this time no players or saved "
                              "islands are kept"),
              std::string::npos)
        << end.output;
    EXPECT_EQ(std::count(end.output.begin(), end.output.end(), '['), 1) << "one box";
}

// A folder in the lock file's place once left the lock untaken, so a second
// copy ran beside the first and the later quit emptied the first one's
// players. It is kept aside and a lock file made: the second copy is refused.
TEST_F(GameAppTest, AFolderAtTheLockFileNoLongerLetsASecondCopyStart)
{
    WriteStore("Ann");
    std::filesystem::create_directories(Store() + "app.lock/inside");
    Start();
    EXPECT_TRUE(MessageBox::Recorded().empty()) << "the folder is locked: nothing to tell";
    EXPECT_TRUE(std::filesystem::is_regular_file(Store() + "app.lock"));
    EXPECT_TRUE(std::filesystem::is_directory(Store() + "app.lock.bad/inside"));
    bool logged = false;
    for (const std::string& line : hge_test::LogLines())
        logged = logged || line.find(Store() + "app.lock was not a regular file; kept aside as " + Store() +
                                     "app.lock.bad") != std::string::npos;
    EXPECT_TRUE(logged);

    CGameApp* second = new CGameApp();
    EXPECT_FALSE(second->Init());
    delete second;
    ASSERT_EQ(MessageBox::Recorded().size(), 1u);
    EXPECT_EQ(MessageBox::Recorded()[0].text.rfind("Tarvelo is already running. ", 0), 0u);
    EXPECT_EQ(GetGameData()->GetProfileCount(), 1u);
}

// A lock file the player may not open (left at mode 0600 by a start as
// another user) once let two copies run, each warning that the folder could
// not be marked. The folder is the player's: the file is kept aside, a new
// lock file made, nothing told but the log line, and a second copy refused.
// The start runs in a child that obeys file modes even when the tests run as
// root; it answers which check failed (0: none).
TEST_F(GameAppTest, ALockFileThatCannotBeOpenedNoLongerLetsASecondCopyStart)
{
    WriteStore("Ann");
    const std::string lock = Store() + "app.lock";
    ASSERT_TRUE(std::ofstream(lock).good());
    ASSERT_EQ(::chmod(lock.c_str(), 0000), 0);
    const std::string said = "-WARNING: " + lock + " could not be opened (" + std::strerror(EACCES) +
                             "); kept aside as " + lock + ".bad and a new lock file made.";
    const int status = apptest::RunInChild([&] {
        if (!ObeyFileModes())
            return 1;
        CGameApp* app = new CGameApp();
        if (!app->Init())
            return 2;
        if (!MessageBox::Recorded().empty())
            return 3;
        const std::vector<std::string> lines = hge_test::LogLines();
        if (std::count(lines.begin(), lines.end(), said) != 1)
            return 4;
        CGameApp* second = new CGameApp();
        const bool secondRan = second->Init();
        delete second;
        if (secondRan || MessageBox::Recorded().size() != 1 ||
            MessageBox::Recorded()[0].text.rfind("Tarvelo is already running. ", 0) != 0)
            return 5;
        if (GetGameData()->GetProfileCount() != 1u)
            return 6;
        return 0;
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the check that failed";
    struct stat kept;
    ASSERT_EQ(::lstat((lock + ".bad").c_str(), &kept), 0);
    EXPECT_EQ(kept.st_mode & 07777, 0u) << "kept as it was";
    EXPECT_TRUE(std::filesystem::is_regular_file(lock));
}

// A crash report holds the end of both logs of the run beside its report, as
// the game starts it: once, only a test told the reporter where the logs
// were, so the game's reports held the report alone. The game crashes in a
// child, by the signal a player's kill would send.
TEST_F(GameAppTest, ACrashReportHoldsBothLogsOfTheRun)
{
    WriteStore("Ann");
    const int status = apptest::RunInChild([this] {
        CGameApp* app = Start();
        // The reporter is installed once per process, and an earlier test's
        // game installed it in its own folder: this one's stands in for the
        // game's only folder.
        SetCrashArchiveFolder(Store());
        for (int frame = 0; frame < 20; ++frame)
            hge_test::StepFrame();
        app->hge->System_Log("the last line before the crash");
        ::kill(::getpid(), SIGSEGV);
        return 0;
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    const std::string archive = Store() + "memory.dmp0.zip";
    EXPECT_EQ(ZipEntryNames(archive), (std::vector<std::string>{"report.txt", "app.log", "Log.html"}));
    std::string report, appLog, html;
    ASSERT_TRUE(ReadZipEntry(archive, "report.txt", &report));
    EXPECT_NE(report.find("Signal: 11 (SIGSEGV)"), std::string::npos) << report;
    ASSERT_TRUE(ReadZipEntry(archive, "app.log", &appLog));
    EXPECT_EQ(appLog, m_folder.Read("Zeltworks/Tarvelo/app.log"));
    EXPECT_NE(appLog.find("the last line before the crash"), std::string::npos);
    ASSERT_TRUE(ReadZipEntry(archive, "Log.html", &html));
    EXPECT_EQ(html, m_folder.Read("Zeltworks/Tarvelo/Log.html"));
    EXPECT_NE(html.find(CHtmlLog::Footer), std::string::npos);
}

// Where the folder cannot be locked at all (a file system without locks),
// the player is told once that a second copy would go unnoticed, and the
// log says why.
TEST_F(GameAppTest, AFolderThatCannotBeLockedIsToldOnce)
{
    FolderLock::SetLockErrorForTests(ENOLCK);
    Start();
    FolderLock::SetLockErrorForTests(0);
    for (int frame = 0; frame < 100; ++frame)
        hge_test::StepFrame();
    ASSERT_EQ(MessageBox::Recorded().size(), 1u);
    EXPECT_EQ(MessageBox::Recorded()[0].caption, "Tarvelo");
    EXPECT_EQ(MessageBox::Recorded()[0].text,
              "Tarvelo could not mark the folder that keeps your players and saved islands as in use:\n" + Store() +
                  "\nIf the game is started a second time while this copy runs, the second copy cannot notice this "
                  "one, and the two could overwrite each other's players and saved islands. Keep only one copy of "
                  "the game open at a time.");
    size_t logged = 0;
    for (const std::string& line : hge_test::LogLines())
        if (line.find("could not be locked (" + Store() + "app.lock cannot be locked: " +
                      std::strerror(ENOLCK) + ")") != std::string::npos)
            ++logged;
    EXPECT_EQ(logged, 1u);
}

}  // namespace

namespace {

// A sound is tried as .ogg, then as .wav; one that exists in neither form
// is not registered.
TEST_F(GameAppTest, SoundsAreTriedAsOggThenWav)
{
    m_app = new CGameApp();
    m_app->audio = new CAudioManager();
    ASSERT_TRUE(m_app->audio->OpenDevice());
    m_folder.Write("wav_only.wav", TinyWav());
    m_folder.Write("bad_ogg.ogg", "not a sound");
    m_folder.Write("bad_ogg.wav", TinyWav());
    m_folder.Write("ogg_only.ogg", "not a sound either");
    struct Case {
        const char* stem;
        bool loaded;
    };
    for (const Case& c : {Case{"wav_only", true}, Case{"bad_ogg", true}, Case{"ogg_only", false},
                          Case{"missing", false}})
        EXPECT_EQ(m_app->AddSound(c.stem, m_folder.File(c.stem)), c.loaded) << c.stem;
}

// The standard generator is seeded with the time in seconds: a player's
// clock, so every game differs; under a test the test's clock, so a test
// plays the same game in every run.
TEST_F(GameAppTest, TheStandardGeneratorIsSeededByTheTestsClockUnderATestAndByTheTimeForAPlayer)
{
    auto draws = [](unsigned seed) {
        StdSrand(seed);
        std::vector<int> v;
        for (int i = 0; i < 8; ++i)
            v.push_back(StdRand());
        return v;
    };
    auto drawsOfANewApp = [] {
        auto app = std::make_unique<CGameApp>();
        std::vector<int> v;
        for (int i = 0; i < 8; ++i)
            v.push_back(StdRand());
        return v;
    };

    // 80 steps of a quarter second: 20 s on the test's clock.
    hge_test::SetFrameDelta(0.25f);
    for (int i = 0; i < 80; ++i)
        ASSERT_TRUE(hge_test::StepFrame());
    EXPECT_EQ(drawsOfANewApp(), draws(20));

    // A player: the real window chosen, the clock not stepped.
    hge_test::Reset();
    const char* video = std::getenv("TARVELO_VIDEO");
    const std::string keptVideo = video ? video : "";
    unsetenv("TARVELO_VIDEO");
    const unsigned before = static_cast<unsigned>(std::time(nullptr));
    const std::vector<int> played = drawsOfANewApp();
    const unsigned after = static_cast<unsigned>(std::time(nullptr));
    if (video)
        setenv("TARVELO_VIDEO", keptVideo.c_str(), 1);
    bool byTheTime = false;
    for (unsigned t = before; t <= after && !byTheTime; ++t)
        byTheTime = played == draws(t);
    EXPECT_TRUE(byTheTime);
}

}  // namespace

namespace {

// What a hostile player or a broken sync tool leaves at a name of the
// storage folder. `outside` is a folder beside the storage folder.
struct OddThing {
    const char* what;
    void (*make)(const std::string& path, const std::string& outside);
};

void MakeFifoAt(const std::string& path, const std::string&) { ::mkfifo(path.c_str(), 0644); }
void MakeFolderAt(const std::string& path, const std::string&) { ::mkdir(path.c_str(), 0755); }
void MakeDanglingLinkAt(const std::string& path, const std::string& outside)
{
    EXPECT_EQ(::symlink((outside + "missing").c_str(), path.c_str()), 0);
}
void MakeLinkOutsideAt(const std::string& path, const std::string& outside)
{
    EXPECT_EQ(::symlink((outside + "kept.txt").c_str(), path.c_str()), 0);
}
void MakeLinkLoopAt(const std::string& path, const std::string&)
{
    const std::string name = path.substr(path.rfind('/') + 1);
    EXPECT_EQ(::symlink(name.c_str(), path.c_str()), 0);
}
void MakeLinkToStoreAt(const std::string& path, const std::string&)
{
    EXPECT_EQ(::symlink("users.xml", path.c_str()), 0);
}
// The program's starting island, which only the map editor writes.
const std::string kStartingIsland = std::string(TARVELO_BUILD_DIR) + "/data/Map/island_1.xml";
void MakeLinkToTheStartingIslandAt(const std::string& path, const std::string&)
{
    EXPECT_EQ(::symlink(kStartingIsland.c_str(), path.c_str()), 0);
}

// A name the program's folder does not hold: the next start's check would
// not see a file made there, and the map editor would offer it.
const std::string kNotYetInstalled = std::string(TARVELO_BUILD_DIR) + "/data/Map/island_98.xml";
void MakeLinkToANameNotYetInstalledAt(const std::string& path, const std::string&)
{
    EXPECT_EQ(::symlink(kNotYetInstalled.c_str(), path.c_str()), 0);
}
// The installed settings, on the installation's list.
const std::string kInstalledSettings = std::string(TARVELO_BUILD_DIR) + "/app.ini";
// A scratch folder on another file system than the program's (the tests'
// TMPDIR in memory) cannot hold a second name of its file: no row then.
void MakeHardLinkToAnInstallationFileAt(const std::string& path, const std::string&)
{
    if (::link(kInstalledSettings.c_str(), path.c_str()) != 0 && errno != EXDEV)
        ADD_FAILURE() << std::strerror(errno);
}

bool IsLink(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace

// Every name the game writes or reads in its storage folder, each in turn a
// FIFO, a folder, a link to nothing, a link to a file outside the folder, a
// link that loops, a link to the program's starting island, a link to a name
// not yet in the program's folder, a hard link to an installation file (and,
// but for the store and the settings copy, a link to the store), through a start, an
// island played and saved, a setting changed, a crash report, the first
// crash handler's dump (with the folder as the current folder, as when the
// program's folder stands in for it) and the quit: nothing hangs, no file
// outside the folder is touched (the store, a save and the settings copy
// follow a link by their rule, and no further; never to a file of the
// installation), no profile is lost, and what the player is told is true.
TEST_F(GameAppTest, EveryNameOfTheStorageFolderTakesEveryOddThingWithoutHarm)
{
    struct Name {
        const char* name;
        // Read and replaced through a link, by the rule of users.xml.
        bool followsLinks;
    };
    const Name names[] = {
        {"users.xml", true},      {"1.xml", true},          {"app.ini", true},
        {"app.log", false},       {"Log.html", false},      {"app.lock", false},
        {"writetest.dat", false}, {"app.ini.tmp", false},   {"users.xml.tmp", false},
        {"memory.dmp0.zip", false}, {"memory.dmp1.zip", false}, {"memory.dmp2.zip", false},
        {"memory.dmp3.zip", false}, {"memory.dmp4.zip", false}, {"memory.dmp5.zip", false},
        {"users.xml.bad", false},   {"1.xml.bad", false},       {"editor_unsaved.xml", false},
        {"!mdmp.mdmp", false},
    };
    const OddThing things[] = {
        {"a FIFO", MakeFifoAt},
        {"a folder", MakeFolderAt},
        {"a link to nothing outside", MakeDanglingLinkAt},
        {"a link to a file outside", MakeLinkOutsideAt},
        {"a link that loops", MakeLinkLoopAt},
        {"a link to the store", MakeLinkToStoreAt},
        {"a link to the starting island", MakeLinkToTheStartingIslandAt},
        {"a link to a name not yet in the program folder", MakeLinkToANameNotYetInstalledAt},
        {"a hard link to an installation file", MakeHardLinkToAnInstallationFileAt},
    };
    const std::string outsideBytes = "a file of the player's, outside the storage folder\n";
    const std::string islandBytes = ReadWholeFile(kStartingIsland);
    ASSERT_FALSE(islandBytes.empty());
    const std::string settingsBytes = ReadWholeFile(kInstalledSettings);
    ASSERT_FALSE(settingsBytes.empty());
    ASSERT_FALSE(std::filesystem::exists(kNotYetInstalled));
    for (const Name& n : names) {
        for (const OddThing& thing : things) {
            const std::string name = n.name;
            if (thing.make == MakeLinkToStoreAt && (name == "users.xml" || name == "app.ini"))
                continue;
            SCOPED_TRACE(name + " as " + thing.what);
            Afresh();
            ScratchFolder outside;
            outside.Write("kept.txt", outsideBytes);
            const bool store = name == "users.xml";
            if (!store) {
                WriteStore("Ann");
                // Ann has a saved island, so 1.xml is read at Play.
                CGameData* data = GetGameData();
                data->storageFolder = Store();
                ASSERT_TRUE(data->LoadProfiles());
                data->profiles.front()->SetSave(name == "1.xml");
                ASSERT_TRUE(data->SaveProfiles());
                data->ClearProfiles();
            }
            const std::string path = Store() + name;
            thing.make(path, outside.Path());
            if (thing.make == MakeHardLinkToAnInstallationFileAt && !std::filesystem::exists(path)) continue;

            CGameApp* app = Start();
            const bool storeLoops = GetGameData()->profileStoreLinkLoops;
            if (store) {
                ASSERT_TRUE(GetGameData()->CreateProfile("Ann", SAppearance()));
            }
            ASSERT_TRUE(GetGameData()->SelectProfile("Ann"));
            auto* root = new CPlayScreen;
            root->name = "PlayScreen";
            app->entityManager->Add(root);
            root->CreateGameScreen();
            ASSERT_NE(root->gameScreen, nullptr);
            const CTerrainEntity* world = root->gameScreen->world;
            const bool saveLoops = world->saveLinkLoops;
            const bool saveInstalled = world->saveIsInstallationFile;
            const bool saveDamaged = world->loadFailed && !world->saveMissing && !world->saveLinkLoops;
            for (int i = 0; i < 5; ++i)
                ASSERT_TRUE(hge_test::StepFrame());
            app->hge->Ini_SetFloat("SYSTEM", "MusicVolume", 0.25f);
            EXPECT_FLOAT_EQ(app->hge->Ini_GetFloat("SYSTEM", "MusicVolume", 1.0f), 0.25f)
                << "a setting lasts for the run even where it cannot be kept";
            // Every other report slot holds a report, so the rotation meets
            // the odd thing from both sides.
            const bool reportSlot = name.rfind("memory.dmp", 0) == 0;
            const bool crashFile = reportSlot || name == "!mdmp.mdmp";
            struct stat odd = {};
            if (crashFile) {
                ASSERT_EQ(::lstat(path.c_str(), &odd), 0);
            }
            if (reportSlot) {
                for (int slot = 0; slot < 6; ++slot) {
                    const std::string report = Store() + "memory.dmp" + std::to_string(slot) + ".zip";
                    if (report != path) {
                        ASSERT_TRUE(WriteTinyReport(report, "report " + std::to_string(slot)));
                    }
                }
            }
            SetCrashArchiveFolder(Store());
            RotateCrashArchives(0);
            const std::string programFolder = std::filesystem::current_path().string();
            EXPECT_EQ(::chdir(Store().c_str()), 0);
            EXPECT_TRUE(WriteMiniDump(SIGSEGV, nullptr, nullptr, nullptr)) << "the first handler's dump";
            ASSERT_EQ(::chdir(programFolder.c_str()), 0);
            // Renamed aside as it was, never deleted or followed.
            if (crashFile) {
                struct stat aside = {};
                EXPECT_EQ(::lstat((path + ".bad").c_str(), &aside), 0) << "the odd report slot is kept aside";
                EXPECT_EQ(aside.st_mode & S_IFMT, odd.st_mode & S_IFMT);
            }
            root->CloseGameScreen();
            delete m_app;
            m_app = nullptr;

            // Nothing outside, but by a link the rule follows.
            if (!n.followsLinks) {
                EXPECT_EQ(outside.Read("kept.txt"), outsideBytes);
                EXPECT_FALSE(std::filesystem::exists(outside.File("missing")));
            }
            EXPECT_TRUE(std::filesystem::is_regular_file(outside.File("kept.txt")));
            const std::string islandNow = ReadWholeFile(kStartingIsland);
            EXPECT_TRUE(islandNow == islandBytes) << "the starting island was written";
            const std::string settingsNow = ReadWholeFile(kInstalledSettings);
            EXPECT_TRUE(settingsNow == settingsBytes) << "the installed settings were written";
            EXPECT_FALSE(std::filesystem::exists(kNotYetInstalled)) << "a file was made in the program folder";
            // Put back, so that one failure spoils no other row or test.
            if (islandNow != islandBytes)
                std::ofstream(kStartingIsland, std::ios::binary | std::ios::trunc) << islandBytes;
            if (settingsNow != settingsBytes)
                std::ofstream(kInstalledSettings, std::ios::binary | std::ios::trunc) << settingsBytes;
            std::filesystem::remove(kNotYetInstalled);
            // A log that was a second name of an installation file is set
            // aside, a new one made, and both logs say so.
            if (thing.make == MakeHardLinkToAnInstallationFileAt && (name == "app.log" || name == "Log.html")) {
                for (const char* log : {"app.log", "Log.html"})
                    EXPECT_NE(m_folder.Read(std::string("Zeltworks/Tarvelo/") + log)
                                  .find(path + " is a second name of a file of the game's installation"),
                              std::string::npos)
                        << log;
            }
            // A loop stays as it was, never renamed as if kept.
            if (thing.make == MakeLinkLoopAt && n.followsLinks) {
                EXPECT_TRUE(IsLink(path));
                EXPECT_FALSE(std::filesystem::exists(path + ".bad") || IsLink(path + ".bad"));
            }
            // Told the truth: no fallback, no second copy; a loop said once;
            // a damaged save kept where the island says it was.
            for (const MessageBox::Shown& box : MessageBox::Recorded()) {
                EXPECT_EQ(box.text.find("cannot write to the folder"), std::string::npos) << box.text;
                EXPECT_EQ(box.text.find("already running"), std::string::npos) << box.text;
            }
            EXPECT_EQ(storeLoops, store && thing.make == MakeLinkLoopAt);
            EXPECT_EQ(saveLoops, name == "1.xml" && thing.make == MakeLinkLoopAt);
            EXPECT_EQ(saveInstalled, name == "1.xml" && (thing.make == MakeLinkToTheStartingIslandAt ||
                                                         thing.make == MakeLinkToANameNotYetInstalledAt ||
                                                         thing.make == MakeHardLinkToAnInstallationFileAt));
            if (saveDamaged) {
                EXPECT_TRUE(std::filesystem::exists(path + ".bad") || IsLink(path + ".bad"));
            }
            // No profile lost.
            if (!store) {
                CGameData* data = GetGameData();
                data->ClearProfiles();
                data->storageFolder = Store();
                EXPECT_TRUE(data->LoadProfiles());
                EXPECT_EQ(data->GetProfileCount(), 1u);
                data->ClearProfiles();
            }
        }
    }
}

// The storage folder is worked out once, at the start, as the real folder it
// is: its levels found under another letter case, a backslash in
// XDG_DATA_HOME kept as part of a name. The lock, the store, the logs and the
// settings copy all take that one path: the players are shown, a second copy
// is refused, and no other folder is made.
TEST_F(GameAppTest, TheLockAndEveryFileTakeTheOneRealStorageFolder)
{
    const std::string xdg = m_folder.Path() + "a\\b";
    const std::string real = xdg + "/zeltworks/tarvelo/";
    std::filesystem::create_directories(real);
    WriteStore("Ann");
    std::filesystem::copy_file(Store() + "users.xml", real + "users.xml");
    std::filesystem::remove_all(m_folder.Path() + "Zeltworks");
    setenv("XDG_DATA_HOME", xdg.c_str(), 1);

    Start();
    EXPECT_EQ(m_app->storageFolder, real);
    EXPECT_EQ(GetGameData()->storageFolder, real);
    EXPECT_EQ(GetGameData()->GetProfileCount(), 1u) << "the players of the folder are shown";
    for (const char* name : {"app.lock", "app.log", "Log.html", "app.ini", "users.xml"})
        EXPECT_TRUE(std::filesystem::is_regular_file(real + name)) << name;
    EXPECT_FALSE(std::filesystem::exists(m_folder.Path() + "a")) << "no folder a/b";
    EXPECT_FALSE(std::filesystem::exists(xdg + "/Zeltworks")) << "no second storage folder";
    EXPECT_TRUE(MessageBox::Recorded().empty()) << MessageBox::Recorded()[0].text;

    CGameApp* second = new CGameApp();
    EXPECT_FALSE(second->Init());
    delete second;
    ASSERT_EQ(MessageBox::Recorded().size(), 1u);
    EXPECT_EQ(MessageBox::Recorded()[0].text.rfind("Tarvelo is already running. ", 0), 0u)
        << MessageBox::Recorded()[0].text;
}
