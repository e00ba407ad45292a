// The one rule for numbers of the player's files: what counts as a number,
// what an amount and a place make of each kind of text, and the repairs a
// load counts and names.
#include "app/CLoadRepairs.h"
#include "app/PlayerFileNumbers.h"
#include "platform/hge/HgeTest.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <climits>
#include <cmath>

using namespace OrbinFramework;

namespace {

int LinesWith(const std::string& part) {
    int n = 0;
    for (const std::string& line : hge_test::LogLines()) n += line.find(part) != std::string::npos;
    return n;
}

// "0." with 400 zeros and a 1: beyond a double at the small end; and zero
// at the same length.
const std::string kTinyWrittenOut = "0." + std::string(400, '0') + "1";
const std::string kZeroWrittenOut = "0." + std::string(400, '0') + "0";

TiXmlElement Element(const char* text) {
    TiXmlElement e("site");
    if (text) e.SetAttribute("Wood", text);
    return e;
}

// Every kind of text against the fields' kinds: a whole count 0..100, a
// fraction 0..7 (a need) and a cell 0..152 that leaves its thing out.
TEST(PlayerFileNumbers, EachTextMeetsTheSameRuleInEveryKindOfField) {
    const struct {
        const char* what;
        const char* text;  // null: no attribute
        NumberText kind;   // as a whole number in 0..100
        int count;         // the count read (it held 30)
        float need;        // the need read (it held 3.5)
        bool placed;       // the cell in 0..152 is used
    } cases[] = {
        {"missing", nullptr, NumberText::Missing, 30, 3.5f, false},
        {"plain", "12", NumberText::Good, 12, 7.0f, true},
        {"blanks around", " 12\n", NumberText::Good, 12, 7.0f, true},
        {"plus sign", "+12", NumberText::Good, 12, 7.0f, true},
        {"exponent of a whole number", "1.2e1", NumberText::Good, 12, 7.0f, true},
        {"fraction", "2.5", NumberText::Unreadable, 30, 2.5f, false},
        {"nan (the reproducer)", "nan", NumberText::Unreadable, 30, 3.5f, false},
        {"minus nan", "-nan", NumberText::Unreadable, 30, 3.5f, false},
        {"inf", "inf", NumberText::Unreadable, 30, 3.5f, false},
        {"minus infinity", "-infinity", NumberText::Unreadable, 30, 3.5f, false},
        {"empty", "", NumberText::Unreadable, 30, 3.5f, false},
        {"blank", "  ", NumberText::Unreadable, 30, 3.5f, false},
        {"letters after", "12abc", NumberText::Unreadable, 30, 3.5f, false},
        {"two signs", "+-3", NumberText::Unreadable, 30, 3.5f, false},
        {"hex", "0x10", NumberText::Unreadable, 30, 3.5f, false},
        {"1e308 (the reproducer)", "1e308", NumberText::OutOfRange, 100, 7.0f, false},
        {"beyond a double", "1e400", NumberText::OutOfRange, 100, 7.0f, false},
        {"below any double", "-1e400", NumberText::OutOfRange, 0, 0.0f, false},
        {"too small to hold", "1e-400", NumberText::Unreadable, 30, 3.5f, false},
        {"too small to hold, negative", "-1e-400", NumberText::Unreadable, 30, 3.5f, false},
        {"too small to hold, written out", kTinyWrittenOut.c_str(), NumberText::Unreadable, 30, 3.5f, false},
        {"zero written out at length", kZeroWrittenOut.c_str(), NumberText::Good, 0, 0.0f, true},
        {"zeros after the point and an exponent below", "0.0000000001e-400", NumberText::Unreadable, 30, 3.5f,
         false},
        {"digits before an exponent far below", "12345e-400", NumberText::Unreadable, 30, 3.5f, false},
        {"zeros after the point and a large exponent", "0.0001e400", NumberText::OutOfRange, 100, 7.0f, false},
        {"below int (the reproducer)", "-2147483649", NumberText::OutOfRange, 0, 0.0f, false},
        {"beyond int", "99999999999", NumberText::OutOfRange, 100, 7.0f, false},
        {"as an old build wrote INT_MIN", "-2.14748e+009", NumberText::OutOfRange, 0, 0.0f, false},
        {"as an old build wrote 1e11", "1e+011", NumberText::OutOfRange, 100, 7.0f, false},
        {"negative", "-1", NumberText::OutOfRange, 0, 0.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        double read = -5.0;
        EXPECT_EQ(ParseNumber(c.text, 0, 100, true, read), c.kind);

        const TiXmlElement e = Element(c.text);
        hge_test::ClearLog();
        CLoadRepairs repairs("Island test.xml");
        int count = 30;
        EXPECT_EQ(ReadAmount(&e, "Wood", 0, 100, count), c.text != nullptr);
        EXPECT_EQ(count, c.count);
        float need = 3.5f;
        ReadAmount(&e, "Wood", 0.0f, 7.0f, need);
        EXPECT_FLOAT_EQ(need, c.need);
        int cell = -1;
        EXPECT_EQ(ReadPlace(&e, "Wood", 0, 152, cell), c.placed);
        if (c.placed) {
            EXPECT_EQ(cell, count);
        }

        // One line and one repair per value not used as it stands; a missing
        // place leaves its thing out too.
        const int amountsRepaired = (c.kind != NumberText::Good && c.kind != NumberText::Missing) +
                                    (c.text && ParseNumber(c.text, 0, 7, false, read) != NumberText::Good);
        EXPECT_EQ(repairs.Count(), amountsRepaired + !c.placed);
        EXPECT_EQ(LinesWith("-WARNING: Island test.xml: "), repairs.Count());
        EXPECT_EQ(LinesWith("the \"site\" is left out"), c.placed ? 0 : 1);
    }
}

// What the writers put for a float count: whole numbers as integers at any
// size, other values in plain decimals; each reads back by the rule.
TEST(PlayerFileNumbers, SavedNumbersAreWholeWhereTheyCanBeAndNeverAnExponent) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {30, "30"}, {0, "0"}, {-0.0, "0"}, {999999, "999999"}, {1e11, "100000000000"},
        {-2147483649.0, "-2147483649"}, {0.5, "0.5"}, {2.25, "2.25"}, {1e-5, "0.00001"},
        {1e-9, "0"}, {-0.5, "-0.5"}, {NAN, "0"}, {INFINITY, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SavedNumberText(c.value), c.text);
        double back = 0;
        EXPECT_EQ(ParseNumber(c.text, -1e12, 1e12, false, back), NumberText::Good);
    }
}

// A colour as written ("0xFF3C2814") or as a number; one that cannot be read
// or cannot be seen (alpha 0) keeps the colour it had, with a line.
TEST(PlayerFileNumbers, ColoursAreReadAsWrittenOrKeptWithALine) {
    const struct {
        const char* text;
        uint32_t read;
    } cases[] = {
        {"0xFF3C2814", 0xFF3C2814u}, {"4282132500", 4282132500u}, {"0x00FFFFFF", 0xFF112233u},
        {"0x", 0xFF112233u},         {"0xFFFFFFFFF", 0xFF112233u}, {"0xGG000000", 0xFF112233u},
        {"nan", 0xFF112233u},        {"-1", 0xFF112233u},         {"", 0xFF112233u},
        {"1e308", 0xFF112233u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TiXmlElement look("Interface");
        TiXmlElement* colour = static_cast<TiXmlElement*>(look.LinkEndChild(new TiXmlElement("HairColor")));
        if (*c.text) colour->LinkEndChild(new TiXmlText(c.text));
        hge_test::ClearLog();
        CLoadRepairs repairs("Island test.xml");
        uint32_t value = 0xFF112233u;
        EXPECT_TRUE(ReadChildColour(&look, "HairColor", value));
        EXPECT_EQ(value, c.read);
        EXPECT_EQ(repairs.Count(), c.read == 0xFF112233u ? 1 : 0);
        EXPECT_EQ(LinesWith("\"HairColor\" of \"Interface\" is"), repairs.Count());
    }
}

TEST(PlayerFileNumbers, LinesNameTheFieldTheTextAndWhatWasRead) {
    TiXmlElement cargo("Cargo");
    cargo.LinkEndChild(new TiXmlElement("Wood"))->LinkEndChild(new TiXmlText("-1e308"));
    cargo.LinkEndChild(new TiXmlElement("Stones"))->LinkEndChild(new TiXmlText(std::string(300, '7')));
    cargo.LinkEndChild(new TiXmlElement("Skines"));
    hge_test::ClearLog();
    CLoadRepairs repairs("Profile store users.xml");
    int wood = 65, stones = 65, skins = 12, fish = 3;
    EXPECT_TRUE(ReadChildAmount(&cargo, "Wood", 0, kMaxSavedCount, wood));
    EXPECT_TRUE(ReadChildAmount(&cargo, "Stones", 0, kMaxSavedCount, stones));
    EXPECT_TRUE(ReadChildAmount(&cargo, "Skines", 0, kMaxSavedCount, skins));
    EXPECT_FALSE(ReadChildAmount(&cargo, "Fish", 0, kMaxSavedCount, fish));
    EXPECT_EQ(wood, 0);
    EXPECT_EQ(stones, kMaxSavedCount);
    EXPECT_EQ(skins, 12);  // an element without text is unreadable: the value stays
    EXPECT_EQ(fish, 3);
    EXPECT_EQ(LinesWith("Profile store users.xml: \"Wood\" of \"Cargo\" is \"-1e308\", out of range 0 to 999999: "
                        "read as 0"),
              1);
    // A long text is cut in the line.
    EXPECT_EQ(LinesWith("\"Stones\" of \"Cargo\" is \"" + std::string(40, '7') + "...\", out of range"), 1);
    EXPECT_EQ(LinesWith("\"Skines\" of \"Cargo\" is \"\", not a number it can hold: read as 12"), 1);
    EXPECT_EQ(repairs.Count(), 3);
}

TEST(PlayerFileNumbers, APartsRepairsCountForTheWholeFileAndLinesStopAtFifty) {
    hge_test::ClearLog();
    TiXmlElement bad("need");
    bad.SetAttribute("Hunger", "nan");
    float hunger = 7.0f;
    {
        CLoadRepairs store("Profile store users.xml");
        {
            CLoadRepairs profile(store.File() + ": profile \"Ugo\"");
            ReadAmount(&bad, "Hunger", 0.0f, 7.0f, hunger);
            EXPECT_EQ(CLoadRepairs::Current(), &profile);
        }
        EXPECT_EQ(store.Count(), 1);
        EXPECT_EQ(LinesWith("Profile store users.xml: profile \"Ugo\": \"Hunger\" of \"need\""), 1);
        for (int k = 0; k < 120; ++k) ReadAmount(&bad, "Hunger", 0.0f, 7.0f, hunger);
        EXPECT_EQ(store.Count(), 121);
        EXPECT_EQ(LinesWith("\"Hunger\" of \"need\""), 50);
    }
    EXPECT_EQ(CLoadRepairs::Current(), nullptr);
    EXPECT_EQ(LinesWith("Profile store users.xml: 71 more values left out or changed, not listed"), 1);
    // With no load alive a report is a line only.
    ReadAmount(&bad, "Hunger", 0.0f, 7.0f, hunger);
    EXPECT_EQ(LinesWith("-WARNING: \"Hunger\" of \"need\""), 1);
}

// The 50 lines are counted per file: the parts of one file (six damaged
// profiles of one store) share them, and another file has 50 of its own.
TEST(PlayerFileNumbers, FiftyLinesPerFileHoweverManyPartsItHas) {
    hge_test::ClearLog();
    TiXmlElement bad("need");
    bad.SetAttribute("Hunger", "nan");
    float hunger = 7.0f;
    for (const char* file : {"Profile store users.xml", "Island 1.xml"}) {
        CLoadRepairs whole(file);
        for (int profile = 0; profile < 6; ++profile) {
            CLoadRepairs part(whole.File() + ": profile " + std::to_string(profile));
            for (int k = 0; k < 30; ++k) ReadAmount(&bad, "Hunger", 0.0f, 7.0f, hunger);
        }
        EXPECT_EQ(whole.Count(), 180);
    }
    EXPECT_EQ(LinesWith("-WARNING: Profile store users.xml: profile "), 50);
    EXPECT_EQ(LinesWith("-WARNING: Island 1.xml: profile "), 50);
    EXPECT_EQ(LinesWith("Profile store users.xml: 130 more values left out or changed, not listed"), 1);
    EXPECT_EQ(LinesWith("Island 1.xml: 130 more values left out or changed, not listed"), 1);
    EXPECT_EQ(LinesWith("more values left out or changed"), 2) << "the parts add no count lines of their own";
}

}  // namespace
