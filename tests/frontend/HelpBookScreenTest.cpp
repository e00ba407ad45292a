/*
 * Drives the help book through clicks and keys on the headless engine and checks what its pages,
 * buttons and twigs then look like. Most tests open the book directly through the fixture; the
 * last one opens it from the play menu to see when control returns there. Time passes only through
 * frames of 0.05 seconds, so a check made right after a click or key sees fades still running,
 * while one made 12 frames (0.6 seconds) later sees them finished.
 */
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
    // Pages by real clicks, so the index must lie within the book's pages, 0 to 5. Outside that
    // range pageIndex would never reach it and the loop would not end. At most one of the two
    // loops runs.
    void GoTo(int index) {
        while (book->pageIndex < index) Click(book->nextButton);
        while (book->pageIndex > index) Click(book->backButton);
    }
    // Both flags must be set: a button that is drawn but not updated, or the reverse, doesn't
    // count as shown.
    static bool Shown(const CMyButtonEntity* b) { return b->visible && b->updatable; }
    std::vector<CPageHelpBookEntity*> Pages() const { return Live<CPageHelpBookEntity>(); }

    // Set by Open, or by hand when the menu creates the book. Read it before the fade-out ends, as
    // the tests that close the book do.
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
    // The rows run in order on one open book, 0 to 2 to 5 and back to 0, so the last row checks
    // that the caption and buttons also revert when paging backwards.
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

TEST_F(HelpBookTest, ControlsStandAsLaidOut) {
    Open();
    const struct {
        CMyButtonEntity* button;
        const char* buttonName;
        const char* caption;
        DWORD tint;
        float x;
        std::vector<int> hotKeys;
    } cases[] = {
        {book->skipButton, "Ok", "SKIP", 0xFFFF7200, 400, {HGEK_ENTER}},
        {book->nextButton, "next", "NEXT", 0xFFB0DE18, 700, {}},
        {book->backButton, "back", "BACK", 0xFFB0DE18, 100, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.buttonName);
        EXPECT_EQ(c.button->name, c.buttonName);
        EXPECT_EQ(c.button->captionKey, c.caption);
        EXPECT_EQ(c.button->colour, c.tint);
        EXPECT_FLOAT_EQ(c.button->GetAbsoluteX(), c.x);
        EXPECT_FLOAT_EQ(c.button->GetAbsoluteY(), 570.0f);
        EXPECT_FLOAT_EQ(c.button->order, 5.0f);
        EXPECT_FLOAT_EQ(c.button->hitRect.x2 - c.button->hitRect.x1, 130.0f);
        EXPECT_FLOAT_EQ(c.button->hitRect.y2 - c.button->hitRect.y1, 60.0f);
        EXPECT_FLOAT_EQ(c.button->captionScale, 0.9f);
        EXPECT_EQ(c.button->hotKeys, c.hotKeys);
    }
}

TEST_F(HelpBookTest, TwigsStandAsLaidOut) {
    Open();
    const struct {
        float x, y, scaleX, scaleY, order;
    } rows[] = {
        {-361, -255, 0.8f, 1, -1.03f}, {-363, 235, -0.9f, 1, -1.04f}, {-358, 296, 0.9f, 1, -1.05f},
        {-32, 337, -0.8f, 0.9f, -1.06f}, {-32, 337, 0.7f, 0.8f, -1.07f}, {284, 318, -0.9f, 1, -1.08f},
        {384, 240, -1, 1, -1.09f}, {451, 146, -0.9f, 0.9f, -1.1f}, {366, 62, 0.9f, 0.9f, -1.11f},
        {309, -263, 1, 1, -1.12f}, {413, -264, 1, 1, -1.13f},
    };
    // Rows are matched to twigs by position in the list, so a twig added or moved needs its row at
    // the same place. The size check also keeps rows[i++] inside the table.
    ASSERT_EQ(book->twigs.size(), std::size(rows));
    size_t i = 0;
    for (CTwigEntity* twig : book->twigs) {
        SCOPED_TRACE(i + 1);
        const auto& r = rows[i++];
        EXPECT_FLOAT_EQ(twig->x, r.x);
        EXPECT_FLOAT_EQ(twig->y, r.y);
        EXPECT_FLOAT_EQ(twig->GetScaleX(), r.scaleX);
        EXPECT_FLOAT_EQ(twig->GetScaleY(), r.scaleY);
        EXPECT_FLOAT_EQ(twig->order, r.order);
    }
}

TEST_F(HelpBookTest, TwigsDrawTheirPeriodBeforeTheirAmplitude) {
    engine->hge->Random_Seed(7);
    const float period = engine->hge->Random_Float(8.0f, 12.0f);
    const float amplitude = engine->hge->Random_Float(0.1f, 0.3f);
    // Seeding again replays the same sequence, so the first twig must take the first two random
    // numbers, period first. A random draw added earlier in the book's opening would shift both
    // values and fail this test.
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
        // Enter's press and release take only two frames, so the closing book still exists here;
        // after the next 12 frames it is gone and the next round opens a new one.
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
    // Three clicks of two frames each take 0.3 seconds, less than the older pages need to vanish
    // entirely: at least two of them must still be fading beside the newest.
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
    // Page indexes start at 0 while picture names start at 1, so index 4 shows "HelpInfo_5", which
    // the script does define.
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
    // Unlike the credits screen, which leaves the stack as soon as it begins to close, the book
    // stays on top until its fade ends, and this keeps the menu's buttons inactive meanwhile.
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
