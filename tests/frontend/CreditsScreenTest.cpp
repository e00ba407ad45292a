#include "DialogTestSupport.h"

#include "framework/entity/CSpriteEntity.h"
#include "framework/gui/CWindowEntity.h"
#include "frontend/CCreditsScreen.h"

#include <algorithm>

namespace frontend_test {
namespace {

class CreditsTest : public DialogTest {
protected:
    CCreditsScreen* Open(bool withListener = true) {
        credits = Add(new CCreditsScreen("credits"), 20.0f);
        if (withListener) credits->listener = &watcher;
        watcher.screen = credits;
        Frames(12);
        return credits;
    }
    bool OnStack(CEntity* s) const {
        for (CEntity* e : Manager()->screens)
            if (e == s) return true;
        return false;
    }

    WatchingOpener watcher;
    CCreditsScreen* credits = nullptr;
};

TEST_F(CreditsTest, ControlsStandAsLaidOut) {
    Open();
    EXPECT_FLOAT_EQ(credits->window->GetAbsoluteX(), 400.0f);
    EXPECT_FLOAT_EQ(credits->window->GetAbsoluteY(), 290.0f);
    EXPECT_FLOAT_EQ(credits->window->order, -1.0f);
    EXPECT_FLOAT_EQ(credits->picture->order, -0.1f);
    EXPECT_FLOAT_EQ(credits->picture->GetScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(credits->picture->GetScaleY(), 1.2f);
    CMyButtonEntity* ok = credits->okButton;
    EXPECT_EQ(ok->name, "1");
    EXPECT_EQ(ok->captionKey, "OK");
    EXPECT_FLOAT_EQ(ok->captionScale, 0.9f);
    EXPECT_EQ(ok->colour, 0xFFFFE40Eu);
    EXPECT_FLOAT_EQ(ok->GetAbsoluteX(), 400.0f);
    EXPECT_FLOAT_EQ(ok->GetAbsoluteY(), 500.0f);
    EXPECT_FLOAT_EQ(ok->order, 1.0f);
    EXPECT_FLOAT_EQ(ok->hitRect.x2 - ok->hitRect.x1, 130.0f);
    EXPECT_FLOAT_EQ(ok->hitRect.y2 - ok->hitRect.y1, 60.0f);
    EXPECT_EQ(ok->hotKeys, std::vector<int>{HGEK_ENTER});
}

TEST_F(CreditsTest, ListOpensJustBelowItsBox) {
    credits = Add(new CCreditsScreen("credits"), 20.0f);
    EXPECT_FLOAT_EQ(credits->scroll, 520.0f);
    EXPECT_EQ(credits->listener, nullptr);
}

TEST_F(CreditsTest, OkOrEnterClosesOnceAndTellsTheListenerAfterTheCloseBegan) {
    struct Case {
        const char* what;
        bool listener;
        std::vector<std::pair<int, bool>> keys;  // in one frame with the click
        bool click;
    };
    const Case cases[] = {
        {"a click on OK", true, {}, true},
        {"Enter", true, {{HGEK_ENTER, true}}, false},
        {"OK and Enter in one frame", true, {{HGEK_ENTER, true}}, true},
        {"no listener", false, {{HGEK_ENTER, true}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        watcher = WatchingOpener();
        Open(c.listener);
        const float cx = (credits->okButton->hitRect.x1 + credits->okButton->hitRect.x2) / 2;
        const float cy = (credits->okButton->hitRect.y1 + credits->okButton->hitRect.y2) / 2;
        std::initializer_list<std::pair<int, bool>> none = {};
        if (c.click) {
            for (const auto& k : c.keys) hge_test::PushKey(k.first, k.second);
            Frame(cx, cy, {{HGEK_LBUTTON, true}});
        } else {
            Frame(-100, -100, none);
            for (const auto& k : c.keys) hge_test::PushKey(k.first, k.second);
            Frame();
        }
        // More presses while it fades out change nothing.
        Key(HGEK_ENTER);
        EXPECT_TRUE(credits->closeWhenFaded);
        EXPECT_FALSE(OnStack(credits));
        if (c.listener) {
            EXPECT_EQ(watcher.answers, (std::vector<std::string>{"credits no"}));
            EXPECT_EQ(watcher.closingAtAnswer, (std::vector<bool>{true}));
        } else {
            EXPECT_TRUE(watcher.answers.empty());
        }
        Frames(12);
        EXPECT_TRUE(Live<CCreditsScreen>().empty());
    }
}

TEST_F(CreditsTest, EscapeDoesNothing) {
    Open();
    Key(HGEK_ESCAPE);
    EXPECT_FALSE(credits->closeWhenFaded);
    EXPECT_TRUE(OnStack(credits));
}

TEST_F(CreditsTest, ScrollStartsOverInTheFirstFrameBelowTheEnd) {
    Open();
    credits->scroll = -1570.0f;
    Frame(-100, -100, {}, 0, 1.0f);  // exactly -1600: not below
    EXPECT_FLOAT_EQ(credits->scroll, -1600.0f);
    Frame(-100, -100, {}, 0, 0.01f);
    EXPECT_FLOAT_EQ(credits->scroll, 520.0f);
    Frame(-100, -100, {}, 0, 1.0f);
    EXPECT_FLOAT_EQ(credits->scroll, 490.0f);
}

TEST_F(CreditsTest, TheListIsDrawnInsideTheClippedBoxAndTheTitleAboveIt) {
    Open();
    // The box spans y 110 to 460; at 520 the studio's logo (top + 0) stands at
    // y 510, below the box, so the list scrolls in from below.
    const struct {
        const char* what;
        float scroll;
        float firstTop;  // the studio's logo's y: window y - 300 + scroll
    } cases[] = {
        {"the opening, just below the box", 520.0f, 510.0f},
        {"mid-way", 100.0f, 90.0f},
        {"near the end", -1500.0f, -1510.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        credits->scroll = c.scroll;
        const auto draws = DrawsOf(credits);
        ASSERT_FALSE(draws.empty());
        // Title, clip, the list, reset.
        size_t clipAt = draws.size(), resetAt = draws.size();
        for (size_t i = 0; i < draws.size(); ++i)
            if (draws[i].kind == hge_test::DrawRecord::Clip) (clipAt == draws.size() ? clipAt : resetAt) = i;
        ASSERT_LT(clipAt, resetAt);
        EXPECT_EQ(resetAt, draws.size() - 1);
        EXPECT_EQ(std::vector<int>(draws[clipAt].clip, draws[clipAt].clip + 4), (std::vector<int>{200, 110, 400, 350}));
        EXPECT_EQ(std::vector<int>(draws[resetAt].clip, draws[resetAt].clip + 4), (std::vector<int>{0, 0, 0, 0}));
        ASSERT_GT(clipAt, 0u);
        for (size_t i = 0; i < clipAt; ++i) EXPECT_LT(draws[i].quad.v[2].y, 110.0f) << "title below the box's top";
        ASSERT_GT(resetAt, clipAt + 1) << "the list draws inside the clipping";
        float first = 1e9f;
        for (size_t i = clipAt + 1; i < resetAt; ++i) first = std::min(first, draws[i].quad.v[0].y);
        // The studio's logo, hung by its hot spot, starts at or above its y.
        EXPECT_LE(first, c.firstTop);
        EXPECT_GT(first, c.firstTop - 200.0f);
    }
}

TEST_F(CreditsTest, OpenedTwiceQuicklyKeepsItsArtUntilTheLastOneGoes) {
    Open();
    Key(HGEK_ENTER);
    CCreditsScreen* first = credits;
    Open();  // while the first still fades out
    ASSERT_NE(first, credits);
    Frames(12);
    EXPECT_EQ(Live<CCreditsScreen>().size(), 1u);
    EXPECT_TRUE(GroupInUse(201));
    Key(HGEK_ENTER);
    Frames(12);
    EXPECT_FALSE(GroupInUse(201));
}

}  // namespace
}  // namespace frontend_test
