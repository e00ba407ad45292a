/*
 * Checks where the bitmap font puts its letters, how it wraps and measures text, how the registry
 * stores fonts and how the text entity draws through them. Nearly all of it is read from the
 * recorded quads: Corners clears the draw list, runs the drawing call and returns the first corner
 * of each quad. The expected numbers follow from the letter sizes of the test font in
 * GuiTestSupport.h. Font settings stay on the shared font object, but the fixture loads it anew
 * for each test, so changes do not leak from one to the next.
 */
#include "GuiTestSupport.h"

#include "framework/gui/CBestTextEntity.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/hge/hgeFont.h"

#include <cmath>

namespace gui_test {
namespace {

class FontTest : public GuiTest {
protected:
    // Looked up again at each call, so it follows a reload under the same name. It must not be
    // used once the registry is cleared, since GetFont then returns null.
    CBitmapFont& Font() { return *GetFontRegistry()->GetFont("Doriv_0"); }
    // Top-left corners of the letters drawn by f.
    template <typename F>
    std::vector<std::pair<float, float>> Corners(F f) {
        // Draws from earlier calls would otherwise be counted as letters of f.
        hge_test::ClearDraws();
        f();
        std::vector<std::pair<float, float>> out;
        for (const auto& q : Quads()) out.emplace_back(q.v[0].x, q.v[0].y);
        return out;
    }
    using Points = std::vector<std::pair<float, float>>;
};

TEST_F(FontTest, LineIsPlacedByTheAlignmentBits) {
    // "AB": A is 1 + 10 + 2, B 6 wide: 19 in all.
    const struct {
        int align;
        Points corners;
    } cases[] = {
        {HGETEXT_LEFT, {{101, 50}, {113, 50}}},
        {HGETEXT_RIGHT, {{82, 50}, {94, 50}}},
        {HGETEXT_CENTER, {{92, 50}, {104, 50}}},  // half of 19 truncated
    };
    // Left: A stands at 100 + 1 and B at 100 + 13. Right: the line starts at 100 - 19 = 81.
    // Centre: it starts at 100 - 9 = 91, and A again stands 1 further on.
    for (const auto& c : cases)
        EXPECT_EQ(Corners([&] { Font().Render(100, 50, c.align, "AB"); }), c.corners) << c.align;
}

TEST_F(FontTest, EachLineIsCentredOnItsOwnAndLinesAlwaysGoDown) {
    for (float spacing : {1.0f, -1.5f}) {
        Font().spacing = spacing;
        // The step is cut to whole pixels and its sign dropped: 20 * -1.5 = -30 moves the next
        // line down by 30. B alone is 6 wide, so it starts at 100 - 3 = 97.
        const float lineStep = std::fabs(std::trunc(20 * spacing));
        EXPECT_EQ(Corners([&] { Font().Render(100, 50, HGETEXT_CENTER, "AB\nB"); }),
                  (Points{{92, 50}, {104, 50}, {97, 50 + lineStep}}))
            << spacing;
    }
}

TEST_F(FontTest, RotatedLineRunsAlongTheRotation) {
    // A quarter turn makes the line run down the screen, so the letters advance in y and x stays
    // 100. The step to the next line is not turned with it: the last A stands at 50 + 20 + 1 = 71.
    Font().rotation = static_cast<float>(M_PI / 2);
    hge_test::ClearDraws();
    Font().Render(100, 50, HGETEXT_LEFT, "AB\nA");
    const auto quads = Quads();
    ASSERT_EQ(quads.size(), 3u);
    // Letter origins at d = 1 and 13 down the line, then one line lower;
    // each letter turns about its hot spot (0, 0), its first corner.
    const Points origins = {{100, 51}, {100, 63}, {100, 71}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(quads[i].v[0].x, origins[i].first, 1e-3) << i;
        EXPECT_NEAR(quads[i].v[0].y, origins[i].second, 1e-3) << i;
    }
}

TEST_F(FontTest, MissingLettersBecomeQuestionMarksOrTakeNoRoom) {
    // Z is not in the font, so "?" takes its place with its width of 8, and A follows at 8 + 1 =
    // 9.
    EXPECT_EQ(Corners([&] { Font().Render(0, 0, HGETEXT_LEFT, "ZA"); }), (Points{{0, 0}, {9, 0}}));
    EXPECT_FLOAT_EQ(Font().GetLineWidth("Z"), 8);

    // This font has no "?" either. Unknown letters are then skipped and add no width, so "ZZA" is
    // as wide as A alone: 1 + 10 + 2 = 13.
    folder.Write("plain.fnt", "[HGEFONT]\nBitmap=font.tga\nChar=\"A\",0,0,10,20,1,2\n");
    CBitmapFont plain(folder.File("plain.fnt").c_str(), false);
    EXPECT_EQ(Corners([&] { plain.Render(0, 0, HGETEXT_LEFT, "ZA"); }), (Points{{1, 0}}));
    EXPECT_FLOAT_EQ(plain.GetLineWidth("ZZA"), 13);
}

TEST_F(FontTest, LineWidthCountsTheFirstLineAndIsNeverNegative) {
    CBitmapFont& f = Font();
    EXPECT_FLOAT_EQ(f.GetLineWidth("AB\nAAAA"), 19);
    // With true the widest line counts, four A of 13 = 52; with false only the first, as in
    // GetLineWidth.
    EXPECT_FLOAT_EQ(f.GetStringWidth("AB\nAAAA", true), 52);
    EXPECT_FLOAT_EQ(f.GetStringWidth("AB\nAAAA", false), 19);
    f.scale = 2;
    // Proportion multiplies the horizontal scale: 2 * 0.5 = 1, so the width is back at 19.
    f.proportion = 0.5f;
    EXPECT_FLOAT_EQ(f.GetLineWidth("AB"), 19);
    f.scale = 1;
    f.proportion = 1;
    // Such tracking takes away more than the 19 the letters need, and the result stops at 0
    // instead of going below.
    f.tracking = -20;
    EXPECT_FLOAT_EQ(f.GetLineWidth("AB"), 0);
}

TEST_F(FontTest, WrappingBreaksAtBlanksAndCountsLines) {
    const struct {
        const char* text;
        float width;
        int count;
        Points corners;
    } cases[] = {
        {"AA BB", 100, 1, {{1, 0}, {14, 0}, {26, 0}, {30, 0}, {36, 0}}},
        // The second word does not fit: the blank becomes a line break.
        {"AA BB", 30, 2, {{1, 0}, {14, 0}, {0, 20}, {6, 20}}},
        // One word too wide for the box keeps its line and counts twice.
        {"AAAA", 30, 2, {{1, 0}, {14, 0}, {27, 0}, {40, 0}}},
        {"AAAA B", 30, 3, {{1, 0}, {14, 0}, {27, 0}, {40, 0}, {0, 20}}},
        {"A\nB", 100, 2, {{1, 0}, {0, 20}}},
    };
    // Widths behind the cases: "AA" is 26, the blank 4 and "BB" 12, together 42. That fits in 100
    // but not in 30. A blank that stays in a line is drawn as a quad, the one at x = 26; a blank
    // turned into a break is not, which leaves four corners.
    for (const auto& c : cases) {
        int count = 0;
        EXPECT_EQ(Corners([&] { count = Font().RenderWrapped(0, 0, c.width, 100, HGETEXT_LEFT, c.text); }),
                  c.corners)
            << c.text << " in " << c.width;
        EXPECT_EQ(count, c.count) << c.text << " in " << c.width;
    }
}

TEST_F(FontTest, WrappedBlockIsAlignedInItsBox) {
    // "AA BB" in a 30 x 100 box at (10, 10): lines "AA" (26) and "BB" (12).
    const struct {
        int align;
        Points corners;
    } cases[] = {
        {HGETEXT_LEFT | HGETEXT_TOP, {{11, 10}, {24, 10}, {10, 30}, {16, 30}}},
        {HGETEXT_RIGHT | HGETEXT_BOTTOM, {{15, 70}, {28, 70}, {28, 90}, {34, 90}}},
        {HGETEXT_CENTER | HGETEXT_MIDDLE, {{13, 40}, {26, 40}, {19, 60}, {25, 60}}},
    };
    // The two lines are 40 high together: the bottom block starts at 10 + 100 - 40 = 70 and the
    // middle one at 10 + 60 / 2 = 40. Sideways each line is placed by its own width:
    // right-aligned, "AA" starts at 40 - 26 = 14 and "BB" at 40 - 12 = 28.
    for (const auto& c : cases)
        EXPECT_EQ(Corners([&] { Font().RenderWrapped(10, 10, 30, 100, c.align, "AA BB"); }), c.corners) << c.align;
}

TEST_F(FontTest, TextsAreDrawnVerbatimAndFormatsAreCut) {
    // Format directives in a text are just letters (drawn as "?").
    EXPECT_EQ(Corners([&] { Font().Render(0, 0, HGETEXT_LEFT, "%s%n%d"); }).size(), 6u);
    EXPECT_EQ(Corners([&] { Font().RenderWrapped(0, 0, 500, 100, HGETEXT_LEFT, "%s%n"); }).size(), 4u);
    EXPECT_EQ(Corners([&] { Font().Printf(0, 0, HGETEXT_LEFT, "%s%d", "AB", 7); }).size(), 3u);

    // Formatted text is cut at 1023 characters rather than overflowing. The box of the wrapped
    // call is far wider than the text, so wrapping plays no part in the count.
    const std::string longText(2000, 'B');
    EXPECT_EQ(Corners([&] { Font().Printf(0, 0, HGETEXT_LEFT, "%s", longText.c_str()); }).size(), 1023u);
    EXPECT_EQ(Corners([&] { Font().PrintfWrapped(0, 0, 1e9f, 10, HGETEXT_LEFT, "%s", longText.c_str()); }).size(),
              1023u);
}

TEST_F(FontTest, ColourDepthAndBlendReachEveryLetter) {
    Font().SetColor(0x80FF0000);
    Font().SetZ(0.25f);
    Font().SetBlendMode(BLEND_DEFAULT_Z);
    hge_test::ClearDraws();
    Font().Render(0, 0, HGETEXT_LEFT, "AB?");
    for (const auto& q : Quads()) {
        EXPECT_EQ(q.v[3].col, 0x80FF0000u);
        EXPECT_FLOAT_EQ(q.v[2].z, 0.25f);
        EXPECT_EQ(q.blend, BLEND_DEFAULT_Z);
    }
}

TEST_F(FontTest, RegistryHoldsOneFontPerNameAndEmptyFontsForBadFiles) {
    CFontRegistry* registry = GetFontRegistry();
    folder.Write("tall.fnt", "[HGEFONT]\nBitmap=font.tga\nChar=\"A\",0,0,10,30,0,0\n");
    // Loading under a name already in use replaces the font. The height now comes from the new
    // file's single letter, 30 high. Names are case-sensitive.
    registry->LoadFont("Doriv_0", folder.File("tall.fnt"));
    ASSERT_NE(registry->GetFont("Doriv_0"), nullptr);
    EXPECT_FLOAT_EQ(registry->GetFont("Doriv_0")->height, 30);
    EXPECT_EQ(registry->GetFont("doriv_0"), nullptr);

    hge_test::ClearLog();
    folder.Write("bad.fnt", "[FONT]\nChar=\"A\",0,0,10,30,0,0\n");
    registry->LoadFont("Bad", folder.File("bad.fnt"));
    registry->LoadFont("Gone", folder.File("gone.fnt"));
    // A wrong header or an absent file still registers a font, one without letters, so callers get
    // a usable pointer and simply see nothing drawn.
    for (const char* n : {"Bad", "Gone"}) {
        ASSERT_NE(registry->GetFont(n), nullptr) << n;
        EXPECT_TRUE(Corners([&] { registry->GetFont(n)->Render(0, 0, 0, "AAA"); }).empty()) << n;
    }
    bool logged = false;
    for (const auto& line : hge_test::LogLines())
        logged = logged || line.find("Font " + folder.File("bad.fnt") + " has incorrect format.") != std::string::npos;
    EXPECT_TRUE(logged);

    registry->Clear();
    EXPECT_EQ(registry->GetFont("Bad"), nullptr);
}

TEST_F(FontTest, TextEntityDrawsAtItsOwnLargerScaleWithItsAlpha) {
    auto* parentEntity = Add(new CEntity);
    parentEntity->SetScale(2);
    parentEntity->SetAlpha(0.5f);
    auto* text = Add(new CBestTextEntity, parentEntity);
    EXPECT_FALSE(text->updatable);
    text->font = &Font();
    // Drawn verbatim: "%" and "s" are missing letters and become "?", so A is the third quad.
    text->text = "%sA";
    text->SetScaleX(0.8f);
    text->SetScaleY(0.6f);
    text->SetPosition(50, 20);  // at (100, 40) on screen
    text->alignment = HGETEXT_LEFT;

    hge_test::ClearDraws();
    text->Render();
    auto quads = Quads();
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_FLOAT_EQ(Width(quads[2]), 8);  // 10 x 0.8: the parent's scale does not count
    EXPECT_FLOAT_EQ(quads[0].v[0].x, 100);
    EXPECT_EQ(quads[0].v[0].col, 0x7FFFFFFFu);
    // The entity scales the shared font only while it draws, at 0.8 here, the larger of its two
    // scales. Without putting it back, other users of the font would inherit it.
    EXPECT_FLOAT_EQ(Font().scale, 1.0f);

    // In a box centred on the entity, centred: each line about x = 100.
    text->text = "AA BB";
    text->alignment = HGETEXT_CENTER;
    text->SetScale(1);
    // The box is centred on (100, 40) and spans 85..115 by 20..60. "AA BB" needs 42 and so breaks
    // into two lines; with no vertical alignment bit the first one starts at the top, y = 20.
    text->SetBox(30, 40);
    hge_test::ClearDraws();
    text->Render();
    quads = Quads();
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_FLOAT_EQ(quads[0].v[0].x, 100 - 13 + 1);
    EXPECT_FLOAT_EQ(quads[0].v[0].y, 20);
    EXPECT_FLOAT_EQ(quads[2].v[0].x, 100 - 6);

    // An engine font is used only without a registry font, and never boxed.
    text->font = nullptr;
    text->engineFont = engine->resources->GetFont("Main");
    ASSERT_NE(text->engineFont, nullptr);
    // Five quads instead of four: the blank is drawn because the text is not wrapped.
    EXPECT_EQ(Drawn(*text).size(), 5u);
    text->engineFont = nullptr;
    EXPECT_TRUE(Drawn(*text).empty());
}

}  // namespace
}  // namespace gui_test
