// Saves that fail as on a full disk, played through the game: the player is
// told once, in the game's words, where the game stands (over the island,
// over the main menu, or in a message box when the window is closed), and
// the earlier files stay whole. The disk is made full for this process alone
// by a limit on the size of the files it writes.
#include "app/IslandSessionTest.h"

#include "frontend/CPlayMenuScreen.h"
#include "framework/entity/CTimer.h"
#include "framework/gui/CBestTextEntity.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "framework/gui/LookupText.h"
#include "platform/hge/HgeTest.h"
#include "platform/os/MessageBox.h"
#include "support/FileText.h"
#include "support/FullDisk.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <sys/resource.h>

namespace {

using namespace island_session;

// Room for the store (a few KB) but not for an island (tens of KB).
constexpr rlim_t kRoomForTheStoreOnly = 12 * 1024;
// Room for nothing the game writes.
constexpr rlim_t kNoRoom = 64;

class SaveFailureTest : public IslandSessionTest {
protected:
    void SetUp() override {
        IslandSessionTest::SetUp();
        MessageBox::ClearRecorded();
    }

    std::string SavePath() const { return GetGameData()->GetCurrentPlayer()->GetSaveFile(); }
    std::string Saved() const { return ReadWholeFile(SavePath()); }
    std::string Store() const { return ReadWholeFile(GetGameData()->GetProfileStorePath()); }

    // The island's autosave comes due in the next frames.
    void Autosave() {
        CTimer* timer = GetGameData()->GetTerrainScreen()->autosaveTimer;
        ASSERT_NE(timer, nullptr);
        timer->SetTime(timer->duration - 0.01f);
        Frames(3);
    }

    // Every notice window of the session, told or closing.
    int Notices() const {
        int n = 0;
        for (auto* list : {&Manager()->entities, &Manager()->pending})
            for (CEntity* e : *list) n += !e->dead && e->name == "SaveFailed";
        return n;
    }
    CWinMiniGameScreen* Notice() const { return Find<CWinMiniGameScreen>("SaveFailed"); }

    // The texts of the keys, one after the other, as the notice joins them.
    std::string Said(const std::vector<const char*>& keys) const {
        std::string text;
        for (const char* key : keys) {
            const char* said = LookupText(app, key);
            EXPECT_NE(said, nullptr) << key;
            text += (text.empty() ? "" : " ") + std::string(said ? said : key);
        }
        return text;
    }
    // The notice shows over the top screen, with the text of those keys.
    void ExpectNoticeOnTop(const std::vector<const char*>& keys) {
        ASSERT_TRUE(RunUntil([&] { return Notice() && Notice()->GetAbsoluteAlpha() == 1.0f; }, 5.0f)) << ScreensNow();
        EXPECT_EQ(Manager()->screens.back(), Notice());
        ASSERT_NE(Notice()->text, nullptr);
        EXPECT_EQ(Notice()->text->text, Said(keys));
    }
    void CloseNotice() {
        Click(ButtonOf(Notice(), "OK"));
        ASSERT_TRUE(RunUntil([&] { return Notices() == 0; }, 5.0f)) << ScreensNow();
    }
};

TEST_F(SaveFailureTest, AutosavesThatKeepFailingAreToldOnceUntilOneWorks) {
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    ASSERT_NO_FATAL_FAILURE(Autosave());
    const std::string before = Saved();
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(Notices(), 0) << "a save that works says nothing";
    {
        FullDisk full(kRoomForTheStoreOnly);
        ASSERT_NO_FATAL_FAILURE(Autosave());
        ASSERT_NO_FATAL_FAILURE(ExpectNoticeOnTop({"M_ISLAND_NOT_SAVED", "M_SAVE_FAILED_NO_ROOM", "M_SAVE_KEPT"}));
        EXPECT_GT(Notice()->layer, World()->layer);
        ASSERT_NO_FATAL_FAILURE(CloseNotice());
        for (int k = 0; k < 3; ++k) {
            ASSERT_NO_FATAL_FAILURE(Autosave());
            Frames(60);
            EXPECT_EQ(Notices(), 0) << "autosave " << k + 2 << " on the same full disk";
        }
        EXPECT_EQ(Saved(), before) << "the earlier save is whole";
    }
    ASSERT_NO_FATAL_FAILURE(Autosave());
    EXPECT_NE(Saved(), before);
    Frames(60);
    EXPECT_EQ(Notices(), 0);
    {
        FullDisk full(kRoomForTheStoreOnly);
        ASSERT_NO_FATAL_FAILURE(Autosave());
        ASSERT_NO_FATAL_FAILURE(ExpectNoticeOnTop({"M_ISLAND_NOT_SAVED", "M_SAVE_FAILED_NO_ROOM", "M_SAVE_KEPT"}))
            << "a new run of failures is told again";
    }
    EXPECT_TRUE(MessageBox::Recorded().empty());
}

TEST_F(SaveFailureTest, LeavingToTheMenuOnAFullDiskIsToldOverTheMenu) {
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    ASSERT_NO_FATAL_FAILURE(Autosave());
    const std::string saved = Saved();
    const std::string store = Store();
    FullDisk full(kNoRoom);
    Click(ButtonOf(GetGameData()->GetTerrainScreen(), "Menu"));
    ASSERT_TRUE(RunUntil([&] { return Find<CPlayMenuScreen>() && Find<CPlayMenuScreen>()->GetAbsoluteAlpha() == 1.0f; },
                         5.0f))
        << ScreensNow();
    Click(ButtonOf(Find<CPlayMenuScreen>(), "4"));
    // Neither the island nor the store could be written: one notice says both.
    ASSERT_NO_FATAL_FAILURE(ExpectNoticeOnTop({"M_GAME_NOT_SAVED", "M_SAVE_FAILED_NO_ROOM", "M_SAVE_KEPT"}));
    EXPECT_NE(Find<CMenuScreen>(), nullptr);
    EXPECT_EQ(GetGameData()->GetTerrainScreen(), nullptr);
    ASSERT_NO_FATAL_FAILURE(CloseNotice());
    Frames(60);
    EXPECT_EQ(Notices(), 0);
    EXPECT_EQ(Saved(), saved);
    EXPECT_EQ(Store(), store);
}

TEST_F(SaveFailureTest, ClosingTheWindowOnAFullDiskIsToldInAMessageBox) {
    const struct {
        const char* what;
        rlim_t room;
        std::vector<const char*> keys;
    } cases[] = {
        {"the island alone fails", kRoomForTheStoreOnly, {"M_ISLAND_NOT_SAVED", "M_SAVE_FAILED_NO_ROOM", "M_SAVE_KEPT"}},
        {"the island and the store fail", kNoRoom, {"M_GAME_NOT_SAVED", "M_SAVE_FAILED_NO_ROOM", "M_SAVE_KEPT"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!app) {
            // A first start again, on an empty storage folder.
            std::filesystem::remove_all(folder.File("Zeltworks"));
            ResetBackends();
            GetGameData()->ClearProfiles();
            ASSERT_NO_FATAL_FAILURE(StartApplication());
        }
        ASSERT_NO_FATAL_FAILURE(StartNewGame());
        ASSERT_NO_FATAL_FAILURE(Autosave());
        const std::string savePath = SavePath();
        const std::string saved = Saved();
        const std::string expected = Said(c.keys);
        MessageBox::ClearRecorded();
        {
            FullDisk full(c.room);
            app->OnExit();
            for (int i = 0; i < 10 && hge_test::StepFrame(); ++i) {
            }
            delete app;
            app = nullptr;
        }
        // Told once: the store's own failure at shutdown brings no second box.
        ASSERT_EQ(MessageBox::Recorded().size(), 1u);
        EXPECT_EQ(MessageBox::Recorded()[0].text, expected);
        EXPECT_EQ(MessageBox::Recorded()[0].icon, MessageBox::Warning);
        EXPECT_EQ(ReadWholeFile(savePath), saved);
    }
}

// Each failure is told with its own reason, and "kept as it was" only when
// an earlier file is there to keep: a link to nothing holds no earlier save.
TEST_F(SaveFailureTest, AFailedSaveSaysWhyAndWhetherAnEarlierOneIsKept) {
    const struct {
        const char* what;
        // Turns the saves into failing ones; the folder is the storage folder.
        std::function<void(const std::string& save, const std::string& store)> fail;
        rlim_t room;  // 0: no limit
        std::vector<const char*> keys;
    } cases[] = {
        {"the save a link to itself",
         [](const std::string& save, const std::string&) {
             std::filesystem::remove(save);
             std::filesystem::create_symlink(save, save);
         },
         0, {"M_ISLAND_NOT_SAVED", "M_SAVE_FAILED_LINK_LOOP"}},
        {"the save a link into a folder that is not there",
         [](const std::string& save, const std::string&) {
             std::filesystem::remove(save);
             std::filesystem::create_symlink(save + ".gone/1.xml", save);
         },
         0, {"M_ISLAND_NOT_SAVED", "M_SAVE_FAILED_LINK_FOLDER_MISSING"}},
        {"neither file ever written, the disk full",
         [](const std::string& save, const std::string& store) {
             std::filesystem::remove(save);
             std::filesystem::remove(store);
         },
         kNoRoom, {"M_GAME_NOT_SAVED", "M_SAVE_FAILED_NO_ROOM"}},
        {"both written before, the disk full", [](const std::string&, const std::string&) {}, kNoRoom,
         {"M_GAME_NOT_SAVED", "M_SAVE_FAILED_NO_ROOM", "M_SAVE_KEPT"}},
    };
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A save that works ends the last run of failures.
        std::filesystem::remove(SavePath());
        ASSERT_NO_FATAL_FAILURE(Autosave());
        ASSERT_FALSE(Saved().empty());
        c.fail(SavePath(), GetGameData()->GetProfileStorePath());
        hge_test::ClearLog();
        {
            std::unique_ptr<FullDisk> full;
            if (c.room) full = std::make_unique<FullDisk>(c.room);
            ASSERT_NO_FATAL_FAILURE(Autosave());
        }
        ASSERT_NO_FATAL_FAILURE(ExpectNoticeOnTop(c.keys));
        // The log is as true as the notice.
        const bool kept = std::string(c.keys.back()) == "M_SAVE_KEPT";
        const char* said = kept ? "; the earlier file stays as it was" : "; there was no earlier file";
        const auto& lines = hge_test::LogLines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find("Island not saved to ") != std::string::npos && l.find(said) != std::string::npos;
        })) << said;
        ASSERT_NO_FATAL_FAILURE(CloseNotice());
    }
}

}  // namespace
