// The list dialog and the brush outline.
#include "EditorTestSupport.h"

#include "app/ObjectType.h"
#include "editor/CMouseTypeEntity.h"
#include "framework/gui/CListboxEntity.h"
#include "framework/gui/CWindowEntity.h"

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

}  // namespace
}  // namespace editor_test
