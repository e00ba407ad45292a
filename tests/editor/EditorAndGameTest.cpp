// The editor's island in the game: one of everything placed, saved, and
// loaded into a world with a player; the editor left running with it.
#include "EditorTestSupport.h"

#include "app/ObjectType.h"
#include "app/SAppearance.h"
#include "framework/gui/CBestTextEntity.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "objects/CDinoEntity.h"
#include "objects/CGopherEntity.h"
#include "objects/CGrassEntity.h"
#include "tribe/CHumanEntity.h"
#include "tribe/CPuzzlePartEntity.h"
#include "tribe/CSkinesEntity.h"
#include "support/FileText.h"
#include "world/CPlayScreen.h"
#include "world/CTerrainScreen.h"
#include "world/CToolsEntity.h"
#include "world/CWaveEntity.h"

#include <filesystem>
#include <sstream>
#include <string>

namespace editor_test {
namespace {

// How many of each kind a world holds, to compare in one line.
std::string Census(const CTerrainEntity& w) {
    std::ostringstream s;
    s << "objects " << w.objects.size() << ", humans " << w.humans.size() << ", dinosaurs " << w.dinosaurs.size()
      << ", grass " << w.grass.size() << ", skins " << w.skins.size() << ", stones " << w.preciousStones.size()
      << ", waves " << w.waves.size() << ", gophers " << w.gophers.size() << ", pterodactyls "
      << w.pterodactyls.size();
    return s.str();
}

// What PlaceOneOfEverything leaves: a depot, a site, a palm and the sprout's
// totem icon; a man and a child; one of each other kind.
const std::string kOneOfEverything =
    "objects 4, humans 2, dinosaurs 1, grass 1, skins 1, stones 1, waves 1, gophers 1, pterodactyls 1";

class EditorAndGameTest : public EditorTest {
protected:
    // One of everything on the open land of an empty world, each through
    // the palette and a click, as a designer places them.
    void PlaceOneOfEverything(CMapEditorScreen* editor) {
        struct Step {
            const char* entry;
            int item;
            float i, j;
        };
        const Step steps[] = {
            {"Hut_1", 1, 10, 10},    // a finished food depot
            {"Build", 0, 20, 10},    // the shaman hut's first stage
            {"Tree_1", 2, 30, 10},   // a coconut palm
            {"Man", 0, 12, 20},      {"Kinder", 1, 14, 20}, {"Dino", 0, 25, 22},
            {"Grass", 0, 30, 20},    {"Tools", 5, 32, 20},  {"Skins", 0, 34, 20},
            {"PreciousStone_1", 0, 36, 20}, {"IconSprout", 0, 38, 12},
            {"Gopher", 0, 30, 14},   {"Pterodactyl", 0, 20, 26},
        };
        for (const Step& s : steps) {
            SCOPED_TRACE(s.entry);
            Choose(editor, s.entry, s.item);
            ASSERT_TRUE(editor->HoldsMode());
            Press(HGEK_LBUTTON, s.i * 20 + 10, s.j * 20 + 10);
            // The gopher's own cell and one more become its positions.
            if (editor->gopherPreview) {
                Press(HGEK_MBUTTON, s.i * 20 + 10, s.j * 20 + 10);
                Press(HGEK_MBUTTON, (s.i + 4) * 20 + 10, s.j * 20 + 10);
            }
            Press(HGEK_RBUTTON, 400, 300);
        }
        // A wave on the sea.
        editor->world->cells.At(5, 25).type = DEEP_WATER;
        Press(HGEK_U);
        editor->openList->OnButtonPressed("OK");
        Press(HGEK_LBUTTON, 110, 510);
        Press(HGEK_RBUTTON, 400, 300);
        // An impassable block.
        editor->OnListChoice("maska", "IMPASSABILITY");
        hge_test::PushKey(HGEK_SHIFT, true);
        Press(HGEK_LBUTTON, 30 * 20 + 10, 5 * 20 + 10);
        hge_test::PushKey(HGEK_SHIFT, false);
        Press(HGEK_RBUTTON, 400, 300);
    }
};

TEST_F(EditorAndGameTest, TheEditorsIslandLoadsInAGameWorldWithAPlayer) {
    CMapEditorScreen* editor = OpenEditor();
    PlaceOneOfEverything(editor);
    CTerrainEntity* made = editor->world;
    ASSERT_EQ(Census(*made), kOneOfEverything);
    ASSERT_EQ(GopherPositions().size(), 2u);
    ASSERT_NE(made->FindToolAt(hgeVector(32, 20)), nullptr);
    editor->OnListChoice("save", "island_2.xml");
    ASSERT_EQ(Top<CMapEditorScreen>(), editor);
    editor->Kill();
    Settle(2);
    GopherPositions().clear();

    ASSERT_TRUE(GetGameData()->CreateProfile("Ana", SAppearance()));
    ASSERT_TRUE(GetGameData()->SelectProfile("Ana"));
    auto* game = new CTerrainEntity;
    Manager()->Add(game);
    ASSERT_NE(game->player, nullptr);
    ASSERT_TRUE(game->Load("data\\Map\\island_2.xml")) << game->loadError;
    EXPECT_EQ(game->GetColumns(), CMapEditorScreen::kWorldWidth / 20);
    EXPECT_EQ(game->GetRows(), CMapEditorScreen::kWorldHeight / 20);
    ASSERT_EQ(Census(*game), kOneOfEverything);
    EXPECT_EQ(game->objects[3]->GetType(), TOTEM_ICON_SPROUT);
    EXPECT_NE(game->objects[1]->buildState, nullptr) << "the site keeps its construction";
    EXPECT_EQ(game->gophers[0]->GetCell(), hgeVector(30, 14));
    ASSERT_EQ(GopherPositions().size(), 2u);
    EXPECT_EQ(GopherPositions()[1], hgeVector(34, 14));
    ASSERT_NE(game->FindTool(5), nullptr);
    EXPECT_EQ(game->GetCellType(30, 5), IMPASSABILITY);
    EXPECT_EQ(game->GetCellType(31, 6), IMPASSABILITY);
}

// Nine clicks with the shaman hut held on one pond cell of the starting
// island, then S and OK on its file: nothing is written and the message says
// why; the editor left, a new game starts on the island as it was.
TEST_F(EditorAndGameTest, NineHutsOnOneCellLeaveTheStartingIslandWholeAndANewGameStarts) {
    const std::string file = folder.File("data/Map/island_1.xml");
    std::filesystem::copy_file(std::string(TARVELO_BUILD_DIR) + "/data/Map/island_1.xml", file);
    const std::string shipped = ReadWholeFile(file);
    CMapEditorScreen* editor = OpenEditor();
    editor->OnListChoice("open", "island_1.xml");
    ASSERT_EQ(Top<CMapEditorScreen>(), editor);
    CTerrainEntity* world = editor->world;
    const std::size_t before = world->objects.size();
    world->SetViewPosition(hgeVector(-800, -900));
    const float mx = 56 * 20 + 10 - 800, my = 57 * 20 + 10 - 900;
    Choose(editor, "Hut_1", 0);
    for (int k = 0; k < 9; ++k) Press(HGEK_LBUTTON, mx, my);
    ASSERT_EQ(world->objects.size(), before + 9);
    Press(HGEK_S, mx, my);
    ASSERT_NE(editor->openList, nullptr);
    ASSERT_EQ(editor->openList->listBox->GetSelectedItem()->text, "island_1.xml");
    editor->openList->OnButtonPressed("OK");
    Frame(400, 300);
    auto* message = Top<CWinMiniGameScreen>();
    ASSERT_NE(message, nullptr);
    const std::string text = message->text ? message->text->text : "";
    EXPECT_NE(text.find("M_EDITOR_SAVE_UNREADABLE"), std::string::npos) << text;
    EXPECT_NE(text.find("The island holds 9 objects on cell 56, 57; the game makes at most 8."), std::string::npos)
        << text;
    EXPECT_EQ(ReadWholeFile(file), shipped);
    message->OnButtonPressed("OK");
    Settle();
    Press(HGEK_ESCAPE);
    Settle();

    ASSERT_TRUE(GetGameData()->CreateProfile("Ana", SAppearance()));
    ASSERT_TRUE(GetGameData()->SelectProfile("Ana"));
    auto* root = new CPlayScreen;
    root->name = "PlayScreen";
    Manager()->Add(root);
    root->CreateGameScreen();
    ASSERT_NE(root->gameScreen, nullptr) << "the island file of the game is whole";
    EXPECT_FALSE(root->gameScreen->world->loadFailed);
    EXPECT_TRUE(root->gameScreen->world->newGame);
    EXPECT_EQ(root->gameScreen->world->objects.size(), before);
    Frame(400, 300);
}

TEST_F(EditorAndGameTest, SixtySecondsWithOneOfEverythingEndCleanly) {
    CMapEditorScreen* editor = OpenEditor();
    PlaceOneOfEverything(editor);
    // Each kind of preview held for a while, the palette and a list open.
    for (const char* entry : {"Hut_1", "Man", "Dino", "Grass", "Tools", "Skins", "PreciousStone_2", "Tree_2", "Gopher",
                              "Pterodactyl"}) {
        Choose(editor, entry);
        for (int k = 0; k < 20; ++k) {
            Frame(300 + k, 300, {}, 0.05f);
            Manager()->Render();
        }
    }
    for (int k = 0; k < 1000; ++k) {
        Frame(400, 300, {}, 0.05f);
        if (k % 50 == 0) Manager()->Render();
    }
    EXPECT_EQ(Top<CMapEditorScreen>(), editor);
    // The program ends with the palette open.
    editor->OnButtonPressed("Create");
    Frame(400, 300);
}

}  // namespace
}  // namespace editor_test
