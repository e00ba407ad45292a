// The map editor and the game through the application on the null
// backends: a player exists; the program started with --editor opens the
// editor after the loading screen; the shipped island is opened, a gopher
// with two positions, a man and a finished hut are placed with the mouse,
// and the island is saved under another name. Escape leads to the main menu,
// which greets the player, whose profile the editor left as it was. A save
// file that is a copy of the editor's island continues into it with
// everything in place.
#include "app/IslandSessionTest.h"

#include "app/LaunchOptions.h"
#include "app/ObjectType.h"
#include "editor/CMapEditorScreen.h"
#include "world/CObject.h"
#include "editor/CMapListScreen.h"
#include "framework/gui/CBestTextEntity.h"
#include "framework/gui/CListboxEntity.h"
#include "hud/tasks/CTaskManager.h"
#include "objects/CGopherEntity.h"
#include "objects/GopherPositions.h"
#include "platform/os/PathResolver.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace island_session;

std::string Slurp(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class EditorToGameEndToEndTest : public IslandSessionTest {
protected:
    void TearDown() override {
        GetLaunchOptions().editor = false;
        IslandSessionTest::TearDown();
        // The editor writes beside the program: leave the data folder as it was.
        if (!island.empty()) {
            if (kept.empty())
                std::filesystem::remove(island);
            else
                std::ofstream(island, std::ios::binary) << kept;
        }
    }

    void StartAgain(bool editor) {
        RestartApplication([editor] { GetLaunchOptions().editor = editor; });
    }

    // A land cell in view with its 3 x 3 area free and passable, away from
    // those taken; for a building its whole footprint free land too.
    hgeVector FreeCellInView(CTerrainEntity* world, const std::vector<hgeVector>& taken, int descriptionId = -1) {
        for (int j = 5; j < 100; ++j)
            for (int i = 5; i < 150; ++i) {
                const float x = world->GetAbsoluteX() + i * 20 + 10, y = world->GetAbsoluteY() + j * 20 + 10;
                if (x < 60 || x > 740 || y < 80 || y > 540) continue;
                bool near = false;
                for (const hgeVector& t : taken) near = near || (std::abs(t.x - i) < 8 && std::abs(t.y - j) < 6);
                if (near || !world->IsAreaFree(i, j) || !world->IsAreaPassable(i, j)) continue;
                if (descriptionId < 0 || FootprintFree(world, descriptionId, hgeVector(i, j))) return hgeVector(i, j);
            }
        return hgeVector(-1, -1);
    }
    static bool FootprintFree(CTerrainEntity* world, int descriptionId, const hgeVector& anchor) {
        if (world->GetObjectAt(int(anchor.x), int(anchor.y))) return false;
        for (const hgeVector& c : world->GetFootprintCells(descriptionId, anchor)) {
            const int i = int(c.x), j = int(c.y);
            if (!world->IsCellInGrid(i, j) || world->cells.At(i, j).owner || world->GetObjectAt(i, j)) return false;
            const int type = world->GetCellType(i, j);
            if (type == DEEP_WATER || type == IMPASSABILITY) return false;
        }
        return true;
    }
    void ClickCell(CTerrainEntity* world, const hgeVector& cell, int button = HGEK_LBUTTON) {
        hge_test::SetMouse(world->GetAbsoluteX() + cell.x * 20 + 10, world->GetAbsoluteY() + cell.y * 20 + 10);
        Frames(1);
        Press(button);
    }

    std::string island, kept;
};

TEST_F(EditorToGameEndToEndTest, TheEditorsIslandContinuesInTheGameAndTheProfileIsLeftAlone) {
    ASSERT_NO_FATAL_FAILURE(StartAsNewPlayer());
    ASSERT_TRUE(GetGameData()->SaveProfiles());
    const std::string store = GetGameData()->GetProfileStorePath();
    const std::string storedBefore = Slurp(store);
    island = PathResolver::Resolve("data\\Map\\island_4.xml");
    if (std::filesystem::exists(island)) kept = Slurp(island);

    // The editor after the loading screen; O and the shipped island.
    ASSERT_NO_FATAL_FAILURE(StartAgain(true));
    CMapEditorScreen* editor = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            editor = Find<CMapEditorScreen>();
            return editor && editor->GetAbsoluteAlpha() >= 1.0f;
        },
        40.0f))
        << ScreensNow();
    EXPECT_EQ(Find<CMenuScreen>(), nullptr);
    EXPECT_EQ(GetGameData()->GetCurrentPlayer(), nullptr) << "no player while the editor is open";
    Press(HGEK_O);
    ASSERT_NE(editor->openList, nullptr);
    Frames(30);
    Click(ButtonOf(editor->openList, "OK"));
    Frames(2);
    CTerrainEntity* world = editor->world;
    ASSERT_GT(world->objects.size(), 20u) << "the shipped island";

    // A gopher with two positions, a man and a finished food depot.
    std::vector<hgeVector> taken;
    const size_t gophers = world->gophers.size(), humans = world->humans.size();
    editor->OnTextAnswer("BuildEditorScreen", "Gopher");
    const hgeVector gopherCell = FreeCellInView(world, taken);
    ASSERT_GE(gopherCell.x, 0);
    taken.push_back(gopherCell);
    ClickCell(world, gopherCell, HGEK_MBUTTON);
    ClickCell(world, gopherCell + hgeVector(3, 0), HGEK_MBUTTON);
    ClickCell(world, gopherCell);
    Press(HGEK_RBUTTON);
    editor->OnTextAnswer("BuildEditorScreen", "Man");
    ASSERT_NE(editor->openList, nullptr);
    Frames(30);
    Click(ButtonOf(editor->openList, "OK"));
    const hgeVector manCell = FreeCellInView(world, taken);
    ASSERT_GE(manCell.x, 0);
    taken.push_back(manCell);
    ClickCell(world, manCell);
    Press(HGEK_RBUTTON);
    editor->OnTextAnswer("BuildEditorScreen", "Hut_1");
    CMapListScreen* huts = editor->openList;
    ASSERT_NE(huts, nullptr);
    Frames(30);
    huts->listBox->selected = 1;  // the food depot, the row under the shaman's hut
    Click(ButtonOf(huts, "OK"));
    ASSERT_NE(editor->objectPreview, nullptr);
    const hgeVector hutCell = FreeCellInView(world, taken, editor->objectPreview->descriptionId);
    ASSERT_GE(hutCell.x, 0);
    ClickCell(world, hutCell);
    Press(HGEK_RBUTTON);
    ASSERT_EQ(world->gophers.size(), gophers + 1);
    ASSERT_EQ(world->humans.size(), humans + 1);
    CObject* hut = world->GetObjectAt(static_cast<int>(hutCell.x), static_cast<int>(hutCell.y));
    ASSERT_NE(hut, nullptr);
    const int hutType = hut->GetType();

    // S and the fourth name; Escape: the main menu greets the player.
    ASSERT_TRUE(editor->unsavedEdits);
    editor->OnListChoice("save", "island_4.xml");
    EXPECT_FALSE(editor->unsavedEdits);
    ASSERT_TRUE(std::filesystem::exists(island));
    Press(HGEK_ESCAPE);
    CMenuScreen* menu = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            menu = Find<CMenuScreen>();
            return menu && menu->GetAbsoluteAlpha() >= 1.0f;
        },
        10.0f))
        << ScreensNow();
    ASSERT_NE(GetGameData()->GetCurrentPlayer(), nullptr);
    EXPECT_EQ(GetGameData()->GetCurrentPlayer()->name, "TESTER");
    ASSERT_NE(menu->welcomeText, nullptr);
    EXPECT_NE(menu->welcomeText->text.find("TESTER"), std::string::npos) << menu->welcomeText->text;
    EXPECT_EQ(Slurp(store), storedBefore) << "the editor wrote nothing into the profiles";

    // The player's save file becomes a copy of the editor's island; "Play",
    // "Yes": the island with everything placed.
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    player->SetSave(true);
    std::filesystem::copy_file(island, player->save_file, std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(GetGameData()->SaveProfiles());
    ASSERT_NO_FATAL_FAILURE(PressPlay());
    ASSERT_TRUE(RunUntil([&] { return Find<CQuestionContScreen>() != nullptr; }, 5.0f));
    Frames(30);
    Click(ButtonOf(Find<CQuestionContScreen>(), "YES"));
    ASSERT_NO_FATAL_FAILURE(WaitForIsland());
    CTerrainEntity* game = World();
    ASSERT_NE(game, nullptr);
    bool gopher = false;
    for (CGopherEntity* g : game->gophers) gopher = gopher || g->GetCell() == gopherCell;
    EXPECT_TRUE(gopher) << "the placed gopher";
    EXPECT_EQ(game->gophers.size(), gophers + 1);
    EXPECT_EQ(game->humans.size(), humans + 1) << "the placed man";
    const std::vector<hgeVector>& positions = GopherPositions();
    EXPECT_NE(std::find(positions.begin(), positions.end(), gopherCell + hgeVector(3, 0)), positions.end());
    CObject* loaded = game->GetObjectAt(static_cast<int>(hutCell.x), static_cast<int>(hutCell.y));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetType(), hutType);
    for (const std::string& line : hge_test::LogLines())
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
}

}  // namespace
