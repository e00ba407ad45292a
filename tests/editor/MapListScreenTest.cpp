// The list dialog and the brush outline.
#include "EditorTestSupport.h"

#include "app/ObjectType.h"
#include "editor/CMouseTypeEntity.h"
#include "framework/gui/CListboxEntity.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CWindowEntity.h"

#include <filesystem>

namespace editor_test {
namespace {

using MapListScreenTest = EditorTest;

// OpenList makes the dialog, its OK handler passes the chosen text to the editor, and the editor
// turns it into a mask brush. The handler is called directly and no frame runs before the checks,
// so the result must be in place when the call returns.
TEST_F(MapListScreenTest, OkHandsTheSelectedItemToTheEditorAndGoesInTheSameFrame) {
    CMapEditorScreen* editor = OpenEditor();
    editor->OpenList({"IMPASSABILITY", "NONE"}, "maska");
    CMapListScreen* list = editor->openList;
    ASSERT_NE(list, nullptr);
    Frame(400, 300);
    EXPECT_EQ(list->listBox->selected, 0);
    EXPECT_EQ(list->window->x, 400.0f);
    EXPECT_EQ(list->window->y, 280.0f);

    // A new list already has item 0 selected, so the selection is cleared by hand to reach the
    // case where OK has nothing to hand over.
    list->listBox->selected = -1;
    list->OnButtonPressed("OK");
    EXPECT_EQ(Top<CMapListScreen>(), list) << "OK without a selection does nothing";

    // Index 1 is "NONE", so the brush must get cell type NONE. Index 0 would give IMPASSABILITY,
    // which is also the preselected item, and would not prove that the selection is read.
    list->listBox->selected = 1;
    list->OnButtonPressed("OK");
    EXPECT_TRUE(list->dead);
    EXPECT_EQ(Top<CMapEditorScreen>(), editor);
    EXPECT_EQ(editor->openList, nullptr);
    ASSERT_NE(editor->maskBrush, nullptr);
    EXPECT_EQ(editor->maskBrush->cellType, NONE);
    // OK only marks the dialog dead. The frame after it takes the dialog out of the manager, so
    // the list pointer is not used below this point.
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
    // One frame lets the editor's end reach the dialog, whose pointer to it must then be null.
    Frame(400, 300);
    EXPECT_EQ(list->editor, nullptr);
    // The dialog is closed in a second step, so that its own end also runs without an editor.
    list->Kill();
    Frame(400, 300);
}

TEST_F(MapListScreenTest, BrushOutlineColourAndTruncatedHalves) {
    struct Case {
        const char* what;
        int width, height, type;
        // Half the size is an integer division, and each edge lies one pixel inside it. Around the
        // mouse at (100, 200), width 20 gives 100 - 10 + 1 = 91 and 100 + 10 - 1 = 109. Width 5
        // has a half of 2, giving 99 and 101, and height 7 has a half of 3, giving 198 and 202.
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
        // The position is set far from the mouse on purpose: the expected edges fit only an
        // outline drawn around the mouse.
        brush.SetPosition(300, 300);
        engine->mouseX = 100;
        engine->mouseY = 200;
        // The cases share one record of draws, so it is emptied before each Render or the count of
        // four lines would grow.
        hge_test::ClearDraws();
        brush.Render();
        std::vector<hge_test::DrawRecord> lines;
        for (const auto& d : hge_test::Draws())
            if (d.kind == hge_test::DrawRecord::Line) lines.push_back(d);
        ASSERT_EQ(lines.size(), 4u);
        // The four lines form a closed loop in a fixed order: along the top to the right, down the
        // right side, back along the bottom to the left, and up to the top.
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
    // The mode is dropped so that the second choice starts afresh. It shows that only the
    // WELL_PLACE entry is turned into NONE here, while IMPASSABILITY keeps its own type.
    editor->DropMode();
    editor->OnListChoice("maska", "IMPASSABILITY");
    EXPECT_EQ(editor->maskBrush->cellType, IMPASSABILITY);
}

// The dialog's controls, relative to its window at (400, 280): the list box
// and OK, and no other button; it has no key of its own, and Escape does not
// reach the editor under it.
TEST_F(MapListScreenTest, TheDialogsControlsAndKeys) {
    CMapEditorScreen* editor = OpenEditor();
    Settle();
    Press(HGEK_O);
    CMapListScreen* list = editor->openList;
    ASSERT_NE(list, nullptr);
    Settle();
    const struct {
        const char* what;
        // The base class pointer lets one loop measure the window, the list box and the button
        // alike.
        const CGUIEntity* control;
        float x, y, w, h;
    } controls[] = {
        {"window", list->window, 400, 280, 480, 480},
        {"list box", list->listBox, 400, 280, 400, 300},
        {"OK", list->okButton, 400, 450, 130, 120},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.control->GetAbsoluteX(), c.x);
        EXPECT_EQ(c.control->GetAbsoluteY(), c.y);
        EXPECT_EQ(c.control->hitRect.x2 - c.control->hitRect.x1, c.w);
        EXPECT_EQ(c.control->hitRect.y2 - c.control->hitRect.y1, c.h);
    }
    EXPECT_EQ(list->okButton->colour, 0xFFFFE40Eu);
    EXPECT_EQ(list->okButton->captionKey, "OK");
    EXPECT_TRUE(list->okButton->hotKeys.empty());
    int buttons = 0;
    // The cast gives null for a child that is not a button, so each button adds one. An extra
    // button missing from the table above is caught here.
    for (CEntity* child : list->window->children) buttons += dynamic_cast<CMyButtonEntity*>(child) != nullptr;
    EXPECT_EQ(buttons, 1) << "OK alone";

    // Enter must not confirm, since OK has no hot key. An Escape that reached the editor would
    // show as its closeWhenFaded flag.
    for (int key : {HGEK_ESCAPE, HGEK_ENTER}) {
        SCOPED_TRACE(key);
        Press(key);
        EXPECT_EQ(Top<CMapListScreen>(), list);
        EXPECT_FALSE(editor->closeWhenFaded);
    }
}

// The "save" list shows its name above the four files with the first one
// selected; OK saves to "data\Map\island_1.xml".
TEST_F(MapListScreenTest, TheSaveListSelectsTheFirstFileAndOkSavesIt) {
    CMapEditorScreen* editor = OpenEditor();
    Press(HGEK_S);
    CMapListScreen* list = editor->openList;
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetName(), "save");
    ASSERT_EQ(list->listBox->items.size(), 4u);
    EXPECT_EQ(list->listBox->selected, 0);
    EXPECT_EQ(list->listBox->items[0]->text, "island_1.xml");
    // No item is chosen by hand, so the file written is the preselected one, index 0.
    list->OnButtonPressed("OK");
    Settle(2);
    EXPECT_TRUE(std::filesystem::exists(folder.File("data/Map/island_1.xml")));
}

// OK of the save list writes over a file: Cancel, beside OK, leaves the list
// without saving, and the editor goes on.
TEST_F(MapListScreenTest, TheSaveListCanBeLeftWithCancel) {
    CMapEditorScreen* editor = OpenEditor();
    Settle();
    Press(HGEK_S);
    CMapListScreen* list = editor->openList;
    ASSERT_NE(list, nullptr);
    Settle();
    ASSERT_NE(list->cancelButton, nullptr);
    const CMyButtonEntity* cancel = list->cancelButton;
    EXPECT_EQ(cancel->GetAbsoluteX(), 560.0f);
    EXPECT_EQ(cancel->GetAbsoluteY(), 450.0f);
    EXPECT_EQ(cancel->hitRect.x2 - cancel->hitRect.x1, 130.0f);
    // Cancel is as wide as OK but its hit area is half as high as the 120 that OK has in the mask
    // list.
    EXPECT_EQ(cancel->hitRect.y2 - cancel->hitRect.y1, 60.0f);
    EXPECT_TRUE(cancel->hotKeys.empty());
    // A real click at the button's place covers the hit test as well as the handler, unlike the
    // tests that call OnButtonPressed.
    Press(HGEK_LBUTTON, 560, 450);
    Settle();
    EXPECT_EQ(Manager()->FindByName("save"), nullptr);
    EXPECT_EQ(editor->openList, nullptr);
    EXPECT_EQ(Top<CMapEditorScreen>(), editor);
    EXPECT_FALSE(editor->paused);
    EXPECT_FALSE(editor->closeWhenFaded);
    // All four names are checked, so a save under an item other than the preselected one would be
    // noticed too.
    for (const char* file : {"island_1.xml", "island_2.xml", "island_3.xml", "island_4.xml"})
        EXPECT_FALSE(std::filesystem::exists(folder.File(std::string("data/Map/") + file))) << file;
    // Opening another list also shows that the editor takes keys again after the cancel.
    Press(HGEK_O);
    ASSERT_NE(editor->openList, nullptr);
    EXPECT_EQ(editor->openList->cancelButton, nullptr) << "the other lists have OK alone";
}

// A list with one item still needs OK.
TEST_F(MapListScreenTest, TheWaveListWaitsForOk) {
    CMapEditorScreen* editor = OpenEditor();
    Press(HGEK_U);
    CMapListScreen* list = editor->openList;
    ASSERT_NE(list, nullptr);
    // The wait gives a list that accepted its single item by itself the time to do so before the
    // preview is checked.
    Settle();
    EXPECT_EQ(editor->wavePreview, nullptr);
    EXPECT_EQ(Top<CMapListScreen>(), list);
    list->OnButtonPressed("OK");
    EXPECT_NE(editor->wavePreview, nullptr);
}

// The brush outline stays 20 x 20 whatever the keys: Shift paints 3 x 3
// cells but does not change it.
TEST_F(MapListScreenTest, TheBrushOutlineStaysOneCell) {
    CMapEditorScreen* editor = OpenEditor();
    editor->OnListChoice("maska", "IMPASSABILITY");
    ASSERT_NE(editor->maskBrush, nullptr);
    for (bool shift : {false, true}) {
        SCOPED_TRACE(shift);
        // The third argument sets the state of Shift for this frame. An outline that followed the
        // 3 x 3 painting would be 60 wide, not 20.
        Frame(400, 300, {{HGEK_SHIFT, shift}});
        EXPECT_EQ(editor->maskBrush->width, 20);
        EXPECT_EQ(editor->maskBrush->height, 20);
    }
}

}  // namespace
}  // namespace editor_test
