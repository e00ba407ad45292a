// The real application over the shipped data on the null backends: the
// match-3 task's window opens the level map, a level is played with the
// mouse to its win window, and the island comes back with the winnings.
#include "Match3Solver.h"

#include "app/AppTestSupport.h"
#include "app/CGameApp.h"
#include "app/CGameData.h"
#include "app/ObjectType.h"
#include "app/SLevelProgress.h"
#include "app/SPlayerProfile.h"
#include "framework/entity/CEntityManager.h"
#include "framework/gui/CButtonMiniGameEntity.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "frontend/CMenuScreen.h"
#include "frontend/CMiniGameScreen.h"
#include "hud/tasks/CNewTaskScreen.h"
#include "hud/tasks/CTaskButtonEntity.h"
#include "hud/tasks/CTaskManager.h"
#include "minigames/kit/CHintMiniGameScreen.h"
#include "minigames/kit/CStartHintMiniGameScreen.h"
#include "minigames/kit/TotemGameSession.h"
#include "minigames/match3/CCrabItem.h"
#include "minigames/match3/CMatch3Screen.h"
#include "minigames/match3/CMiniGameMapIcon.h"
#include "minigames/match3/CReplaceField.h"
#include "minigames/match3/CStartMiniGameScreen.h"
#include "minigames/match3/CTextMatch3Entity.h"
#include "platform/audio/AudioTest.h"
#include "platform/hge/HgeTest.h"
#include "platform/os/DesktopSize.h"
#include "platform/os/MessageBox.h"
#include "support/ScratchFolder.h"
#include "world/CPlayScreen.h"
#include "world/CTerrainEntity.h"
#include "world/CTerrainScreen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

using namespace OrbinFramework;

namespace {

class Match3EndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        hge_test::Reset();
        hge_test::ClearLog();
        hge_test::UseNullBackend();
        hge_test::SetFrameDelta(1.0f / 60.0f);
        audio_test::UseNullDevice();
        MessageBox::SetRecording(true);
        MessageBox::ClearRecorded();
        DesktopSize::SetHeadlessSize(1920, 1080);
        setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
        apptest::ResetGameData(Store());
        GetTaskManager()->taskPaths.clear();
        g_startupFinished = true;
    }
    void TearDown() override {
        delete app;
        app = nullptr;
        GetGameData()->ClearProfiles();
        audio_test::UseEnvironment();
        unsetenv("XDG_DATA_HOME");
        g_startupFinished = true;
    }

    std::string Store() const { return folder.Path() + "Zeltworks/Tarvelo/"; }

    // The store written by the game's own code, one profile; the application
    // started and stepped to its main menu.
    void StartAtTheMenu() {
        std::filesystem::create_directories(Store());
        GetGameData()->storageFolder = Store();
        ASSERT_TRUE(GetGameData()->CreateProfile("ANN", SAppearance()));
        ASSERT_TRUE(GetGameData()->SaveProfiles());
        GetGameData()->ClearProfiles();
        app = new CGameApp();
        ASSERT_TRUE(app->Init());
        ASSERT_TRUE(StepUntil([this] { return Find<CMenuScreen>() != nullptr; }, 4000));
        ASSERT_TRUE(GetGameData()->SelectProfile("ANN"));
    }

    // A game on the island whose chain stands at the match-3 task.
    void StartIslandAtTheMatch3Task() {
        // The menu's own way into a game: it closes and makes the play root.
        Find<CMenuScreen>()->OnAnswer("CONT", true);
        root = GetGameData()->playScreen;
        ASSERT_NE(root, nullptr);
        ASSERT_NE(root->gameScreen, nullptr);
        CTerrainEntity* world = root->gameScreen->world;
        world->newGame = false;  // no hint question over the island
        world->pendingHints.clear();
        Player()->SetTask(TaskIndex("task_4.xml"));
        GetTaskManager()->DeleteCurrentTask();
        ASSERT_TRUE(StepUntil([world] { return world->GetAbsoluteAlpha() >= 1.0f; }, 400));
        KeepStoreForARealWindow();
    }

    // With TARVELO_STORE_AT_MATCH3_TASK set, a copy of the storage folder
    // standing at the match-3 task (island saved, profile stored by the game's
    // own code) is left there for a run in a real window.
    void KeepStoreForARealWindow() {
        const char* target = std::getenv("TARVELO_STORE_AT_MATCH3_TASK");
        if (!target || !*target) return;
        Player()->SetSave(true);
        root->gameScreen->world->Save(Player()->GetSaveFile());
        ASSERT_TRUE(GetGameData()->SaveProfiles());
        std::filesystem::copy(folder.Path(), target,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        Player()->SetSave(false);
    }

    static int TaskIndex(const std::string& file) {
        const auto& paths = GetTaskManager()->taskPaths;
        for (size_t i = 0; i < paths.size(); ++i)
            if (paths[i].find(file) != std::string::npos) return static_cast<int>(i);
        ADD_FAILURE() << file << " is not in the task list";
        return 0;
    }

    static SPlayerProfile* Player() { return GetGameData()->GetCurrentPlayer(); }

    template <class T>
    T* Find(const std::string& entityName = {}) const {
        for (auto* list : {&app->entityManager->entities, &app->entityManager->pending})
            for (CEntity* e : *list)
                if (T* t = dynamic_cast<T*>(e); t && !e->dead && (entityName.empty() || e->name == entityName))
                    return t;
        return nullptr;
    }
    // The open level map (not one fading out).
    CStartMiniGameScreen* Map() const {
        for (auto* list : {&app->entityManager->entities, &app->entityManager->pending})
            for (CEntity* e : *list)
                if (auto* m = dynamic_cast<CStartMiniGameScreen*>(e); m && !e->dead && !m->closeWhenFaded) return m;
        return nullptr;
    }

    bool StepUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            if (!hge_test::StepFrame()) return false;
        }
        return done();
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) hge_test::StepFrame();
    }
    void Click(float x, float y) {
        hge_test::SetMouse(x, y);
        hge_test::StepFrame();
        hge_test::PushKey(HGEK_LBUTTON, true);
        hge_test::StepFrame();
        hge_test::PushKey(HGEK_LBUTTON, false);
        hge_test::StepFrame();
    }
    void Click(const CGUIEntity* e) {
        ASSERT_NE(e, nullptr);
        Click((e->hitRect.x1 + e->hitRect.x2) / 2, (e->hitRect.y1 + e->hitRect.y2) / 2);
    }

    static bool Full(const CReplaceField& f) {
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x)
                if (f.GetCell(x, y) && !f.GetItem(x, y)) return false;
        return true;
    }
    static int Char(const CReplaceField& f, int x, int y) {
        CItemEntity* p = f.GetItem(x, y);
        return p ? p->unitChar : 0;
    }
    // Whether a swap of the two cells leaves a line of three at either.
    static bool SwapMakesLine(const CReplaceField& f, int ax, int ay, int bx, int by) {
        auto at = [&](int x, int y) {
            if (x == ax && y == ay) return Char(f, bx, by);
            if (x == bx && y == by) return Char(f, ax, ay);
            return Char(f, x, y);
        };
        for (auto [cx, cy] : {std::make_pair(ax, ay), std::make_pair(bx, by)}) {
            const int c = at(cx, cy);
            for (auto [dx, dy] : {std::make_pair(1, 0), std::make_pair(0, 1)}) {
                int run = 1;
                for (int k = 1; at(cx + k * dx, cy + k * dy) == c; ++k) ++run;
                for (int k = 1; at(cx - k * dx, cy - k * dy) == c; ++k) ++run;
                if (c && run >= 3) return true;
            }
        }
        return false;
    }
    static float CellX(const CReplaceField& f, int x) { return f.GetAbsoluteX() + x * 50.0f; }
    static float CellY(const CReplaceField& f, int y) { return f.GetAbsoluteY() + y * 50.0f; }
    // Waits until the board is full and idle through two frames.
    bool WaitIdle(const CReplaceField& f, int maxFrames = 2000, const std::function<void()>& eachFrame = {}) {
        int quiet = 0;
        return StepUntil(
            [&] {
                if (eachFrame) eachFrame();
                quiet = f.playing && f.AreAllPiecesIdle() && Full(f) ? quiet + 1 : 0;
                return quiet >= 2 || Find<CWinMiniGameScreen>("WinScreen");
            },
            maxFrames);
    }
    // The solver's swaps until the win window opens (at most 400). After each
    // wait for a settled board `settled` runs; when it returns false the
    // round ends without a swap (a bubble was being closed). Returns the swaps.
    int PlayUntilTheWin(CReplaceField& f, const std::function<bool()>& settled = {},
                        const std::function<void()>& eachFrame = {}) {
        match3_test::Match3Solver solver(f);
        int swaps = 0;
        while (!Find<CWinMiniGameScreen>("WinScreen") && swaps < 400) {
            if (!WaitIdle(f, 4000, eachFrame)) {
                ADD_FAILURE() << "the board never settled";
                break;
            }
            if (settled && !settled()) continue;
            if (Find<CWinMiniGameScreen>("WinScreen")) break;
            int ax, ay, bx, by;
            if (!solver.Choose(ax, ay, bx, by)) {
                Step(10);  // a refill is coming
                continue;
            }
            SwapByMouse(f, ax, ay, bx, by);
            ++swaps;
        }
        return swaps;
    }
    // One swap by two clicks: the first piece, then its neighbour.
    void SwapByMouse(const CReplaceField& f, int ax, int ay, int bx, int by) {
        Click(CellX(f, ax), CellY(f, ay));
        Click(CellX(f, bx), CellY(f, by));
    }

    bool LogHasMissingLine() const {
        for (const std::string& line : hge_test::LogLines())
            if (line.find("not found") != std::string::npos || line.find("is missing") != std::string::npos) {
                ADD_FAILURE() << line;
                return true;
            }
        return false;
    }

    ScratchFolder folder;
    CGameApp* app = nullptr;
    CPlayScreen* root = nullptr;
};

TEST_F(Match3EndToEndTest, TheTaskOpensTheMapALevelIsWonAndTheIslandGetsTheWinnings) {
    StartAtTheMenu();
    StartIslandAtTheMatch3Task();

    // The island's task button opens the task; its OK starts match-3.
    CTerrainScreen* island = root->gameScreen;
    Click(island->taskButton);
    ASSERT_TRUE(StepUntil([this] { return Find<CNewTaskScreen>() != nullptr; }, 200));
    // Faded in.
    ASSERT_TRUE(StepUntil(
        [this] {
            const CNewTaskScreen* window = Find<CNewTaskScreen>();
            return window->GetAbsoluteAlpha() >= 1.0f;
        },
        200));
    Click(Find<CNewTaskScreen>()->okButton);
    const bool mapOpened = StepUntil([this] { return Map() != nullptr; }, 300);
    if (!mapOpened) {
        for (const std::string& line : hge_test::LogLines()) std::cerr << line << "\n";
        std::cerr << "task window " << Find<CNewTaskScreen>() << " task " << Player()->task << " paths "
                  << GetTaskManager()->taskPaths.size() << " game " << root->gameScreen << "\n";
    }
    ASSERT_TRUE(mapOpened);
    EXPECT_EQ(root->gameScreen, nullptr);
    EXPECT_TRUE(Player()->save);
    EXPECT_TRUE(std::filesystem::exists(Player()->save_file));
    CStartMiniGameScreen* map = Map();
    EXPECT_FLOAT_EQ(map->GetAbsoluteLayer(), 47.0f);
    EXPECT_LT(map->GetAbsoluteAlpha(), 1.0f) << "the map fades in";

    // The intro once, at full opacity.
    ASSERT_TRUE(StepUntil([this] { return Find<CStartHintMiniGameScreen>() != nullptr; }, 300));
    CStartHintMiniGameScreen* intro = Find<CStartHintMiniGameScreen>();
    StepUntil([intro] { return intro->GetAbsoluteAlpha() >= 1.0f; }, 100);
    Click(intro->okButton);
    ASSERT_TRUE(StepUntil([this] { return !Find<CStartHintMiniGameScreen>(); }, 300));

    // "PLAY" starts level 1; the stone hint's bubble shows on the first visit.
    const SCargo before = Player()->Cargo;
    Click(map->playButton);
    ASSERT_TRUE(StepUntil([this] { return Find<CMatch3Screen>() != nullptr; }, 300));
    CMatch3Screen* screen = Find<CMatch3Screen>();
    auto* field = dynamic_cast<CReplaceField*>(screen->field);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(root->placeId, MAGIC_PLACE_REPLACE);
    EXPECT_TRUE(root->IsMiniGameRunning());
    ASSERT_TRUE(StepUntil([this] { return Find<CHintMiniGameScreen>() != nullptr; }, 600));
    Step(60);
    Click(400, 300);
    ASSERT_TRUE(StepUntil([this] { return !Find<CHintMiniGameScreen>(); }, 300));

    // A swap without a line goes back.
    ASSERT_TRUE(WaitIdle(*field));
    bool tried = false;
    for (int y = 0; y < field->height && !tried; ++y)
        for (int x = 0; x + 1 < field->width && !tried; ++x) {
            CItemEntity* a = field->GetItem(x, y);
            CItemEntity* b = field->GetItem(x + 1, y);
            if (!a || !b || !a->CanSwap() || !b->CanSwap() || SwapMakesLine(*field, x, y, x + 1, y)) continue;
            const int ca = a->unitChar, cb = b->unitChar;
            SwapByMouse(*field, x, y, x + 1, y);
            ASSERT_TRUE(WaitIdle(*field));
            EXPECT_EQ(Char(*field, x, y), ca) << "moved back";
            EXPECT_EQ(Char(*field, x + 1, y), cb);
            tried = true;
        }
    EXPECT_TRUE(tried);

    // The player swaps until every stone is broken and the win window opens.
    PlayUntilTheWin(*field);
    ASSERT_TRUE(StepUntil([this] { return Find<CWinMiniGameScreen>("WinScreen") != nullptr; }, 600));
    CWinMiniGameScreen* win = Find<CWinMiniGameScreen>("WinScreen");
    // Level 1 holds two wood and two stone slabs: paid before the window opens.
    EXPECT_EQ(Player()->Cargo.Wood, before.Wood + 2);
    EXPECT_EQ(Player()->Cargo.Stones, before.Stones + 2);
    StepUntil([win] { return win->GetAbsoluteAlpha() >= 1.0f; }, 200);

    // OK: back to the map, level 2 open and selected, no second intro.
    Click(win->okButton);
    ASSERT_TRUE(StepUntil([this] { return Map() != nullptr && Map() != nullptr && !Find<CMatch3Screen>(); }, 600));
    map = Map();
    ASSERT_GE(map->icons.size(), 2u);
    EXPECT_TRUE(map->icons[1]->enabled);
    EXPECT_TRUE(map->icons[1]->selected);
    EXPECT_EQ(Player()->GetLevelProgress(MAGIC_PLACE_REPLACE)->level_cur, 1);
    Step(200);
    EXPECT_EQ(Find<CStartHintMiniGameScreen>(), nullptr);

    // "BACK" in the middle of level 2 pays and records nothing.
    const SCargo won = Player()->Cargo;
    Click(map->playButton);
    ASSERT_TRUE(StepUntil([this] { return Find<CMatch3Screen>() != nullptr; }, 300));
    screen = Find<CMatch3Screen>();
    field = dynamic_cast<CReplaceField*>(screen->field);
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(WaitIdle(*field));
    Click(screen->menuButton);
    ASSERT_TRUE(StepUntil([this] { return Map() != nullptr && !Find<CMatch3Screen>(); }, 600));
    EXPECT_EQ(Player()->Cargo.Wood, won.Wood);
    EXPECT_EQ(Player()->Cargo.Skines, won.Skines);
    EXPECT_EQ(Player()->GetLevelProgress(MAGIC_PLACE_REPLACE)->level_cur, 1);

    // "EXIT" rebuilds the island from its save with the winnings in the stock.
    map = Map();
    StepUntil([map] { return map->GetAbsoluteAlpha() >= 1.0f; }, 200);
    Click(map->backButton);
    ASSERT_TRUE(StepUntil([this] { return root->gameScreen != nullptr; }, 300));
    EXPECT_FALSE(root->IsMiniGameRunning());
    Step(120);
    EXPECT_EQ(Player()->Cargo.Wood, won.Wood);
    EXPECT_EQ(Player()->Cargo.Stones, won.Stones);
    const std::string users = folder.Read("Zeltworks/Tarvelo/users.xml");
    EXPECT_NE(users.find("<level_cur>1</level_cur>"), std::string::npos);
    EXPECT_NE(users.find("<Wood>" + std::to_string(won.Wood) + "</Wood>"), std::string::npos);
    EXPECT_FALSE(LogHasMissingLine());
}

// From the main menu's "Mini-games", with no game in progress: level 1 is
// won with the mouse, its progress recorded and nothing paid; "EXIT" on the
// map gives back the mini-game menu, unlocked and active.
TEST_F(Match3EndToEndTest, ALevelWonInFreePlayRecordsItsProgressAndPaysNothing) {
    StartAtTheMenu();
    SPlayerProfile* player = Player();
    for (int id : {MAGIC_PLACE_REPLACE, MAGIC_PLACE_PUZZLE, MAGIC_PLACE_GOMOKU, MAGIC_PLACE_SPROUT,
                   MAGIC_PLACE_ANIMALS, MAGIC_PLACE_TAILS, MAGIC_PLACE_COMPARE, MAGIC_PLACE_BRICK}) {
        player->GetLevelProgress(id)->open = true;
        player->GetLevelProgress(id)->hint = false;
    }
    player->Cargo.Wood = 7;
    player->Cargo.Stones = 9;
    ASSERT_TRUE(GetGameData()->SaveProfiles());
    const std::string stored = totem_games::StoredStock();
    CMenuScreen* menu = Find<CMenuScreen>();
    ASSERT_TRUE(StepUntil(
        [&] { return app->entityManager->screens.back() == menu && menu->GetAbsoluteAlpha() >= 1.0f; }, 600));
    Click(menu->miniGameButton);
    CMiniGameScreen* games = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
            games = Find<CMiniGameScreen>();
            return games && games->GetAbsoluteAlpha() >= 1.0f;
        },
        300));
    Click(games->match3Button);
    ASSERT_TRUE(StepUntil([this] { return Map() && Map()->GetAbsoluteAlpha() >= 1.0f; }, 300));
    EXPECT_EQ(GetGameData()->playScreen, nullptr);
    Click(Map()->playButton);
    ASSERT_TRUE(StepUntil([this] { return Find<CMatch3Screen>() != nullptr; }, 300));
    auto* field = dynamic_cast<CReplaceField*>(Find<CMatch3Screen>()->field);
    ASSERT_NE(field, nullptr);

    // The player swaps until the win window opens; a tip bubble is clicked away.
    PlayUntilTheWin(*field, [this] {
        if (!Find<CHintMiniGameScreen>()) return true;
        Step(60);
        Click(400, 300);
        StepUntil([this] { return !Find<CHintMiniGameScreen>(); }, 300);
        return false;
    });
    ASSERT_TRUE(StepUntil([this] { return Find<CWinMiniGameScreen>("WinScreen") != nullptr; }, 600));
    CWinMiniGameScreen* win = Find<CWinMiniGameScreen>("WinScreen");
    EXPECT_EQ(Player()->Cargo.Wood, 7) << "the level's slabs are not paid";
    EXPECT_EQ(Player()->Cargo.Stones, 9);
    StepUntil([win] { return win->GetAbsoluteAlpha() >= 1.0f; }, 200);
    Click(win->okButton);
    ASSERT_TRUE(StepUntil([this] { return Map() != nullptr && !Find<CMatch3Screen>(); }, 600));
    EXPECT_EQ(Player()->GetLevelProgress(MAGIC_PLACE_REPLACE)->level_cur, 1);

    // "EXIT": the mini-game menu, active, with no lock; the store unchanged.
    CStartMiniGameScreen* map = Map();
    StepUntil([map] { return map->GetAbsoluteAlpha() >= 1.0f; }, 200);
    Click(map->backButton);
    ASSERT_TRUE(StepUntil(
        [&] { return app->entityManager->screens.back() == games && !games->okButton->paused; }, 600));
    for (CButtonMiniGameEntity* b : {games->gomokuButton, games->match3Button, games->puzzleButton,
                                     games->sproutButton, games->animalsButton, games->compareButton,
                                     games->tailsButton, games->bricksButton})
        EXPECT_FALSE(b->IsLocked()) << b->name;
    ASSERT_TRUE(GetGameData()->SaveProfiles());
    EXPECT_EQ(totem_games::StoredStock(), stored);
    EXPECT_FALSE(LogHasMissingLine());
}

TEST_F(Match3EndToEndTest, AnUnreadableLevelShowsTheMessageAndGoesBackToTheMap) {
    StartAtTheMenu();
    StartIslandAtTheMatch3Task();
    // A scratch copy of the list whose first level is damaged.
    folder.Write("broken.xml", "<level><gameplay>repl");
    folder.Write("list.xml", "<levels><level><path>" + folder.File("broken.xml") +
                                 "</path><x>130</x><y>520</y></level></levels>");
    GetGameData()->LoadLevelList(folder.File("list.xml"), MAGIC_PLACE_REPLACE);
    const SCargo before = Player()->Cargo;
    root->StartMiniGame(MAGIC_PLACE_REPLACE);
    ASSERT_TRUE(StepUntil([this] { return Find<CStartHintMiniGameScreen>() != nullptr; }, 300));
    CStartHintMiniGameScreen* intro = Find<CStartHintMiniGameScreen>();
    StepUntil([intro] { return intro->GetAbsoluteAlpha() >= 1.0f; }, 100);
    Click(intro->okButton);
    ASSERT_TRUE(StepUntil([this] { return !Find<CStartHintMiniGameScreen>(); }, 300));
    hge_test::ClearLog();
    Click(Map()->playButton);
    ASSERT_TRUE(StepUntil([this] { return Find<CWinMiniGameScreen>("WinScreen") != nullptr; }, 300));
    bool named = false;
    for (const std::string& line : hge_test::LogLines())
        if (line.find("-ERROR: ") != std::string::npos && line.find("broken.xml") != std::string::npos) named = true;
    EXPECT_TRUE(named);
    CWinMiniGameScreen* message = Find<CWinMiniGameScreen>("WinScreen");
    StepUntil([message] { return message->GetAbsoluteAlpha() >= 1.0f; }, 200);
    Click(message->okButton);
    ASSERT_TRUE(StepUntil([this] { return Map() != nullptr && !Find<CMatch3Screen>(); }, 600));
    EXPECT_EQ(Player()->GetLevelProgress(MAGIC_PLACE_REPLACE)->level_cur, 0);
    EXPECT_EQ(Player()->Cargo.Wood, before.Wood);
    EXPECT_EQ(Player()->Cargo.Stones, before.Stones);
    EXPECT_FALSE(LogHasMissingLine());
}

// The map at the first tiger level (tiger_1, the fifth on the map): the
// bubble points at the tiger on the first visit; as the player clears the
// pieces in front of it the tiger walks its path, opens the chest with
// "+1 wood" (added to the winnings, not yet to the stock), and the chest's
// wood is paid with the stones' winnings when the level completes.
TEST_F(Match3EndToEndTest, TheTigerWalksToTheChestAndItsWoodIsPaidWithTheWin) {
    StartAtTheMenu();
    StartIslandAtTheMatch3Task();
    Player()->GetLevelProgress(MAGIC_PLACE_REPLACE)->level_cur = 4;
    Player()->GetLevelProgress(MAGIC_PLACE_REPLACE)->hint = false;
    root->StartMiniGame(MAGIC_PLACE_REPLACE);
    ASSERT_TRUE(StepUntil([this] { return Map() != nullptr; }, 300));
    CStartMiniGameScreen* map = Map();
    ASSERT_GE(map->icons.size(), 5u);
    EXPECT_TRUE(map->icons[4]->selected);
    StepUntil([map] { return map->GetAbsoluteAlpha() >= 1.0f; }, 200);
    const SCargo before = Player()->Cargo;
    Click(map->playButton);
    ASSERT_TRUE(StepUntil([this] { return Find<CMatch3Screen>() != nullptr; }, 300));
    auto* field = dynamic_cast<CReplaceField*>(Find<CMatch3Screen>()->field);
    ASSERT_NE(field, nullptr);
    ASSERT_GE(field->tigerX, 0) << "a tiger level";
    auto tigerAt = [field] {
        for (int y = 0; y < field->height; ++y)
            for (int x = 0; x < field->width; ++x)
                if (CItemEntity* p = field->GetItem(x, y); p && p->unitChar == CCrabItem::kUnitChar)
                    return std::make_pair(x, y);
        return std::make_pair(-1, -1);
    };

    // Bubbles are read and closed as they come; the first is the tiger's.
    int bubbles = 0;
    auto closeBubble = [&] {
        CHintMiniGameScreen* bubble = Find<CHintMiniGameScreen>();
        if (!bubble || bubble->GetAbsoluteAlpha() < 1.0f) return;
        ++bubbles;
        Click(400, 300);
        StepUntil([this] { return !Find<CHintMiniGameScreen>(); }, 300);
    };
    ASSERT_TRUE(StepUntil([this] { return Find<CHintMiniGameScreen>() != nullptr; }, 600));
    StepUntil([this] { return Find<CHintMiniGameScreen>()->GetAbsoluteAlpha() >= 1.0f; }, 200);
    closeBubble();
    EXPECT_EQ(bubbles, 1);

    std::set<std::pair<int, int>> walked{tigerAt()};
    int woodAtOpening = -1, bubblesAtOpening = 0;
    bool stonesAtOpening = false;
    std::string chestText;
    // Watched every frame: the chest's text rises and goes, and the win may
    // follow the opening within the same wait.
    auto watchChest = [&] {
        if (!field->tigerDone || woodAtOpening >= 0) return;
        woodAtOpening = field->winnings.Wood;
        bubblesAtOpening = bubbles;
        stonesAtOpening = field->HasStones();
        EXPECT_EQ(Player()->Cargo.Wood, before.Wood) << "the chest is paid with the win, not at the opening";
        for (const CTextMatch3Entity* t : field->winningsTexts) chestText = t->text;
    };
    const int swaps = PlayUntilTheWin(
        *field,
        [&] {
            walked.insert(tigerAt());
            closeBubble();
            return true;
        },
        watchChest);
    std::cout << "tiger_1: " << swaps << " swaps, the tiger stood on " << walked.size() << " cells, " << bubbles
              << " bubbles\n";
    ASSERT_TRUE(StepUntil([this] { return Find<CWinMiniGameScreen>("WinScreen") != nullptr; }, 600));
    EXPECT_TRUE(field->tigerDone);
    EXPECT_GE(walked.size(), 3u) << "the tiger walked its path";
    EXPECT_GE(woodAtOpening, 1);
    EXPECT_EQ(chestText, "+1 wood");
    // The stone hint after the chest, when stones were left to break.
    if (stonesAtOpening) {
        EXPECT_EQ(bubbles, bubblesAtOpening + 1);
    }
    EXPECT_EQ(Player()->Cargo.Wood, before.Wood + field->winnings.Wood);
    EXPECT_EQ(Player()->GetLevelProgress(MAGIC_PLACE_REPLACE)->level_cur, 5);
    EXPECT_FALSE(LogHasMissingLine());
}

}  // namespace
