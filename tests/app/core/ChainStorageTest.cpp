// The storage folders at later points of the task chain, made and read back
// through the real application. With TARVELO_CHAIN_STORAGE set to a folder,
// the test makes the storage folders there instead (maize, first_totem,
// eggs, third_totem) and leaves them, to start the game on by hand:
//   XDG_DATA_HOME=<folder>/eggs ./run.sh
// (the game sets [DEBUG] DebugInfo to 0 at start; set it to 1 in the
// folder's app.ini while the game runs for F11 and NumLock).
#include "support/ChainStorage.h"

#include "app/AppTestSupport.h"
#include "app/CGameApp.h"
#include "frontend/CMenuScreen.h"
#include "platform/audio/AudioTest.h"
#include "platform/hge/HgeTest.h"
#include "platform/os/DesktopSize.h"
#include "platform/os/MessageBox.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace OrbinFramework;
using chain_storage::ChainPoint;

namespace {

class ChainStorageTest : public ::testing::Test {
protected:
    void Start(const std::string& xdg) {
        hge_test::Reset();
        hge_test::UseNullBackend();
        hge_test::SetFrameDelta(0.05f);
        audio_test::UseNullDevice();
        MessageBox::SetRecording(true);
        DesktopSize::SetHeadlessSize(1920, 1080);
        setenv("XDG_DATA_HOME", xdg.c_str(), 1);
        apptest::ResetGameData(xdg + "/Zeltworks/Tarvelo/");
        GetTaskManager()->taskPaths.clear();
        g_startupFinished = true;
        app = std::make_unique<CGameApp>();
        ASSERT_TRUE(app->Init());
        for (int i = 0; i < 2000 && !FindMenu(); ++i) ASSERT_TRUE(hge_test::StepFrame());
    }

    void Stop() {
        app.reset();
        GetGameData()->ClearProfiles();
        audio_test::UseEnvironment();
        unsetenv("XDG_DATA_HOME");
        g_startupFinished = true;
    }

    void TearDown() override { Stop(); }

    bool FindMenu() const {
        for (CEntity* e : app->entityManager->entities)
            if (dynamic_cast<CMenuScreen*>(e) && !e->dead) return true;
        return false;
    }

    std::unique_ptr<CGameApp> app;
    ScratchFolder folder;
};

struct PointCase {
    const char* dir;
    ChainPoint point;
    const char* taskFile;
    int stage;  // an object type the island holds once; -1 for none
    int totemCount;
    bool lasso;
};

const PointCase kPoints[] = {
    {"maize", ChainPoint::Maize, "task_8.xml", -1, 1, false},
    {"first_totem", ChainPoint::FirstTotem, "task_9.xml", TOTEM_1_BASIS_2, 1, false},
    {"eggs", ChainPoint::Eggs, "task_10.xml", STABLE, 2, true},
    {"third_totem", ChainPoint::ThirdTotem, "task_13.xml", TOTEM_2, 3, true},
};

}  // namespace

TEST_F(ChainStorageTest, EachPointIsSavedAndContinuesThere) {
    for (const PointCase& c : kPoints) {
        SCOPED_TRACE(c.dir);
        // The profile store keeps the save's full path, so a folder for hand
        // play is made where it stays.
        const char* out = std::getenv("TARVELO_CHAIN_STORAGE");
        const std::string xdg = out ? std::string(out) + "/" + c.dir : folder.File(c.dir);
        if (out) std::filesystem::remove_all(xdg);
        std::filesystem::create_directories(xdg);
        Start(xdg);
        ASSERT_EQ(chain_storage::Prepare(c.point, "CHAIN", false, true), "");
        Stop();

        // A fresh start reads the store and the saved island back.
        Start(xdg);
        ASSERT_TRUE(GetGameData()->SelectProfile("CHAIN"));
        SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
        EXPECT_TRUE(player->save);
        EXPECT_EQ(player->task, chain_storage::TaskNumberOf(c.taskFile));
        EXPECT_EQ(player->totem, c.totemCount);
        EXPECT_EQ(player->HasTool(TOOLS_LASSO), c.lasso);
        if (c.point == ChainPoint::Eggs) {
            EXPECT_GE(player->Cargo.Banans, 40.0f);
        }
        EXPECT_TRUE(player->HasTool(TOOLS_AX)) << "earlier victories ran";
        EXPECT_TRUE(player->HasTool(TOOLS_MOLOT)) << "the hammer of the first task was found";
        auto* root = new CPlayScreen;
        app->entityManager->Add(root);
        root->CreateGameScreen();
        ASSERT_NE(root->gameScreen, nullptr);
        CTerrainEntity* world = root->gameScreen->world;
        EXPECT_FALSE(world->newGame);
        if (c.stage >= 0) { EXPECT_EQ(world->CountObjectsOfType(c.stage), 1); }
        EXPECT_EQ(world->CountObjectsOfType(TOTEM_1), c.totemCount > 1 ? 1 : 0);
        EXPECT_EQ(world->CountObjectsOfType(HUT_SHAMAN), 1) << "the first task's hut stands: gems go there";
        if (c.point == ChainPoint::FirstTotem) {
            // Found and not waiting to come out again (the bar would count
            // one fewer once its release fired).
            for (const CPuzzlePartEntity* stone : world->preciousStones) {
                if (stone->totem != 1) continue;
                EXPECT_TRUE(stone->found) << stone->texture;
                EXPECT_EQ(stone->releaseTimer, nullptr) << stone->texture;
            }
        }
        root->CloseGameScreen();
        root->Kill();
        Stop();
    }
}
