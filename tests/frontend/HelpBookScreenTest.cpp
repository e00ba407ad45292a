#include "DialogTestSupport.h"

#include "framework/entity/CTwigEntity.h"
#include "frontend/CHelpBookScreen.h"
#include "frontend/CPageHelpBookEntity.h"
#include "frontend/CPlayMenuScreen.h"

namespace frontend_test {
namespace {

class HelpBookTest : public DialogTest {
protected:
    CHelpBookScreen* Open() {
        book = Add(new CHelpBookScreen, 55.0f);
        Frames(12);
        return book;
    }
    void GoTo(int index) {
        while (book->pageIndex < index) Click(book->nextButton);
        while (book->pageIndex > index) Click(book->backButton);
    }
    static bool Shown(const CMyButtonEntity* b) { return b->visible && b->updatable; }
    std::vector<CPageHelpBookEntity*> Pages() const { return Live<CPageHelpBookEntity>(); }

    CHelpBookScreen* book = nullptr;
};

TEST_F(HelpBookTest, ButtonsFitThePage) {
    Open();
    EXPECT_FLOAT_EQ(book->GetAbsoluteX(), 400.0f);
    EXPECT_FLOAT_EQ(book->GetAbsoluteY(), 300.0f);
    EXPECT_EQ(book->twigs.size(), 11u);
    EXPECT_EQ(book->pageNames.size(), 6u);
    const struct {
        const char* what;
        int index;
        bool back, next;
        const char* caption;
    } cases[] = {
        {"first page", 0, false, true, "SKIP"},
        {"a middle page", 2, true, true, "SKIP"},
        {"last page", 5, true, false, "CLOSE"},
        {"back to the first", 0, false, true, "SKIP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GoTo(c.index);
        EXPECT_EQ(book->pageIndex, c.index);
        EXPECT_EQ(Shown(book->backButton), c.back);
        EXPECT_EQ(Shown(book->nextButton), c.next);
        EXPECT_EQ(book->skipButton->captionKey, c.caption);
        ASSERT_NE(book->page, nullptr);
    }
}

TEST_F(HelpBookTest, TwigsDrawTheirPeriodBeforeTheirAmplitude) {
    engine->hge->Random_Seed(7);
    const float period = engine->hge->Random_Float(8.0f, 12.0f);
    const float amplitude = engine->hge->Random_Float(0.1f, 0.3f);
    engine->hge->Random_Seed(7);
    Open();
    EXPECT_FLOAT_EQ(book->twigs.front()->period, period);
    EXPECT_FLOAT_EQ(book->twigs.front()->amplitude, amplitude);
}

TEST_F(HelpBookTest, EnterClosesFromAnyPage) {
    for (int index : {0, 3, 5}) {
        SCOPED_TRACE(index);
        Open();
        GoTo(index);
        Key(HGEK_ENTER);
        EXPECT_TRUE(book->closeWhenFaded);
        Frames(12);
        EXPECT_TRUE(Live<CHelpBookScreen>().empty());
        EXPECT_TRUE(Manager()->screens.empty());
    }
}

TEST_F(HelpBookTest, QuickPagingLeavesSeveralPagesFadingUnderTheNewest) {
    Open();
    Click(book->nextButton);
    Click(book->nextButton);
    Click(book->backButton);
    const auto pages = Pages();
    ASSERT_GE(pages.size(), 3u);
    int fadingOut = 0;
    for (CPageHelpBookEntity* p : pages) {
        EXPECT_FLOAT_EQ(p->order, -50.0f);
        fadingOut += p->closeWhenFaded;
    }
    EXPECT_EQ(fadingOut, static_cast<int>(pages.size()) - 1);
    EXPECT_FALSE(book->page->closeWhenFaded);
    Frames(12);
    EXPECT_EQ(Pages().size(), 1u);
}

TEST_F(HelpBookTest, APageWithoutItsPictureDrawsNothing) {
    Open();
    GoTo(5);  // the test script has no "HelpInfo_6"
    Frames(12);
    EXPECT_EQ(book->page->sprite, nullptr);
    EXPECT_TRUE(DrawsOf(book->page).empty());
    GoTo(4);
    Frames(12);
    EXPECT_NE(book->page->sprite, nullptr);
    EXPECT_EQ(DrawsOf(book->page).size(), 1u);
}

TEST_F(HelpBookTest, TheMenuBelowWakesOnlyWhenTheBookIsGone) {
    auto* menu = Add(new CPlayMenuScreen("MENU"), 45.0f);
    Frames(12);
    Click(menu->helpButton);
    auto books = Live<CHelpBookScreen>();
    ASSERT_EQ(books.size(), 1u);
    book = books[0];
    EXPECT_FLOAT_EQ(book->GetAbsoluteLayer(), 55.0f);
    Frames(12);
    EXPECT_FALSE(Active(menu->resumeButton));
    Key(HGEK_ENTER);
    EXPECT_EQ(Top(), book) << "still on the stack while it fades out";
    Frame();
    EXPECT_FALSE(Active(menu->resumeButton));
    Frames(12);
    EXPECT_TRUE(Live<CHelpBookScreen>().empty());
    EXPECT_EQ(Top(), menu);
    EXPECT_TRUE(Active(menu->resumeButton));
    EXPECT_FALSE(GroupInUse(112));
}

}  // namespace
}  // namespace frontend_test
