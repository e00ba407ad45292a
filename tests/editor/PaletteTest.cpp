// The object palette: its pages, its navigation and its answers.
#include "EditorTestSupport.h"

#include "editor/EditorTables.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CQuestionListener.h"

#include <vector>

namespace editor_test {
namespace {

class Listener : public CQuestionListener {
public:
    void OnTextAnswer(const std::string& dialog, const std::string& text) override {
        answers.push_back(dialog + ":" + text);
    }
    std::vector<std::string> answers;
};

class PaletteTest : public EditorTest {
protected:
    CBuildEditorScreen* OpenPalette(CQuestionListener* listener) {
        auto* palette = new CBuildEditorScreen("BuildEditorScreen", listener);
        palette->SetLayer(20.0f);
        Manager()->Add(palette);
        Frame(400, 300);
        return palette;
    }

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
    EXPECT_EQ(palette->entries[20].second->y, 110.0f);

    struct Case {
        const char* what;
        const char* press;
        int page;
        std::vector<std::string> shown;
    };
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
        for (const std::string& n : shown)
            for (const SPaletteEntry& e : EditorPaletteEntries())
                if (n == e.entry) {
                    EXPECT_EQ(e.page, c.page) << n;
                }
    }
    EXPECT_TRUE(listener.answers.empty());
}

TEST_F(PaletteTest, ExitAnswersNothingAndAnEntryAnswersBeforeLeaving) {
    Listener listener;
    CBuildEditorScreen* palette = OpenPalette(&listener);
    palette->OnButtonPressed("exit");
    EXPECT_TRUE(palette->closeWhenFaded);
    EXPECT_TRUE(Manager()->screens.empty());
    EXPECT_TRUE(listener.answers.empty());

    palette = OpenPalette(&listener);
    palette->OnButtonPressed("Tools");
    EXPECT_EQ(listener.answers, std::vector<std::string>{"BuildEditorScreen:Tools"});
    EXPECT_TRUE(palette->closeWhenFaded);
}

TEST_F(PaletteTest, AListOpenedByTheAnswerStaysOnTopOfTheLeavingPalette) {
    CMapEditorScreen* editor = OpenEditor();
    editor->OnButtonPressed("Create");
    auto* palette = Top<CBuildEditorScreen>();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->layer, 20.0f);
    palette->OnButtonPressed("Hut_1");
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
    EXPECT_FALSE(palette->AddItem("Extra", "TEXT_EDITOR_MAN", 1));
    EXPECT_TRUE(palette->AddItem("Extra", "TEXT_EDITOR_MAN", 4));
    EXPECT_EQ(palette->entries.size(), before + 1);
}

}  // namespace
}  // namespace editor_test
