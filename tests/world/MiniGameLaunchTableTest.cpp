// The play root's launch of every mini-game from the island: the island is
// saved and closed and the game's first screen opens with its layer and
// parent; an id outside the tables leaves the island open and unsaved. A
// site's first work opens its game only while the game's record is closed.
#include "hud/IslandGameFixture.h"

#include "app/ObjectType.h"
#include "app/SBuildState.h"
#include "app/SLevelProgress.h"
#include "framework/gui/CMyButtonEntity.h"
#include "hud/panel/CPanelScreen.h"
#include "hud/tasks/CTaskButtonEntity.h"
#include "hud/tasks/CTask.h"
#include "minigames/animals/AnimalsLauncher.h"
#include "minigames/animals/CAnimalsScreen.h"
#include "minigames/bricks/BricksLauncher.h"
#include "minigames/bricks/CStartBrickScreen.h"
#include "minigames/compare/CCompareScreen.h"
#include "minigames/compare/CompareLauncher.h"
#include "minigames/gomoku/CGomokuScreen.h"
#include "minigames/gomoku/GomokuLauncher.h"
#include "minigames/match3/CStartMiniGameScreen.h"
#include "minigames/match3/Match3Launcher.h"
#include "minigames/sprout/CStartSproutScreen.h"
#include "minigames/sprout/SproutLauncher.h"
#include "minigames/tails/CTailsScreen.h"
#include "minigames/tails/TailsLauncher.h"
#include "world/MiniGameLaunchers.h"

#include <filesystem>
#include <functional>

#include <tinyxml.h>

namespace {

using namespace hud_test;

// Sends the island into a mini-game by three routes, the play root's StartMiniGame, a building
// site's work step and a task's victory command, and then reads the outcome from the root, the
// player's profile and the entities found. The tests walk tables of cases and rebuild the fixture
// for a case that may close the island, because a launch leaves no island screen for the next one.
// Launchers must be registered after the base fixture is up and before a launch is asked for. The
// checks come one frame after the launch.
class MiniGameLaunchTest : public IslandGameTest {
protected:
    void SetUp() override {
        IslandGameTest::SetUp();
        // Starts from an empty launcher table, so the registrations below are the whole of it,
        // whatever ran before.
        ClearMiniGameLaunchers();
        // As the application registers them at start-up.
        RegisterMatch3Launcher();
        RegisterSproutLauncher();
        RegisterBricksLauncher();
        RegisterGomokuLauncher();
        RegisterCompareLauncher();
        RegisterAnimalsLauncher();
        RegisterTailsLauncher();
    }
    void TearDown() override {
        // The launchers are dropped while the game still stands, and none are left for the next
        // test.
        ClearMiniGameLaunchers();
        IslandGameTest::TearDown();
    }
public:
    // Public because the lambdas in the case tables call it through a MiniGameLaunchTest
    // reference, and a derived test class may not use a protected member that way. Returning
    // CEntity* lets screens of different classes share one function type.
    template <typename T>
    CEntity* First() const {
        return Find<T>();
    }
};

TEST_F(MiniGameLaunchTest, EachIdOpensItsFirstScreenAndAnUnknownIdKeepsTheIsland) {
    // A null first marks the id that has no launcher. The layer and the parent differ between
    // games, so they are given per row: the Gomoku screen sits at 40 without a parent, the match-3
    // start screen at 47 under the root.
    const struct {
        int id;
        std::function<CEntity*(MiniGameLaunchTest&)> first;
        float layer;
        bool underRoot;
    } cases[] = {
        {MAGIC_PLACE_REPLACE, [](MiniGameLaunchTest& t) { return t.First<CStartMiniGameScreen>(); }, 47, true},
        {MAGIC_PLACE_GOMOKU, [](MiniGameLaunchTest& t) { return t.First<CGomokuScreen>(); }, 40, false},
        {MAGIC_PLACE_SPROUT, [](MiniGameLaunchTest& t) { return t.First<CStartSproutScreen>(); }, 47, true},
        {MAGIC_PLACE_ANIMALS, [](MiniGameLaunchTest& t) { return t.First<CAnimalsScreen>(); }, 47, false},
        {MAGIC_PLACE_TAILS, [](MiniGameLaunchTest& t) { return t.First<CTailsScreen>(); }, 47, true},
        {MAGIC_PLACE_COMPARE, [](MiniGameLaunchTest& t) { return t.First<CCompareScreen>(); }, 47, true},
        {MAGIC_PLACE_BRICK, [](MiniGameLaunchTest& t) { return t.First<CStartBrickScreen>(); }, 47, true},
        {12345, nullptr, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // The framework has already called SetUp once and will call TearDown after the last row,
        // so tearing down first and setting up second keeps the calls paired.
        TearDown();
        SetUp();
        const std::string save = Player()->save_file;
        // With the file gone and the save flag lowered, finding either one afterwards proves that
        // this launch saved.
        std::filesystem::remove(save);
        Player()->SetSave(false);
        // The records are closed by hand, so one found open later was opened by the launch.
        for (auto& [id, record] : Player()->Magic) record.open = false;
        root->StartMiniGame(c.id);
        Frame(400, 300, {}, 0.05f);
        if (!c.first) {
            EXPECT_EQ(root->gameScreen, screen) << "the island stays open";
            EXPECT_FALSE(Player()->save);
            EXPECT_FALSE(std::filesystem::exists(save)) << "and unsaved";
            for (const auto& [id, record] : Player()->Magic) EXPECT_FALSE(record.open) << id;
            continue;
        }
        // Looked up separately, so that a launcher missing from the table shows as such and not
        // just as a missing screen.
        EXPECT_NE(FindMiniGameLauncher(c.id), nullptr);
        EXPECT_EQ(root->gameScreen, nullptr) << "the island closes";
        EXPECT_TRUE(Player()->save);
        EXPECT_TRUE(std::filesystem::exists(save)) << "after saving";
        // Entering a game opens it for the mini-game menu, in the store on
        // disk too; no other game opens with it.
        for (const auto& [id, record] : Player()->Magic) EXPECT_EQ(record.open, id == c.id) << id;
        // Reading the profiles back replaces what is in memory with what was written, which tells
        // a stored record from one opened in memory alone. Player() is asked for again and checked
        // before use, since the reload may bring a new profile object.
        GetGameData()->LoadProfiles();
        ASSERT_NE(Player(), nullptr);
        EXPECT_TRUE(Player()->GetLevelProgress(c.id)->open) << "as stored";
        CEntity* first = c.first(*this);
        ASSERT_NE(first, nullptr);
        EXPECT_FLOAT_EQ(first->GetAbsoluteLayer(), c.layer);
        // A screen outside the root must have no parent at all, so null is compared rather than
        // just anything but the root.
        EXPECT_EQ(first->parent, c.underRoot ? static_cast<CEntity*>(root) : nullptr);
    }
}

TEST_F(MiniGameLaunchTest, ALevelStartOfAOneLevelGameOpensNothing) {
    for (int id : {int(MAGIC_PLACE_ANIMALS), int(MAGIC_PLACE_TAILS), int(MAGIC_PLACE_COMPARE)}) {
        SCOPED_TRACE(id);
        // The count catches a screen of any class, where the searches after the loop look for
        // three known ones. It is taken anew for each id because the fixture is not rebuilt here.
        const size_t before = Manager()->screens.size();
        root->StartMiniGameLevel(id, 0);
        Frame(400, 300, {}, 0.05f);
        // The id is taken over although nothing opens, so placeId alone does not tell that a game
        // is running.
        EXPECT_EQ(root->placeId, id);
        EXPECT_EQ(root->gameScreen, screen);
        EXPECT_EQ(Manager()->screens.size(), before);
    }
    EXPECT_EQ(Find<CAnimalsScreen>(), nullptr);
    EXPECT_EQ(Find<CTailsScreen>(), nullptr);
    EXPECT_EQ(Find<CCompareScreen>(), nullptr);
}

TEST_F(MiniGameLaunchTest, AFirstWorkStepOpensTheSiteGameOnlyWhileItsRecordIsClosed) {
    // Rows come in pairs that differ in the record alone, so the record is what decides between
    // launch and ordinary work.
    const struct {
        const char* what;
        int site, nextStage, game;
        bool recordOpen;
        std::function<CEntity*(MiniGameLaunchTest&)> first;
    } cases[] = {
        {"stable, closed", STABLE_BASIS_1, STABLE_BASIS_2, MAGIC_PLACE_ANIMALS, false,
         [](MiniGameLaunchTest& t) { return t.First<CAnimalsScreen>(); }},
        {"stable, open", STABLE_BASIS_1, STABLE_BASIS_2, MAGIC_PLACE_ANIMALS, true,
         [](MiniGameLaunchTest& t) { return t.First<CAnimalsScreen>(); }},
        {"mill, closed", MILL_BASIS_1, MILL_BASIS_2, MAGIC_PLACE_TAILS, false,
         [](MiniGameLaunchTest& t) { return t.First<CTailsScreen>(); }},
        {"mill, open", MILL_BASIS_1, MILL_BASIS_2, MAGIC_PLACE_TAILS, true,
         [](MiniGameLaunchTest& t) { return t.First<CTailsScreen>(); }},
        {"water tower, closed", WATER_TOWER_BASIS_1, WATER_TOWER_BASIS_2, MAGIC_PLACE_COMPARE, false,
         [](MiniGameLaunchTest& t) { return t.First<CCompareScreen>(); }},
        {"water tower, open", WATER_TOWER_BASIS_1, WATER_TOWER_BASIS_2, MAGIC_PLACE_COMPARE, true,
         [](MiniGameLaunchTest& t) { return t.First<CCompareScreen>(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // Two descriptions are needed: object 500 is created in the site's first stage, and
        // BeginConstruction is then given the next stage, which 501 describes.
        Describe(500, c.site, {"X"});
        Describe(501, c.nextStage, {"X"})->max_build = 10;
        CObject* site = world->CreateObject(500, hgeVector(20, 20), false);
        ASSERT_NE(site, nullptr);
        site->BeginConstruction(c.nextStage);
        ASSERT_NE(site->buildState, nullptr);
        Player()->GetLevelProgress(c.game)->open = c.recordOpen;
        // Lowered after the rest of the preparation, so a raised flag can come only from the work
        // step or the frame after it.
        Player()->SetSave(false);
        std::string message;
        site->BuildStep(0.01f, message);
        Frame(400, 300, {}, 0.05f);
        if (c.recordOpen) {
            EXPECT_EQ(c.first(*this), nullptr) << "no game";
            EXPECT_EQ(root->gameScreen, screen) << "the island stays open";
            EXPECT_FALSE(Player()->save) << "and unsaved";
            // The site is read again in this branch alone; after a launch the island has closed,
            // and nothing here keeps the site alive.
            EXPECT_GT(site->buildState->Building, 0.0f) << "the work counts as on any site";
        } else {
            EXPECT_NE(c.first(*this), nullptr);
            EXPECT_EQ(root->gameScreen, nullptr);
            // The launch itself opens the record, so by the rule of the open rows a later first
            // step on such a site is plain work.
            EXPECT_TRUE(Player()->GetLevelProgress(c.game)->open);
        }
    }
}

TEST_F(MiniGameLaunchTest, AFastMiniGameCommandOpensTheOneLevelGames) {
    const struct {
        const char* cell;
        std::function<CEntity*(MiniGameLaunchTest&)> first;
    } cases[] = {
        {"MAGIC_PLACE_ANIMALS", [](MiniGameLaunchTest& t) { return t.First<CAnimalsScreen>(); }},
        {"MAGIC_PLACE_TAILS", [](MiniGameLaunchTest& t) { return t.First<CTailsScreen>(); }},
        {"MAGIC_PLACE_COMPARE", [](MiniGameLaunchTest& t) { return t.First<CCompareScreen>(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        TearDown();
        SetUp();
        TiXmlDocument doc;
        // The joined string is a temporary that lives to the end of this statement, long enough
        // for Parse to read it.
        doc.Parse(("<task type='build'><victory><cell command='FAST_MINI_GAME' cell='" + std::string(c.cell) +
                   "'/></victory></task>")
                      .c_str());
        CTask task;
        task.Load(doc.RootElement());
        // The commands are run directly on a task that was loaded on its own, so nothing has to be
        // built first to reach the victory.
        task.RunVictoryCommands();
        Frame(400, 300, {}, 0.05f);
        EXPECT_EQ(root->gameScreen, nullptr);
        EXPECT_NE(c.first(*this), nullptr);
    }
}

}  // namespace
