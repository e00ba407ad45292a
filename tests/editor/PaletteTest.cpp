// The object palette: its pages, its navigation and its answers.
#include "EditorTestSupport.h"

#include "editor/EditorTables.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CQuestionListener.h"
#include "framework/gui/CWindowEntity.h"

#include <vector>

namespace editor_test {
namespace {

// Stands in for the editor as the receiver of the palette's answers and keeps them in the order
// they come, so a test can check both what was sent and that nothing was.
class Listener : public CQuestionListener {
public:
    // Dialog name and entry are joined into one string, such as "BuildEditorScreen:Tools", so one
    // comparison covers both.
    void OnTextAnswer(const std::string& dialog, const std::string& text) override {
        answers.push_back(dialog + ":" + text);
    }
    std::vector<std::string> answers;
};

class PaletteTest : public EditorTest {
protected:
    // Puts a palette under the manager without an editor and runs one frame before handing it
    // over. The listener may be null when the test presses no entry. Layer 20 is the one the
    // palette has when the editor opens it.
    CBuildEditorScreen* OpenPalette(CQuestionListener* listener) {
        auto* palette = new CBuildEditorScreen("BuildEditorScreen", listener);
        palette->SetLayer(20.0f);
        Manager()->Add(palette);
        Frame(400, 300);
        return palette;
    }

    // Returns the names of the visible buttons in the order of the entries, which the page cases
    // compare exactly. On the way it checks that hidden and paused go together, so an entry of
    // another page is neither drawn nor active.
    static std::vector<std::string> ShownEntries(const CBuildEditorScreen& palette) {
        std::vector<std::string> shown;
        for (const auto& e : palette.entries) {
            EXPECT_EQ(e.second->IsHidden(), e.second->IsPaused()) << e.second->name;
            if (!e.second->IsHidden()) shown.push_back(e.second->name);
        }
        return shown;
    }
};

TEST_F(PaletteTest, PagesWrapBothWaysAndShowOnlyTheirOwnEntries) {
    Listener listener;
    CBuildEditorScreen* palette = OpenPalette(&listener);
    ASSERT_EQ(palette->entries.size(), 36u);
    EXPECT_EQ(palette->GetLastPage(), 4);
    // Page 1 fills its fifteen slots row by row.
    EXPECT_EQ(palette->entries[20].second->x, 220.0f);
    // Page 0 holds six entries, so index 20 is slot 20 - 6 = 14 of page 1: column 14 % 3 = 2 and
    // row 14 / 3 = 4. Columns are 220 apart and rows 80 apart, the first row at -200, which gives
    // 220 and -200 + 4 * 80 = 120 relative to the window.
    EXPECT_EQ(palette->entries[20].second->y, 120.0f);

    struct Case {
        const char* what;
        const char* press;
        int page;
        // An empty list means that the names are not compared for this page, not that the page is
        // empty.
        std::vector<std::string> shown;
    };
    // The order matters: the cases run on one palette, and each press starts from the page the
    // case before it left, going 0, 4, 0, 1, 2, 3.
    const Case cases[] = {
        {"back from the first page wraps to the last", "back", 4, {"Tools", "Skins"}},
        {"next from the last page wraps to the first", "next", 0,
         {"Man", "Woman", "Dino", "Kinder", "Gopher", "Pterodactyl"}},
        {"next", "next", 1, {}},
        {"next again", "next", 2, {}},
        {"next to the palms", "next", 3, {"Tree_1", "Tree_2", "Grass", "PterodactylNest"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        palette->OnButtonPressed(c.press);
        EXPECT_EQ(palette->currentPage, c.page);
        const std::vector<std::string> shown = ShownEntries(*palette);
        if (!c.shown.empty()) {
            EXPECT_EQ(shown, c.shown);
        }
        // The page in the entries' table is compared for each name found there, which also covers
        // the pages whose names are not listed above.
        for (const std::string& n : shown)
            for (const SPaletteEntry& e : EditorPaletteEntries())
                if (n == e.entry) {
                    EXPECT_EQ(e.page, c.page) << n;
                }
    }
    EXPECT_TRUE(listener.answers.empty());
}

// The palette's controls on the screen (its window stands at (400, 300)):
// each 120 x 50, tinted yellow, without hot keys; the entries of a page in
// three columns and five rows.
TEST_F(PaletteTest, ControlsStandAtTheirPlacesWithTheirHitSizes) {
    Listener listener;
    CBuildEditorScreen* palette = OpenPalette(&listener);
    EXPECT_EQ(palette->window->GetAbsoluteX(), 400.0f);
    EXPECT_EQ(palette->window->GetAbsoluteY(), 300.0f);
    EXPECT_EQ(palette->window->hitRect.x2 - palette->window->hitRect.x1, 750.0f);
    EXPECT_EQ(palette->window->hitRect.y2 - palette->window->hitRect.y1, 550.0f);
    EXPECT_EQ(palette->background->hscale, 1.0f);
    EXPECT_EQ(palette->background->vscale, 1.2f);
    const struct {
        const char* what;
        // Slots 8, 9 and 14 are read from page 1, indices 14, 15 and 20, while page 0 is shown: a
        // button has its place even when hidden.
        CMyButtonEntity* button;
        float x, y;
        const char* caption;
    } controls[] = {
        {"next", palette->nextButton, 620, 500, "NEXT"},
        {"back", palette->backButton, 180, 500, "BACK"},
        {"exit", palette->exitButton, 400, 500, "EXIT"},
        {"slot 0", palette->entries[0].second, 180, 100, "TEXT_EDITOR_MAN"},
        {"slot 4", palette->entries[4].second, 400, 180, "TEXT_EDITOR_GOPHER"},
        {"slot 8", palette->entries[14].second, 620, 260, "TEXT_EDITOR_STABLE"},
        {"slot 9", palette->entries[15].second, 180, 340, "TEXT_EDITOR_SWING"},
        {"slot 14", palette->entries[20].second, 620, 420, "TEXT_EDITOR_HUT__3"},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.button->GetAbsoluteX(), c.x);
        EXPECT_EQ(c.button->GetAbsoluteY(), c.y);
        EXPECT_EQ(c.button->hitRect.x2 - c.button->hitRect.x1, 120.0f);
        EXPECT_EQ(c.button->hitRect.y2 - c.button->hitRect.y1, 50.0f);
        EXPECT_EQ(c.button->colour, 0xFFFFE40Eu);
        EXPECT_EQ(c.button->captionKey, c.caption);
        EXPECT_EQ(c.button->captionScale, 1.0f);
        EXPECT_TRUE(c.button->hotKeys.empty());
    }
}

TEST_F(PaletteTest, ExitAnswersNothingAndAnEntryAnswersBeforeLeaving) {
    Listener listener;
    CBuildEditorScreen* palette = OpenPalette(&listener);
    palette->OnButtonPressed("exit");
    EXPECT_TRUE(palette->closeWhenFaded);
    // The palette leaves the manager's list within the press, while the object is still there to
    // be read.
    EXPECT_TRUE(Manager()->screens.empty());
    EXPECT_TRUE(listener.answers.empty());

    // The first palette is already leaving, so the entry is pressed on a new one. The listener is
    // shared and still empty, so the comparison below also proves that exactly one answer came.
    palette = OpenPalette(&listener);
    palette->OnButtonPressed("Tools");
    EXPECT_EQ(listener.answers, std::vector<std::string>{"BuildEditorScreen:Tools"});
    EXPECT_TRUE(palette->closeWhenFaded);
}

TEST_F(PaletteTest, AListOpenedByTheAnswerStaysOnTopOfTheLeavingPalette) {
    CMapEditorScreen* editor = OpenEditor();
    // Here the editor itself opens the palette and receives its answer, so pressing an entry runs
    // the editor's code while the palette is on its way out.
    editor->OnButtonPressed("Create");
    auto* palette = Top<CBuildEditorScreen>();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->layer, 20.0f);
    palette->OnButtonPressed("Hut_1");
    // The two screens are the editor and the new list. The palette is no longer counted, and its
    // leaving must neither cover the list nor wake the editor, which stays paused under it.
    ASSERT_EQ(Manager()->screens.size(), 2u);
    EXPECT_EQ(Manager()->screens.front(), editor);
    auto* list = Top<CMapListScreen>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->name, "hut_1");
    EXPECT_EQ(editor->openList, list);
    EXPECT_TRUE(editor->paused);
    Settle();
    EXPECT_EQ(Manager()->FindByName("BuildEditorScreen"), nullptr);
}

TEST_F(PaletteTest, AnEntryBeyondTheFifteenthOfItsPageIsRefused) {
    CBuildEditorScreen* palette = OpenPalette(nullptr);
    const std::size_t before = palette->entries.size();
    // Page 1 already has its fifteen entries, while page 4 has only Tools and Skins and takes one
    // more. The total grows by one, so the refused entry left nothing behind.
    EXPECT_FALSE(palette->AddItem("Extra", "TEXT_EDITOR_MAN", 1));
    EXPECT_TRUE(palette->AddItem("Extra", "TEXT_EDITOR_MAN", 4));
    EXPECT_EQ(palette->entries.size(), before + 1);
}

}  // namespace
}  // namespace editor_test
