// The list dialog and the brush outline.
#include "EditorTestSupport.h"

#include "app/ObjectType.h"
#include "editor/CMouseTypeEntity.h"
#include "editor/EditorTables.h"
#include "framework/gui/CListboxEntity.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CWindowEntity.h"

#include <filesystem>
#include <functional>

namespace editor_test {
namespace {

using MapListScreenTest = EditorTest;

TEST_F(MapListScreenTest, OkHandsTheSelectedItemToTheEditorAndGoesInTheSameFrame) {
    CMapEditorScreen* editor = OpenEditor();
    editor->OpenList({"IMPASSABILITY", "NONE"}, "maska");
    CMapListScreen* list = editor->openList;
    ASSERT_NE(list, nullptr);
    Frame(400, 300);
    EXPECT_EQ(list->listBox->selected, 0);
    EXPECT_EQ(list->window->x, 400.0f);
    EXPECT_EQ(list->window->y, 280.0f);

    list->listBox->selected = -1;
    list->OnButtonPressed("OK");
    EXPECT_EQ(Top<CMapListScreen>(), list) << "OK without a selection does nothing";

    list->listBox->selected = 1;
    list->OnButtonPressed("OK");
    EXPECT_TRUE(list->dead);
    EXPECT_EQ(Top<CMapEditorScreen>(), editor);
    EXPECT_EQ(editor->openList, nullptr);
    ASSERT_NE(editor->maskBrush, nullptr);
    EXPECT_EQ(editor->maskBrush->cellType, NONE);
    Frame(400, 300);
    EXPECT_EQ(Manager()->FindByName("maska"), nullptr);
    EXPECT_FALSE(editor->paused);
}

TEST_F(MapListScreenTest, TheDialogForgetsAnEditorThatWentFirst) {
    CMapEditorScreen* editor = OpenEditor();
    editor->OpenList({"0"}, "wave");
    CMapListScreen* list = editor->openList;
    ASSERT_NE(list, nullptr);
    // The editor goes first (the program quits): the dialog must not touch it.
    editor->Kill();
    Frame(400, 300);
    EXPECT_EQ(list->editor, nullptr);
    list->Kill();
    Frame(400, 300);
}

TEST_F(MapListScreenTest, BrushOutlineColourAndTruncatedHalves) {
    struct Case {
        const char* what;
        int width, height, type;
        float left, right, top, bottom;
        DWORD colour;
    };
    const Case cases[] = {
        {"editor brush, impassable", 20, 20, IMPASSABILITY, 91, 109, 191, 209, 0xFFFF0000},
        {"none", 20, 20, NONE, 91, 109, 191, 209, 0x2F000000},
        {"deep water", 20, 20, DEEP_WATER, 91, 109, 191, 209, 0xFF0000FF},
        {"passable", 20, 20, PASSABILITY, 91, 109, 191, 209, 0xFF99BB33},
        {"odd width 5", 5, 7, GOPHER, 99, 101, 198, 202, 0xFF00FF99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMouseTypeEntity brush(c.width, c.height, c.type);
        brush.SetPosition(300, 300);
        engine->mouseX = 100;
        engine->mouseY = 200;
        hge_test::ClearDraws();
        brush.Render();
        std::vector<hge_test::DrawRecord> lines;
        for (const auto& d : hge_test::Draws())
            if (d.kind == hge_test::DrawRecord::Line) lines.push_back(d);
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[0].x1, c.left);
        EXPECT_EQ(lines[0].y1, c.top);
        EXPECT_EQ(lines[0].x2, c.right);
        EXPECT_EQ(lines[1].y2, c.bottom);
        EXPECT_EQ(lines[2].x2, c.left);
        EXPECT_EQ(lines[3].y2, c.top);
        for (const auto& l : lines) EXPECT_EQ(l.color, c.colour);
    }
}

TEST_F(MapListScreenTest, WellPlaceInTheMaskListPaintsNone) {
    CMapEditorScreen* editor = OpenEditor();
    editor->OnListChoice("maska", "WELL_PLACE");
    ASSERT_NE(editor->maskBrush, nullptr);
    EXPECT_EQ(editor->maskBrush->cellType, NONE);
    editor->DropMode();
    editor->OnListChoice("maska", "IMPASSABILITY");
    EXPECT_EQ(editor->maskBrush->cellType, IMPASSABILITY);
}

// The save list starts without a choice, so that the starting island is
// never overwritten by a hurried OK, and Cancel or Escape leave it without
// saving; Escape goes no further than the list.
TEST_F(MapListScreenTest, TheSaveListCanBeLeftWithoutSaving) {
    const struct {
        const char* what;
        std::function<void(CMapListScreen*)> leave;
    } cases[] = {
        {"Cancel clicked",
         [this](CMapListScreen* list) {
             const auto& r = list->cancelButton->hitRect;
             Press(HGEK_LBUTTON, (r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2);
         }},
        {"Escape", [this](CMapListScreen*) { Press(HGEK_ESCAPE); }},
        {"OK without a choice, then Escape",
         [this](CMapListScreen* list) {
             const auto& r = list->okButton->hitRect;
             Press(HGEK_LBUTTON, (r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2);
             EXPECT_EQ(Manager()->screens.back(), list) << "OK needs a file";
             Press(HGEK_ESCAPE);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        CMapEditorScreen* editor = OpenEditor();
        Settle();
        Press(HGEK_S);
        CMapListScreen* list = editor->openList;
        ASSERT_NE(list, nullptr);
        Settle();
        EXPECT_EQ(list->listBox->selected, -1);
        c.leave(list);
        Settle();
        EXPECT_EQ(Manager()->FindByName("save"), nullptr);
        EXPECT_EQ(editor->openList, nullptr);
        EXPECT_EQ(Top<CMapEditorScreen>(), editor) << "the editor stays";
        EXPECT_FALSE(editor->closeWhenFaded);
        EXPECT_FALSE(editor->paused);
        for (const std::string& file : EditorIslandFiles())
            EXPECT_FALSE(std::filesystem::exists(folder.File("data/Map/" + file))) << file;
        Press(HGEK_ESCAPE);
        EXPECT_TRUE(editor->closeWhenFaded) << "a later Escape leaves the editor";
    }
}

TEST_F(MapListScreenTest, OtherListsStartOnTheirFirstItemAndEveryListHasACaption) {
    CMapEditorScreen* editor = OpenEditor();
    Press(HGEK_O);
    ASSERT_NE(editor->openList, nullptr);
    EXPECT_EQ(editor->openList->listBox->selected, 0);
    for (const char* name : {"save", "open", "maska", "wave"})
        EXPECT_NE(EditorListCaptionKey(name), nullptr) << name;
    for (const SEditorList& list : EditorPaletteLists())
        EXPECT_NE(EditorListCaptionKey(list.listName), nullptr) << list.listName;
}

// Shift paints the cell under the mouse and its eight neighbours: the
// outline grows to those 3 x 3 cells while Shift is held.
TEST_F(MapListScreenTest, TheBrushOutlineCoversWhatAClickPaints) {
    CMapEditorScreen* editor = OpenEditor();
    editor->OnListChoice("maska", "IMPASSABILITY");
    ASSERT_NE(editor->maskBrush, nullptr);
    const struct {
        const char* what;
        bool shift;
        int size;
    } cases[] = {{"one cell", false, 20}, {"Shift held", true, 60}, {"Shift let go", false, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Frame(400, 300, {{HGEK_SHIFT, c.shift}});
        EXPECT_EQ(editor->maskBrush->width, c.size);
        EXPECT_EQ(editor->maskBrush->height, c.size);
    }
}

// Painted cells stay in view: the brush tints every mask cell on screen in
// its type's colour, and no other cell.
TEST_F(MapListScreenTest, PaintedCellsAreShownWhileTheMaskIsEdited) {
    CMapEditorScreen* editor = OpenEditor();
    editor->OnListChoice("maska", "DEEP_WATER");
    CTerrainEntity* world = editor->world;
    for (int j = 0; j < 40; ++j)
        for (int i = 0; i < 50; ++i) world->cells.At(i, j).type = NONE;
    world->cells.At(3, 4).type = DEEP_WATER;
    world->cells.At(5, 4).type = IMPASSABILITY;
    hge_test::ClearDraws();
    editor->maskBrush->Render();
    std::vector<hge_test::DrawRecord> quads;
    for (const auto& d : hge_test::Draws())
        if (d.kind == hge_test::DrawRecord::Quad) quads.push_back(d);
    ASSERT_EQ(quads.size(), 2u);
    const float ox = world->GetAbsoluteX(), oy = world->GetAbsoluteY();
    EXPECT_EQ(quads[0].quad.v[0].x, ox + 60);
    EXPECT_EQ(quads[0].quad.v[0].y, oy + 80);
    EXPECT_EQ(quads[0].quad.v[2].x, ox + 80);
    EXPECT_EQ(quads[0].quad.v[0].col & 0x00FFFFFF, 0x0000FFu);
    EXPECT_EQ(quads[1].quad.v[0].x, ox + 100);
    EXPECT_EQ(quads[1].quad.v[0].col & 0x00FFFFFF, 0xFF0000u);
    EXPECT_LT(quads[0].quad.v[0].col >> 24, 0xFFu) << "the island shows through";
}

}  // namespace
}  // namespace editor_test
