// The editor screen: modes, placements, painting, scrolling, R, its input
// order, the dinosaur preview and the suspended player.
#include "EditorTestSupport.h"

#include "app/LaunchOptions.h"
#include "app/ObjectType.h"
#include "app/SFamilyMember.h"
#include "editor/CMouseTypeEntity.h"
#include "framework/gui/CMyButtonEntity.h"
#include "frontend/CLoadScreen.h"
#include "frontend/CMenuScreen.h"
#include "objects/CDinoEntity.h"
#include "objects/CGopherEntity.h"
#include "objects/CGrassEntity.h"
#include "objects/CPterodactylEntity.h"
#include "tribe/CHumanEntity.h"
#include "tribe/CPuzzlePartEntity.h"
#include "tribe/CSkinesEntity.h"
#include "world/CToolsEntity.h"
#include "world/CWaveEntity.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace editor_test {
namespace {

// The mouse over cell (20, 15) of an unscrolled world.
constexpr float kMx = 410, kMy = 310;
// Cells are 20 pixels wide, so 410 / 20 and 310 / 20 fall in column 20 and row 15, and the mouse
// is at the cell's middle: 20 * 20 + 10 and 15 * 20 + 10.
const hgeVector kCell(20, 15);

// The editor and its world come from the base fixture, opened anew for each test. Within a test
// the rows of a table share them, so each row puts back what it needs.
class MapEditorScreenTest : public OpenEditorTest {
protected:
    // The defaults hit kCell only while the view is unscrolled. Press runs one frame with the
    // button down and one with it up, so the world has moved on by two frames when a test looks at
    // the result.
    void Click(float mx = kMx, float my = kMy) { Press(HGEK_LBUTTON, mx, my); }
};

TEST_F(MapEditorScreenTest, EachModePlacesWhatItMakesAndStaysHeld) {
    struct Case {
        const char* what;
        const char* entry;
        int item;
        std::function<int(CTerrainEntity&)> count;
        std::function<bool(CTerrainEntity&)> placed;
    };
    auto lastHuman = [](CTerrainEntity& w) { return w.humans.back(); };
    // Each row gives a palette entry, the index in the list it opens, the world list that must
    // grow and a check of the newest element in it. Ages are compared within 0.01 because members
    // age during the frames after the click.
    const Case cases[] = {
        {"a finished hut", "Hut_1", 0, [](CTerrainEntity& w) { return int(w.objects.size()); },
         [](CTerrainEntity& w) { return w.objects.back()->GetType() == HUT_SHAMAN && w.objects.back()->GetCell() == kCell; }},
        {"a site starts its construction", "Build", 1, [](CTerrainEntity& w) { return int(w.objects.size()); },
         [](CTerrainEntity& w) { return w.objects.back()->buildState != nullptr; }},
        {"a palm", "Tree_1", 2, [](CTerrainEntity& w) { return int(w.objects.size()); },
         [](CTerrainEntity& w) { return w.objects.back()->GetType() == PALM_1_COCO; }},
        {"a man of 16", "Man", 1, [](CTerrainEntity& w) { return int(w.humans.size()); },
         [&](CTerrainEntity& w) { return lastHuman(w)->appearance.sex && std::fabs(lastHuman(w)->age - 16.0f) < 0.01f; }},
        {"WOMAN12 makes a woman of 16", "Woman", 1, [](CTerrainEntity& w) { return int(w.humans.size()); },
         [&](CTerrainEntity& w) { return !lastHuman(w)->appearance.sex && std::fabs(lastHuman(w)->age - 16.0f) < 0.01f; }},
        {"a girl of 0.1", "Kinder", 1, [](CTerrainEntity& w) { return int(w.humans.size()); },
         [&](CTerrainEntity& w) {
             // The second item gives a girl, so both the sex and the small starting age are
             // checked.
             return !lastHuman(w)->appearance.sex && std::fabs(lastHuman(w)->age - 0.1f) < 0.01f;
         }},
        {"a dinosaur of kind 2", "Dino", 1, [](CTerrainEntity& w) { return int(w.dinosaurs.size()); },
         [](CTerrainEntity& w) { return w.dinosaurs.back()->kind == 2 && w.dinosaurs.back()->GetCell() == kCell; }},
        {"a fern", "Grass", 0, [](CTerrainEntity& w) { return int(w.grass.size()); },
         [](CTerrainEntity& w) { return w.grass.back()->GetCell() == kCell && !w.grass.back()->IsHidden(); }},
        {"a pick", "Tools", 2, [](CTerrainEntity& w) { return int(w.tools.size()); },
         [](CTerrainEntity& w) { return w.FindToolAt(kCell) && w.FindToolAt(kCell)->GetToolType() == 2; }},
        {"skins", "Skins", 0, [](CTerrainEntity& w) { return int(w.skins.size()); },
         [](CTerrainEntity& w) { return w.FindSkinsAt(kCell) != nullptr; }},
        {"a stone of the second totem", "PreciousStone_2", 1,
         [](CTerrainEntity& w) { return int(w.preciousStones.size()); },
         [](CTerrainEntity& w) {
             // The two numbers differ by one on purpose of the naming: the stone's totem field
             // counts from 1 while the number in its texture name counts from 0, so totem 2 goes
             // with Totem_1.
             return w.preciousStones.back()->totem == 2 && w.preciousStones.back()->texture == "Totem_1_PreciousStone_2";
         }},
        {"a gopher", "Gopher", 0, [](CTerrainEntity& w) { return int(w.gophers.size()); },
         [](CTerrainEntity& w) { return w.gophers.back()->GetCell() == kCell; }},
        {"a pterodactyl on its pass along the row", "Pterodactyl", 0,
         [](CTerrainEntity& w) { return int(w.pterodactyls.size()); },
         [](CTerrainEntity& w) {
             // Only the row is compared, since the creature flies along it and its column changes
             // with each frame. It must be in flight already or have commands waiting.
             const CPterodactylEntity* p = w.pterodactyls.back();
             return p->GetCell().y == kCell.y && (p->flight || !p->commands.empty());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Free land again: what the last row placed takes the cell.
        world->Reset();
        Choose(editor, c.entry, c.item);
        // If the entry or item did not lead to a held mode, the click below would fail for the
        // wrong reason, so this stops the test first.
        ASSERT_TRUE(editor->HoldsMode());
        const int before = c.count(*world);
        Click();
        // The check must stop here on failure: the row's placed test takes the last element of the
        // list, which is undefined on an empty one.
        ASSERT_EQ(c.count(*world), before + 1);
        EXPECT_TRUE(c.placed(*world));
        EXPECT_TRUE(editor->HoldsMode()) << "the mode stays held";
        EXPECT_TRUE(editor->unsavedEdits);
        // Dropping the mode also leaves the next row to start with nothing held.
        Press(HGEK_RBUTTON);
        EXPECT_FALSE(editor->HoldsMode());
    }
    // The same stone picture twice is placed once.
    world->Reset();
    // The two clicks are 60 and 120 pixels to the right, on cells 23 and 26 of the row. With
    // different free cells, only the repeated picture can be what keeps the count at one.
    Choose(editor, "PreciousStone_2", 1);
    Click(kMx + 60, kMy);
    ASSERT_EQ(world->preciousStones.size(), 1u);
    Click(kMx + 120, kMy);
    EXPECT_EQ(world->preciousStones.size(), 1u);
}

// Every mode places where the mouse is, whatever the cell holds: on the sea
// and on what the last click put there, each click one more.
TEST_F(MapEditorScreenTest, EachModePlacesOnWaterAndOnWhatStandsThere) {
    struct Case {
        const char* entry;
        int item;
        std::function<int(CTerrainEntity&)> count;
    };
    const Case cases[] = {
        {"Hut_1", 1, [](CTerrainEntity& w) { return int(w.objects.size()); }},
        {"Man", 0, [](CTerrainEntity& w) { return int(w.humans.size()); }},
        {"Dino", 0, [](CTerrainEntity& w) { return int(w.dinosaurs.size()); }},
        {"Grass", 0, [](CTerrainEntity& w) { return int(w.grass.size()); }},
        {"Skins", 0, [](CTerrainEntity& w) { return int(w.skins.size()); }},
        {"Gopher", 0, [](CTerrainEntity& w) { return int(w.gophers.size()); }},
        {"Pterodactyl", 0, [](CTerrainEntity& w) { return int(w.pterodactyls.size()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        world->Reset();
        // The sea is put under the mouse after the reset and before the mode is chosen, so the
        // first click meets water and the second meets water with something on it.
        world->cells.At(int(kCell.x), int(kCell.y)).type = DEEP_WATER;
        Choose(editor, c.entry, c.item);
        Click();
        Click();
        EXPECT_EQ(c.count(*world), 2);
        Press(HGEK_RBUTTON);
    }
    // Tools and stones stand apart from the table because its rule of two clicks making two
    // doesn't suit them: a stone picture is placed once, so one click each on the sea is what can
    // be checked.
    world->Reset();
    world->cells.At(int(kCell.x), int(kCell.y)).type = DEEP_WATER;
    Choose(editor, "Tools", 0);
    Click();
    ASSERT_NE(world->FindToolAt(kCell), nullptr) << "a tool on the sea";
    Press(HGEK_RBUTTON);
    Choose(editor, "PreciousStone_1", 0);
    Click();
    EXPECT_EQ(world->preciousStones.size(), 1u) << "a stone on the sea";
}

// A click with no mode places nothing; outside the grid the world makes no
// building and no dinosaur.
TEST_F(MapEditorScreenTest, NothingIsPlacedWithoutAModeNorABuildingOrDinosaurOutsideTheGrid) {
    // A left and a middle click with nothing held must leave the lists, the gopher positions and
    // the unsaved mark as they were.
    Click();
    Press(HGEK_MBUTTON);
    EXPECT_TRUE(world->objects.empty());
    EXPECT_TRUE(world->humans.empty());
    EXPECT_TRUE(GopherPositions().empty());
    EXPECT_FALSE(editor->unsavedEdits);
    // This leaves 20 x 10 cells, columns 0 to 19 and rows 0 to 9, so the mouse's cell (20, 15) is
    // outside both ways.
    world->SetSize(400, 200);
    for (const char* entry : {"Hut_1", "Dino"}) {
        SCOPED_TRACE(entry);
        Choose(editor, entry);
        Click();
        EXPECT_TRUE(world->objects.empty());
        EXPECT_TRUE(world->dinosaurs.empty());
        Press(HGEK_RBUTTON);
    }
    // A refused placement isn't an edit, so the mark must still be clear after both entries.
    EXPECT_FALSE(editor->unsavedEdits);
}

TEST_F(MapEditorScreenTest, GopherAndPterodactylPreviewsFollowTheMouseAndTheMiddleButtonListsPositions) {
    Press(HGEK_MBUTTON, kMx, kMy);
    EXPECT_TRUE(GopherPositions().empty()) << "no gopher mode";
    Choose(editor, "Gopher");
    // Kept to find the preview again at the end. By then the mode is gone, so the pointer is only
    // compared with the manager's list and not followed.
    CGopherEntity* gopher = editor->gopherPreview;
    ASSERT_NE(gopher, nullptr);
    EXPECT_TRUE(world->gophers.empty()) << "a preview is in no world list";
    EXPECT_EQ(world->GetCellType(0, 0), NONE) << "the preview marks nothing";
    // Three presses in all: two on the same cell, then one 40 pixels to the right, which is two
    // cells. The list must end with two entries, in the order they were pressed.
    for (int k = 0; k < 2; ++k) Press(HGEK_MBUTTON, kMx, kMy);
    Press(HGEK_MBUTTON, kMx + 40, kMy);
    ASSERT_EQ(GopherPositions().size(), 2u) << "a listed cell is not added again";
    EXPECT_EQ(GopherPositions()[0], kCell);
    EXPECT_EQ(GopherPositions()[1], hgeVector(kCell.x + 2, kCell.y));
    EXPECT_TRUE(world->gophers.empty()) << "the middle button places no gopher";
    EXPECT_TRUE(editor->unsavedEdits);
    Frame(kMx, kMy);
    Manager()->Render();
    EXPECT_EQ(gopher->GetAbsoluteX(), kMx);

    // Chosen without a right click in between, so taking a new mode must itself drop the gopher
    // preview.
    Choose(editor, "Pterodactyl");
    CPterodactylEntity* pterodactyl = editor->pterodactylPreview;
    ASSERT_NE(pterodactyl, nullptr);
    EXPECT_EQ(editor->gopherPreview, nullptr) << "one mode at most";
    EXPECT_TRUE(world->pterodactyls.empty());
    // The mouse moves by 100 pixels here so that the preview can't pass by standing where it was
    // made.
    Frame(kMx + 100, kMy);
    Manager()->Render();
    EXPECT_EQ(pterodactyl->GetAbsoluteX(), kMx + 100);
    Press(HGEK_MBUTTON, kMx + 80, kMy);
    EXPECT_EQ(GopherPositions().size(), 2u) << "only in gopher mode";
    Press(HGEK_RBUTTON);
    // Dropping the mode only kills the previews; the manager needs frames to take them off its
    // list.
    Settle(2);
    const auto& all = Manager()->entities;
    for (CEntity* preview : {static_cast<CEntity*>(gopher), static_cast<CEntity*>(pterodactyl)})
        EXPECT_EQ(std::find(all.begin(), all.end(), preview), all.end()) << "freed with the mode";
}

TEST_F(MapEditorScreenTest, PaintingCellsAndWhatStandsOnThem) {
    // The list is opened directly with one choice, and OK takes it as if picked from the palette's
    // list.
    editor->OpenList({"IMPASSABILITY"}, "maska");
    editor->openList->OnButtonPressed("OK");
    Frame(kMx, kMy);

    // A single cell: only the mouse cell changes.
    Click();
    EXPECT_EQ(world->GetCellType(20, 15), IMPASSABILITY);
    EXPECT_EQ(world->GetCellType(19, 15), NONE);
    EXPECT_EQ(world->GetCellType(21, 16), NONE);

    // The fixture, made just before the stroke so nothing on it moves: an
    // object anchored at (19, 14), a tool, a fern, a stone and two members
    // on the block, a third member linked to both, and a dinosaur whose
    // area lies beside the block.
    CObject* well = world->CreateObject(GetGameData()->GetObjectDescriptionByType(WELL)->id, hgeVector(19, 14), false);
    // With its anchor at (19, 14) the well stands on the first cell of the brush block, and its
    // footprint reaches the mouse cell.
    ASSERT_NE(well, nullptr);
    world->FindOrAddTool(3)->ShowAt(hgeVector(21, 16));
    world->AddGrass()->SetCell(hgeVector(20, 16));
    ASSERT_NE(world->AddPreciousStone("Totem_0_PreciousStone_1", hgeVector(21, 14), false, false, 1), nullptr);
    world->preciousStones.back()->Place(hgeVector(21, 14));
    ASSERT_NE(world->AddDinosaur(hgeVector(23, 15), 1), nullptr);
    SAppearance man;
    man.sex = true;
    // Both on one cell of the block, as members meet on their walks.
    world->AddHuman(hgeVector(19, 15), 1, 20, false, man, "A", -1)->MoveToCell(hgeVector(19, 15));
    // Two members on one cell show that painting clears everyone there; stopping at the first
    // match would leave this one behind.
    world->AddHuman(hgeVector(19, 15), 2, 20, false, SAppearance(), "B", -1)->MoveToCell(hgeVector(19, 15));
    CHumanEntity* c = world->AddHuman(hgeVector(30, 15), 3, 20, false, SAppearance(), "C", -1);
    // The outsider's links name the ids 1 and 2 given above. They must vanish with those members,
    // or the family would point at people who no longer exist.
    c->AddMember(SFamilyMember(0, 1));
    c->AddMember(SFamilyMember(0, 2));

    // Held by PushKey rather than by Press, since it must stay down through both frames of the
    // click. The block then reaches from (19, 14) to (21, 16).
    hge_test::PushKey(HGEK_SHIFT, true);
    Click();
    hge_test::PushKey(HGEK_SHIFT, false);
    // The mouse cell is painted first; the well anchored at the next brush
    // cell then goes, and its footprint, the mouse cell among it, with it.
    for (int j = 14; j <= 16; ++j)
        for (int i = 19; i <= 21; ++i)
            if (i != 20 || j != 15) {
                EXPECT_EQ(world->GetCellType(i, j), IMPASSABILITY) << i << "," << j;
            }
    EXPECT_EQ(world->GetCellType(20, 15), NONE);
    EXPECT_TRUE(world->objects.empty());
    EXPECT_EQ(world->FindToolAt(hgeVector(21, 16)), nullptr);
    EXPECT_TRUE(world->grass.empty());
    EXPECT_TRUE(world->preciousStones.empty());
    ASSERT_EQ(world->humans.size(), 1u) << "both members on the block removed";
    EXPECT_EQ(world->humans.front(), c);
    EXPECT_TRUE(c->members.empty()) << "the removed members leave the families";
    EXPECT_EQ(world->dinosaurs.size(), 1u) << "a dinosaur two cells away stays";

    // A single cell on a dinosaur's area: painted, then its whole area NONE.
    world->KillWildlife();
    ASSERT_NE(world->AddDinosaur(hgeVector(30, 25), 1), nullptr);
    // Pixel (590, 510) is cell (29, 25), one to the left of the dinosaur's own cell. Painting any
    // cell of its area must remove it, and cell (31, 26) on the far side is checked to show that
    // the whole area is released.
    Click(29 * 20 + 10, 25 * 20 + 10);
    EXPECT_TRUE(world->dinosaurs.empty());
    EXPECT_EQ(world->GetCellType(29, 25), NONE);
    EXPECT_EQ(world->GetCellType(31, 26), NONE);

    // Brush cells outside the grid are skipped.
    hge_test::PushKey(HGEK_SHIFT, true);
    // The mouse is in cell (0, 0), so of the nine brush cells the five with a coordinate of -1 lie
    // outside. The other four must still be painted.
    Click(5, 5);
    hge_test::PushKey(HGEK_SHIFT, false);
    EXPECT_EQ(world->GetCellType(0, 0), IMPASSABILITY);
    EXPECT_EQ(world->GetCellType(1, 1), IMPASSABILITY);
}

TEST_F(MapEditorScreenTest, EdgeScrolling) {
    struct Case {
        const char* what;
        const char* entry;
        float mx, my;
        float dx, dy;
    };
    // The world moves against the mouse: at the left or top edge it slides by plus 350 * 0.1 = 35
    // pixels, at the right or bottom by minus 35. On an 800 x 600 view, 776 is 24 pixels from the
    // right edge and scrolls, while 25 and 575 are 25 from theirs and don't.
    const Case cases[] = {
        {"no mode", nullptr, 5, 5, 0, 0},
        {"top left corner scrolls both ways", "Hut_1", 5, 5, 350 * 0.1f, 350 * 0.1f},
        {"bottom right", "Hut_1", 790, 590, -350 * 0.1f, -350 * 0.1f},
        {"right edge only", "Man", 776, 300, -350 * 0.1f, 0},
        {"inside the edges", "Dino", 25, 575, 0, 0},
        {"skins never scroll", "Skins", 5, 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The last row's mode goes first, as the row without an entry needs none held.
        editor->DropMode();
        if (c.entry) Choose(editor, c.entry);
        // Set after Choose, which runs frames of its own. The position leaves room in every
        // direction, so a scroll isn't cut short by the world's limits: -1000 becomes -965 or
        // -1035.
        world->SetViewPosition(hgeVector(-1000, -700));
        // One frame of a tenth of a second, so the expected shift is a single step.
        Frame(c.mx, c.my, {}, 0.1f);
        EXPECT_NEAR(world->x, -1000 + c.dx, 0.01f);
        EXPECT_NEAR(world->y, -700 + c.dy, 0.01f);
    }
}

// The editor's one control: "Create" at (70, 45), hit 120 x 50, layer 12,
// its caption at 0.9; a press drops the held mode and opens the palette at
// layer 20.
TEST_F(MapEditorScreenTest, TheCreateButtonOpensThePaletteAndDropsTheMode) {
    CMyButtonEntity* create = editor->createButton;
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create->GetAbsoluteX(), 70.0f);
    EXPECT_EQ(create->GetAbsoluteY(), 45.0f);
    EXPECT_EQ(create->hitRect.x2 - create->hitRect.x1, 120.0f);
    EXPECT_EQ(create->hitRect.y2 - create->hitRect.y1, 50.0f);
    EXPECT_EQ(create->GetAbsoluteLayer(), 12.0f);
    EXPECT_EQ(create->order, 1.0f);
    EXPECT_EQ(create->colour, 0xFFFFE40Eu);
    EXPECT_EQ(create->captionKey, "TEXT_EDITOR_MENU");
    EXPECT_EQ(create->captionScale, 0.9f);
    EXPECT_TRUE(create->hotKeys.empty());
    EXPECT_EQ(world->GetAbsoluteLayer(), 1.0f);

    // A mask brush is taken straight from the list's answer, to have a held mode that the button
    // must drop.
    editor->OnListChoice("maska", "IMPASSABILITY");
    ASSERT_NE(editor->maskBrush, nullptr);
    // The click is at the button's own position, inside its hit area.
    Press(HGEK_LBUTTON, 70, 45);
    EXPECT_EQ(editor->maskBrush, nullptr);
    auto* palette = Top<CBuildEditorScreen>();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->name, "BuildEditorScreen");
    EXPECT_EQ(palette->GetAbsoluteLayer(), 20.0f);
}

TEST_F(MapEditorScreenTest, KeysInOrderAndNoneUnderAList) {
    // Both keys go down in the same frame. Save is handled first and its list pauses the editor,
    // so O must not open a second list over it.
    Frame(kMx, kMy, {{HGEK_S, true}, {HGEK_O, true}});
    ASSERT_NE(editor->openList, nullptr);
    EXPECT_EQ(editor->openList->name, "save");
    CMapListScreen* list = editor->openList;
    // The keys are released before the next check, so neither counts as still held when M and R
    // are tried.
    Frame(kMx, kMy, {{HGEK_S, false}, {HGEK_O, false}});
    // The editor is paused under the list: no key reaches it.
    Press(HGEK_M);
    Press(HGEK_R);
    EXPECT_EQ(Top<CMapListScreen>(), list);
    // The editor and the one list over it; a key that got through would have added a screen or
    // changed the top one.
    EXPECT_EQ(Manager()->screens.size(), 2u);
}

TEST_F(MapEditorScreenTest, WaveModeTurnsPlacesAndARightClickRemovesAndDrops) {
    Press(HGEK_U);
    ASSERT_NE(editor->openList, nullptr);
    EXPECT_EQ(editor->openList->name, "wave");
    editor->openList->OnButtonPressed("OK");
    Frame(kMx, kMy);
    ASSERT_NE(editor->wavePreview, nullptr);
    // The preview is turned by the editor and must not run its own update while it is held.
    EXPECT_FALSE(editor->wavePreview->updatable);
    hge_test::PushKey(HGEK_NUMPAD3, true);
    // Two frames with the key down turn the wave by 0.006 in all, 0.003 for each.
    Frame(kMx, kMy);
    Frame(kMx, kMy);
    hge_test::PushKey(HGEK_NUMPAD3, false);
    EXPECT_NEAR(editor->wavePreview->GetAbsoluteAngle(), 0.006f, 1e-6f);
    Click();
    ASSERT_EQ(world->waves.size(), 1u);
    // The placed wave takes the preview's angle, not the one a new wave starts with.
    EXPECT_NEAR(world->waves.front()->GetAbsoluteAngle(), 0.006f, 1e-6f);
    // U drops the mode and opens the list again.
    Press(HGEK_U);
    EXPECT_EQ(editor->wavePreview, nullptr);
    EXPECT_NE(editor->openList, nullptr);
}

TEST_F(MapEditorScreenTest, ReplaceAllObjectsBeginsSitesAnewAndLeavesAnEmptyWorldAlone) {
    // With nothing to replace, R must not mark the world as changed, or leaving it would look like
    // losing work.
    Press(HGEK_R);
    EXPECT_TRUE(world->objects.empty());
    EXPECT_FALSE(editor->unsavedEdits);

    CGameData* data = GetGameData();
    const int depot = data->GetObjectDescriptionByType(HUT_DEPOT_WOOD)->id;
    const int site = data->GetObjectDescriptionByType(HUT_SHAMAN_BASIS_1)->id;
    world->CreateObject(depot, hgeVector(10, 10), false);
    CObject* stage = world->CreateObject(site, hgeVector(30, 20), true);
    // The last argument makes this a site under construction, where the depot above is created
    // finished.
    ASSERT_NE(stage, nullptr);
    // Taken once the depot stands. Replacing the objects must give this same capacity again: a
    // depot counted twice, or removed and not counted anew, would change it.
    const SCargo capacity = world->storageCapacity;
    Press(HGEK_R);
    ASSERT_EQ(world->objects.size(), 2u);
    // The new objects keep the order of the old ones, so index 0 is still the depot and index 1
    // the site.
    EXPECT_EQ(world->objects[0]->GetType(), HUT_DEPOT_WOOD);
    EXPECT_EQ(world->objects[1]->GetCell(), hgeVector(30, 20));
    EXPECT_NE(world->objects[1]->buildState, nullptr);
    EXPECT_EQ(world->storageCapacity.Wood, capacity.Wood);
    EXPECT_EQ(world->storageCapacity.Stones, capacity.Stones);
    EXPECT_TRUE(editor->unsavedEdits);
}

// Shaman huts clicked onto one cell, as the editor places on what stands
// there: R makes each once however often it runs, and painting the cell or
// opening an island takes every one of them, none left drawn outside the
// world's list.
TEST_F(MapEditorScreenTest, ObjectsStackedOnACellAreMadeOnceByRAndGoAllTogether) {
    CGameData* data = GetGameData();
    const int hut = data->GetObjectDescriptionByType(HUT_SHAMAN)->id;
    // An island with a well elsewhere and no hut.
    auto* other = new CTerrainEntity;
    Manager()->Add(other);
    // The same size as the editor's own world, so the saved island can be opened there.
    other->SetSize(CMapEditorScreen::kWorldWidth, CMapEditorScreen::kWorldHeight);
    other->CreateObject(data->GetObjectDescriptionByType(WELL)->id, hgeVector(40, 40), false);
    ASSERT_TRUE(other->Save("data\\Map\\island_3.xml"));
    // Killed and flushed out before counting begins; only the saved file is needed from here on.
    other->Kill();
    Settle(2);
    // Huts of the world the manager still runs (the preview is the editor's).
    auto liveHuts = [&] {
        int count = 0;
        // New entities wait in the pending list before they join the others, so both are searched.
        // Dead ones are skipped, and the parent check leaves out the preview.
        for (auto* list : {&Manager()->entities, &Manager()->pending})
            for (CEntity* e : *list)
                if (auto* o = dynamic_cast<CObject*>(e); o && !o->dead && o->descriptionId == hut && o->parent == world)
                    ++count;
        return count;
    };
    // Counts what the world knows of, where liveHuts counts what the manager still runs. The two
    // must agree: a hut found only by the manager would go on being drawn with nothing able to
    // remove it.
    auto huts = [&] {
        return std::count_if(world->objects.begin(), world->objects.end(),
                             [&](const CObject* o) { return o->descriptionId == hut && o->GetCell() == kCell; });
    };
    struct Case {
        const char* what;
        std::function<void()> act;
        int left;
    };
    // Two huts go in each time. R must give two back, since fewer means a lost one and four a
    // doubled one, and repeated runs must not add up. Painting and opening leave none.
    const Case cases[] = {
        {"R", [&] { Press(HGEK_R); }, 2},
        {"R three times", [&] { for (int k = 0; k < 3; ++k) Press(HGEK_R); }, 2},
        {"painting the cell",
         [&] {
             editor->OnListChoice("maska", "PASSABILITY");
             Click();
             Press(HGEK_RBUTTON);
         },
         0},
        {"opening an island without them", [&] { editor->OnListChoice("open", "island_3.xml"); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts from an empty world, with two frames for the killed huts to leave the
        // manager.
        world->Reset();
        Settle(2);
        ASSERT_EQ(liveHuts(), 0);
        Choose(editor, "Hut_1", 0);
        Click();
        Click();
        Press(HGEK_RBUTTON);
        ASSERT_EQ(huts(), 2);
        c.act();
        Settle(2);
        EXPECT_EQ(huts(), c.left);
        EXPECT_EQ(liveHuts(), c.left);
    }
    // This holds because opening the island is the last row of the table; a row added after it
    // would reset the world.
    EXPECT_EQ(world->objects.size(), 1u) << "the opened island's well";
}

TEST_F(MapEditorScreenTest, TheDinosaurPreviewLeavesTheCornerAndGoesWithTheMode) {
    // The corner cells get types of their own before the preview is made there, so marking or
    // clearing its area as a placed dinosaur would shows at once. Cell (1, 0) stays NONE to catch
    // a mark on free land.
    world->cells.At(0, 0).type = DEEP_WATER;
    world->cells.At(1, 1).type = IMPASSABILITY;
    Choose(editor, "Dino", 0);
    ASSERT_NE(editor->dinoPreview, nullptr);
    EXPECT_EQ(world->GetCellType(0, 0), DEEP_WATER);
    EXPECT_EQ(world->GetCellType(1, 1), IMPASSABILITY);
    EXPECT_EQ(world->GetCellType(1, 0), NONE);
    EXPECT_TRUE(world->dinosaurs.empty());
    // Remembered for the search at the end, where only the address is compared.
    CDinoEntity* preview = editor->dinoPreview;
    Frame(kMx, kMy);
    Manager()->Render();
    EXPECT_EQ(preview->GetAbsoluteX(), kMx) << "it follows the mouse";
    Press(HGEK_RBUTTON);
    EXPECT_EQ(editor->dinoPreview, nullptr);
    const auto& all = Manager()->entities;
    EXPECT_EQ(std::find(all.begin(), all.end(), static_cast<CEntity*>(preview)), all.end()) << "freed";
}

TEST_F(MapEditorScreenTest, NoPlayerWhileTheEditorLivesAndTheMenuAfterEscape) {
    ASSERT_TRUE(GetGameData()->CreateProfile("Ana", SAppearance()));
    ASSERT_TRUE(GetGameData()->SelectProfile("Ana"));
    // The fixture opened its editor before this profile existed. It is closed and a new one
    // opened, so that the editor starts with a player selected and has one to suspend.
    editor->Kill();
    Settle(2);
    editor = OpenEditor();
    // The old world went with the old editor, so the fixture's pointer has to follow.
    world = editor->world;
    EXPECT_EQ(GetGameData()->GetCurrentPlayer(), nullptr);
    EXPECT_EQ(world->player, nullptr);
    // These three are created while the world has no player, which their creation has to bear. The
    // column depends on the type, 12 cells for each step of type % 5, to set them apart.
    for (int type : {TOTEM_1, MILL, STABLE})
        world->CreateObject(GetGameData()->GetObjectDescriptionByType(type)->id, hgeVector(20 + 12 * (type % 5), 30),
                            false);
    // Escape must bring the player back at once, while the editor itself is still fading under the
    // menu.
    Press(HGEK_ESCAPE);
    ASSERT_NE(GetGameData()->GetCurrentPlayer(), nullptr);
    EXPECT_EQ(GetGameData()->GetCurrentPlayer()->name, "Ana");
    EXPECT_TRUE(editor->closeWhenFaded);
    ASSERT_NE(Top<CMenuScreen>(), nullptr);
    EXPECT_EQ(Top<CMenuScreen>()->name, "MenuScreen");
    // Forty frames let the fade end, after which the editor must be gone by name as well.
    Settle();
    EXPECT_EQ(Manager()->FindByName("MapEditor"), nullptr);
}

TEST_F(MapEditorScreenTest, TheEditorOptionOpensTheEditorWhereTheMenuWouldOpen) {
    // The fixture's editor would otherwise already be on the screen list, and its life keeps the
    // player suspended.
    editor->Kill();
    Settle(2);
    struct Case {
        const char* what;
        bool editorOption;
        const char* top;
    };
    const Case cases[] = {{"without the option the main menu", false, "MenuScreen"},
                          {"with it the editor", true, "MapEditor"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The option is global to the process. It is cleared again before the first assertion that
        // can leave the test, so a failure here can't reach the tests that follow.
        GetLaunchOptions().editor = c.editorOption;
        auto* load = new CLoadScreen;
        Manager()->Add(load);
        Frame(400, 300);
        load->OpenMainMenu();
        Frame(400, 300);
        GetLaunchOptions().editor = false;
        ASSERT_FALSE(Manager()->screens.empty());
        EXPECT_EQ(Manager()->screens.back()->name, c.top);
        // The layer tells the two screens apart a second time: 1.0 for the editor and 1.2 for the
        // menu.
        EXPECT_EQ(Manager()->screens.back()->layer, c.editorOption ? 1.0f : 1.2f);
        EXPECT_EQ(GetGameData()->playerSuspended, c.editorOption);
        for (CEntity* s : Manager()->screens) s->Kill();
        // Emptied by hand after the kills, so the last screen in the next row is the one that row
        // opened.
        Manager()->screens.clear();
        Settle(2);
    }
}

}  // namespace
}  // namespace editor_test
