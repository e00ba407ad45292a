#include "DialogTestSupport.h"

#include "framework/entity/CSpriteEntity.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/CWindowEntity.h"
#include "frontend/CCreditsScreen.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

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

// The tops of the list's pieces below the list's top (window y - 300 +
// scroll), as laid out: the studio's logo, the presentation line, the game's
// logo, then per section its caption, 30 below it the first name line and
// each further one 25 lower, and 85 on to the next caption; the artist's
// nickname follows 25 below its name after its leading line break (half of
// the one-letter font's 20-px cell), and the next caption 68 below that.
std::vector<float> ListTops() {
    const int namesPerSection[] = {3, 1, 1, 3, 1, 1, 2, 1, 2, 1, 1};
    const int artist = 5;
    std::vector<float> tops = {0.0f, 70.0f, 180.0f};
    float line = 290.0f;
    for (int s = 0; s < 11; ++s) {
        tops.push_back(line);
        line += 30.0f;
        tops.push_back(line);
        for (int i = 1; i < namesPerSection[s]; ++i) tops.push_back(line += 25.0f);
        if (s == artist) {
            line += 25.0f;
            tops.push_back(line + 10.0f);
            line += 8.0f + 60.0f;
        } else {
            line += 25.0f + 60.0f;
        }
    }
    return tops;
}

TEST_F(CreditsTest, TheListIsDrawnInsideTheClippedBoxAndTheTitleAboveIt) {
    // Every character drawn as the font's one letter, so that each line of
    // the list, whatever its words, leaves its quads in the records.
    folder.Write("one_letter.fnt", "[HGEFONT]\r\nBitmap=font.tga\r\nChar=\"?\",0,0,10,20,0,0\r\n");
    GetFontRegistry()->LoadFont("Doriv_0", folder.File("one_letter.fnt"));
    Open();
    const std::vector<float> tops = ListTops();
    ASSERT_EQ(tops.size(), 32u) << "two logos, the presentation line, 11 captions, 17 names and the nickname";
    ASSERT_FLOAT_EQ(tops.back(), 1628.0f) << "the music's line";
    // The box spans y 110 to 460; at 520 the studio's logo stands at y 510,
    // below the box, so the list scrolls in from below. Each row counts the
    // pieces wholly in the box and those its edges cut.
    const struct {
        const char* what;
        float scroll;
        int whole, cut;
    } cases[] = {
        {"the opening, all of it below the box", 520.0f, 0, 0},
        {"the studio's logo cut at the top, the game's logo and the first names whole", 100.0f, 5, 1},
        {"the artist's section with its nickname, a name of the programmers cut at the foot", -680.0f, 7, 1},
        {"the music's caption cut at the top, its line whole", -1490.0f, 1, 1},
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
        // The pieces inside the clipping, by their tops: a logo's one quad
        // or a line's letters.
        struct Piece {
            float x0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        };
        std::map<float, Piece> pieces;
        for (size_t i = clipAt + 1; i < resetAt; ++i) {
            const hgeQuad& q = draws[i].quad;
            Piece& p = pieces[q.v[0].y];
            for (const hgeVertex& v : q.v) p.x0 = std::min(p.x0, v.x), p.x1 = std::max(p.x1, v.x), p.y1 = std::max(p.y1, v.y);
        }
        ASSERT_EQ(pieces.size(), tops.size()) << "every piece of the list is drawn, each once";
        const float top = 290.0f - 300.0f + c.scroll;
        int whole = 0, cut = 0;
        size_t n = 0;
        for (const auto& [y0, p] : pieces) {
            SCOPED_TRACE("piece " + std::to_string(n));
            EXPECT_NEAR(y0 - top, tops[n], 0.01f);
            // Centred on the window, the logos by their left edge (their
            // pictures here have no hot spot).
            if (n == 0 || n == 2)
                EXPECT_NEAR(p.x0, 400.0f, 0.01f);
            else
                EXPECT_NEAR((p.x0 + p.x1) / 2, 400.0f, 0.5f);
            whole += y0 >= 110.0f && p.y1 <= 460.0f;
            cut += (y0 < 110.0f && p.y1 > 110.0f) || (y0 < 460.0f && p.y1 > 460.0f);
            ++n;
        }
        EXPECT_EQ(whole, c.whole) << "pieces wholly in the box";
        EXPECT_EQ(cut, c.cut) << "pieces cut at its edges";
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
