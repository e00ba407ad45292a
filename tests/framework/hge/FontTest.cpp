/*
 * Checks the bitmap font and the string table against small files that the tests write themselves.
 * A font description names a bitmap and gives one line per letter; each letter drawn leaves a
 * quad, and the quads' corners show widths, alignment and fallbacks. Both readers stop at a fault
 * that breaks the reading and keep what came before it. The start-up checks put the reason into
 * words and give an empty text for a whole file.
 */
#include "HgeHelperFixture.h"

#include "framework/hge/hgeFont.h"
#include "framework/hge/hgeFontReader.h"
#include "framework/hge/hgeStringTable.h"

#include <memory>

namespace {

class FontTest : public HgeHelperTest {
protected:
    // "A" is 10 x 15 with pre 1 and post 2; "?" is 8 x 12.
    std::string WriteFont(const std::string& extraChars = "Char=3F,20,0,8,12,0,0\n") {
        // The image has to be there before a font is built from the description: a Bitmap line
        // that cannot be loaded ends the reading, and the letters after it would be missing.
        WriteImage("font.tga", 64, 32);
        return Write("test.fnt", "[HGEFONT]\r\n\r\nBitmap=font.tga\r\nChar=\"A\",0,0,10,15,1,2\r\n" + extraChars);
    }
    std::vector<float> LetterXs() const {
        std::vector<float> xs;
        // v[0] is the top left corner of the drawn letter, so the pre-width is already in it: an
        // "A" placed at 100 gives 101.
        for (const hgeQuad& q : Quads()) xs.push_back(q.v[0].x);
        return xs;
    }
};

TEST_F(FontTest, LoadsLettersFromTheDescription) {
    hgeFont font(WriteFont().c_str());
    ASSERT_NE(font.GetSprite('A'), nullptr);
    ASSERT_NE(font.GetSprite('?'), nullptr);
    EXPECT_EQ(font.GetSprite('B'), nullptr);
    // The height is that of the tallest letter, 15 for "A" against 12 for "?".
    EXPECT_FLOAT_EQ(font.GetHeight(), 15);
    EXPECT_FLOAT_EQ(font.GetPreWidth('A'), 1);
    EXPECT_FLOAT_EQ(font.GetPostWidth('A'), 2);
    EXPECT_NE(font.GetSprite('A')->GetTexture(), 0u);
    float x, y, w, h;
    font.GetSprite('?')->GetTextureRect(&x, &y, &w, &h);
    EXPECT_FLOAT_EQ(x, 20);
    EXPECT_FLOAT_EQ(w, 8);
}

TEST_F(FontTest, MissingLettersFallBackToQuestionMarkOrAreSkipped) {
    hgeFont withQuestion(WriteFont().c_str());
    withQuestion.Render(100, 50, HGETEXT_LEFT, "AB");
    // "A" takes up 1 + 10 + 2 = 13, so the "?" that stands in for "B" follows at 113, having no
    // pre-width of its own.
    EXPECT_EQ(LetterXs(), (std::vector<float>{101, 113}));
    EXPECT_FLOAT_EQ(withQuestion.GetStringWidth("AB"), 13 + 8);

    hge_test::ClearDraws();
    hgeFont withoutQuestion(WriteFont("").c_str());
    withoutQuestion.Render(100, 50, HGETEXT_LEFT, "BAB");
    // Each "B" is skipped without taking any width, so "A" still starts at 100 + 1.
    EXPECT_EQ(LetterXs(), (std::vector<float>{101}));
    EXPECT_FLOAT_EQ(withoutQuestion.GetStringWidth("BAB"), 13);
}

TEST_F(FontTest, QuotedAndHexLettersAreTheSameAndTheLaterLineWins) {
    // Hex 41 is "A" and replaces the quoted line of WriteFont. The low byte of hex 141 is 41 as
    // well, so a reader that cut the code to a byte would overwrite "A" once more. The middle line
    // has the quote character itself between quotes.
    hgeFont font(WriteFont("Char=41,30,0,5,20,0,0\nChar=\"\"\",40,0,4,4,0,0\nChar=141,0,0,9,9,0,0\n").c_str());
    float x, y, w, h;
    font.GetSprite('A')->GetTextureRect(&x, &y, &w, &h);
    EXPECT_FLOAT_EQ(x, 30);  // the code 141 is above 255: that line is ignored
    EXPECT_FLOAT_EQ(w, 5);
    EXPECT_FLOAT_EQ(font.GetHeight(), 20);
    EXPECT_NE(font.GetSprite('"'), nullptr);
}

TEST_F(FontTest, AlignmentPerLineAndLineFeeds) {
    hgeFont font(WriteFont().c_str());
    // "AA" is 26 wide, "A" 13.
    font.Render(200, 0, HGETEXT_RIGHT, "AA\nA");
    // The first line starts at 200 - 26 = 174 and the second at 200 - 13 = 187. The pre-width adds
    // 1 to each, and the second letter of the first line stands at 174 + 13 + 1 = 188.
    EXPECT_EQ(LetterXs(), (std::vector<float>{175, 188, 188}));
    EXPECT_FLOAT_EQ(Quads()[2].v[0].y, 15);

    // Centre: 13 / 2 = 6.5 rounds to 6 (ties to even).
    hge_test::ClearDraws();
    font.Render(100, 0, HGETEXT_CENTER, "A");
    // 100 - 6 + 1 for the pre-width; rounding 6.5 up would give 94.
    EXPECT_EQ(LetterXs(), (std::vector<float>{95}));

    const struct {
        float scale, spacing, step;
    } feeds[] = {{1, 1, 15}, {2, 1, 30}, {2, 1.1f, 33}};
    for (const auto& f : feeds) {
        hge_test::ClearDraws();
        font.SetScale(f.scale);
        font.SetSpacing(f.spacing);
        font.Render(0, 10, HGETEXT_LEFT, "A\nA");
        ASSERT_EQ(Quads().size(), 2u);
        const float top0 = Quads()[0].v[0].y, top1 = Quads()[1].v[0].y;
        // A line feed is height x scale x spacing: 15 x 2 x 1.1 = 33.
        EXPECT_FLOAT_EQ(top1 - top0, f.step) << f.scale << " " << f.spacing;
    }
}

TEST_F(FontTest, WidthsScaleAndTrack) {
    hgeFont font(WriteFont().c_str());
    // The widest line counts, here three letters of 13. With false, measuring ends at the line
    // feed, which leaves 13 for "A" and 8 for the CR.
    EXPECT_FLOAT_EQ(font.GetStringWidth("A\r\nAAA"), 39);
    // A CR is a byte of its line like any other: it counts as "?".
    EXPECT_FLOAT_EQ(font.GetStringWidth("A\r\nAAA", false), 21);
    font.SetTracking(1);
    font.SetScale(2);
    font.SetProportion(0.5f);
    // Tracking is added before scaling: (13 + 1) x 2 x 0.5 = 14 for each of the two letters.
    EXPECT_FLOAT_EQ(font.GetStringWidth("AA"), 28);
}

TEST_F(FontTest, SettingsReachEveryLetter) {
    hgeFont font(WriteFont().c_str());
    font.SetColor(0x80112233);
    font.SetZ(0.1f);
    font.SetBlendMode(BLEND_COLORADD);
    font.Render(0, 0, HGETEXT_LEFT, "A?");
    for (const hgeQuad& q : Quads()) {
        EXPECT_EQ(q.v[3].col, 0x80112233u);
        EXPECT_FLOAT_EQ(q.v[0].z, 0.1f);
        EXPECT_EQ(q.blend, static_cast<DWORD>(BLEND_COLORADD));
    }
}

TEST_F(FontTest, FormattedAndBoxedText) {
    hgeFont font(WriteFont().c_str());
    font.printf(0, 0, HGETEXT_LEFT, "%s%d", "A", 7);  // "7" has no letter: drawn as "?"
    EXPECT_EQ(LetterXs(), (std::vector<float>{1, 13}));

    // Each "AA" is 26 wide: a box 30 wide holds one word per line.
    hge_test::ClearDraws();
    // A second word on a line would need 26 + 8 + 26 = 60, since the blank has no letter and
    // counts as "?". A blank left in the text would also be drawn and add a quad to the six.
    font.printfb(0, 0, 30, 100, HGETEXT_LEFT | HGETEXT_BOTTOM, "AA AA AA");
    ASSERT_EQ(Quads().size(), 6u);  // both blanks became line feeds
    const std::vector<hgeQuad> q = Quads();
    // Bottom alignment puts the end of the text at the lower edge: three lines of 15 start 45
    // above 100.
    EXPECT_FLOAT_EQ(q[0].v[0].y, 100 - 45);
    // Two letters make up the first line, so q[2] opens the second one, at the left edge plus the
    // pre-width and 15 lower.
    EXPECT_FLOAT_EQ(q[2].v[0].x, 1);
    EXPECT_FLOAT_EQ(q[2].v[0].y, 100 - 30);
}

TEST_F(FontTest, BadDescriptionsLeaveAnEmptyFont) {
    hgeFont wrongHeader(Write("bad.fnt", "[FONT]\nChar=\"A\",0,0,10,15,1,2\n").c_str());
    EXPECT_EQ(wrongHeader.GetSprite('A'), nullptr);
    EXPECT_TRUE(Logged("has incorrect format."));

    hgeFont missing((dir + "/none.fnt").c_str());
    // Drawing with a font that has no letters must do nothing rather than fail.
    missing.Render(0, 0, HGETEXT_LEFT, "A");
    EXPECT_TRUE(Quads().empty());

    // A bitmap that cannot be loaded stops the reading there.
    hgeFont noBitmap(Write("nobmp.fnt", "[HGEFONT]\nChar=\"B\",0,0,4,4,0,0\nBitmap=gone.tga\nChar=\"A\",0,0,4,4,0,0\n")
                         .c_str());
    // "B" comes before the Bitmap line and stays; "A" comes after it and is not reached.
    EXPECT_NE(noBitmap.GetSprite('B'), nullptr);
    EXPECT_EQ(noBitmap.GetSprite('A'), nullptr);

    // One letter line has too few numbers and the other a code that is not hex; neither may make a
    // letter.
    hgeFont shortLine(Write("short.fnt", "[HGEFONT]\nChar=\"A\",0,0\nChar=ZZ,0,0,1,1,0,0\n").c_str());
    EXPECT_EQ(shortLine.GetSprite('A'), nullptr);
}

// The start-up check of a description says why the font would not be whole,
// without loading its bitmap.
TEST_F(FontTest, CheckSaysWhyADescriptionIsNotWhole) {
    WriteImage("sheet.tga", 8, 8);
    const struct {
        const char* what;
        const char* text;  // null: no file at all
        const char* why;
    } cases[] = {
        {"whole", "[HGEFONT]\nBitmap=sheet.tga\nChar=\"A\",0,0,4,4,0,0\n", ""},
        {"missing", nullptr, "cannot be read"},
        {"no header", "[FONT]\nBitmap=sheet.tga\nChar=\"A\",0,0,4,4,0,0\n", "does not start with [HGEFONT]"},
        {"no bitmap line", "[HGEFONT]\nChar=\"A\",0,0,4,4,0,0\n", "names no bitmap"},
        {"bitmap not there", "[HGEFONT]\nBitmap=gone.tga\nChar=\"A\",0,0,4,4,0,0\n",
         "names the bitmap " "DIR/gone.tga, which cannot be read"},
        {"no letter", "[HGEFONT]\nBitmap=sheet.tga\n", "has no letter"},
        {"cut inside a letter line", "[HGEFONT]\nBitmap=sheet.tga\nChar=\"A\",0,0,4,4,0,0\nChar=\"B\",4,0",
         "has a letter line that does not parse: Char=\"B\",4,0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A null text writes no file and uses a path at which the test has created nothing.
        const std::string path = c.text ? Write("check.fnt", c.text) : dir + "/none.fnt";
        std::string why = c.why;
        // The directory is known only at run time, so the table holds DIR in its place.
        if (const size_t at = why.find("DIR"); at != std::string::npos) why.replace(at, 3, dir);
        EXPECT_EQ(hgeFontReader::Check(hge, path.c_str()), why);
    }
}

class StringTableTest : public HgeHelperTest {};

// What the start-up check is told: why the table was not read to its end.
TEST_F(StringTableTest, FaultSaysWhyTheFileWasNotReadToItsEnd) {
    const struct {
        const char* what;
        const char* text;  // null: no file at all
        const char* fault;
    } cases[] = {
        {"whole", "[HGESTRINGTABLE]\nA=\"1\"\n; done\n", ""},
        {"missing", nullptr, "cannot be read"},
        {"no header", "[STRINGS]\nA=\"1\"\n", "does not start with [HGESTRINGTABLE]"},
        {"cut inside a name", "[HGESTRINGTABLE]\nA=\"1\"\nB_LO", "ends inside the name B_LO"},
        {"no equals sign", "[HGESTRINGTABLE]\nB \"2\"\n", "has no \"=\" after the name B"},
        {"no quoted text", "[HGESTRINGTABLE]\nB=2\n", "has no quoted text after B="},
        {"cut inside a text", "[HGESTRINGTABLE]\nA=\"open to the end", "ends inside the text of A (no closing quote)"},
        {"cut after a backslash", "[HGESTRINGTABLE]\nA=\"back\\", "ends inside the text of A (no closing quote)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = c.text ? Write("table.txt", c.text) : dir + "/none.txt";
        hgeStringTable table(path.c_str());
        // An empty fault means that the end was reached. A backslash as the last byte has nothing
        // to escape and is reported like any other text without its closing quote.
        EXPECT_EQ(table.Fault(), c.fault);
    }
}

TEST_F(StringTableTest, ReadsEntriesCommentsEscapesAndJoinedLines) {
    const std::string path = Write("en.txt",
                                   "[HGESTRINGTABLE]\r\n"
                                   "; comment line\r\n"
                                   "Q_QUIT = \"Quit the game?\"\r\n"
                                   "LONG=\"first part   \r\n"
                                   "        second part\"\r\n"
                                   "ESC=\"say \\\"hi\\\"\\nback\\\\slash\"\n"
                                   "Q_QUIT=\"Really quit?\"\n"
                                   "EMPTY=\"\"\n");
    hgeStringTable table(path.c_str());
    // When a name occurs twice, the later text wins.
    EXPECT_STREQ(table.GetString("Q_QUIT"), "Really quit?");
    // The blanks at the end of the line, the line break and the indent of the next line shrink to
    // a single blank.
    EXPECT_STREQ(table.GetString("LONG"), "first part second part");
    EXPECT_STREQ(table.GetString("ESC"), "say \"hi\"\nback\\slash");
    EXPECT_STREQ(table.GetString("EMPTY"), "");
    // Names are matched with their case. An unknown name gives null, while an entry with no text
    // gives an empty string, so callers can tell the two apart.
    EXPECT_EQ(table.GetString("q_quit"), nullptr);
    EXPECT_EQ(table.GetString("MISSING"), nullptr);
    EXPECT_TRUE(hge_test::LogLines().empty());
}

TEST_F(StringTableTest, DamagedFilesKeepWhatWasReadAndLogOnce) {
    hgeStringTable wrongHeader(Write("a.txt", "[STRINGS]\nA=\"1\"\n").c_str());
    EXPECT_EQ(wrongHeader.GetString("A"), nullptr);
    EXPECT_TRUE(Logged("String table " + dir + "/a.txt has incorrect format."));

    // The message about a.txt ends in the same words as the one expected next, so an uncleared log
    // would satisfy that check by itself.
    hge_test::ClearLog();
    hgeStringTable noEquals(Write("b.txt", "[HGESTRINGTABLE]\nA=\"1\"\nB \"2\"\nC=\"3\"\n").c_str());
    // Reading stops at the faulty line: "A" from before it is kept, and "C" after it is absent
    // although its own line is well formed.
    EXPECT_STREQ(noEquals.GetString("A"), "1");
    EXPECT_EQ(noEquals.GetString("C"), nullptr);
    EXPECT_TRUE(Logged("has incorrect format."));

    hgeStringTable unterminated(Write("c.txt", "[HGESTRINGTABLE]\nA=\"open to the end").c_str());
    // A text cut off by the end of the file is still stored as far as it goes.
    EXPECT_STREQ(unterminated.GetString("A"), "open to the end");

    hgeStringTable missing((dir + "/none.txt").c_str());
    EXPECT_EQ(missing.GetString("A"), nullptr);

    const std::string longName(70, 'N');
    hgeStringTable longNames(Write("d.txt", "[HGESTRINGTABLE]\n" + longName + "=\"v\"\n").c_str());
    // A name is stored with at most 64 characters, so the entry written with 70 is found under its
    // first 64.
    EXPECT_STREQ(longNames.GetString(std::string(64, 'N').c_str()), "v");
}

}  // namespace
