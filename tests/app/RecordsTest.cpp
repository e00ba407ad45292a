/*
 * Checks that the level progress and appearance records change correctly in memory and keep their
 * values through XML. The tests set up a record, change it, and then compare its fields or its
 * printed XML; hand-written XML covers input that the writers would not produce. Only the test
 * that steps through the catalogues fills the shared game data, so it resets that data before and
 * after.
 */
#include "AppTestSupport.h"

#include "app/HintId.h"
#include "app/SAppearance.h"
#include "app/SLevelProgress.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

using namespace OrbinFramework;

namespace {

using apptest::Print;

// Returns a copy of the root element, so the result outlives the local document. The text must
// contain a root element, since the pointer is dereferenced unchecked.
TiXmlElement Parse(const std::string& xml) {
    TiXmlDocument doc;
    doc.Parse(xml.c_str());
    return *doc.RootElement();
}

}  // namespace

TEST(LevelProgress, HintListKeepsOrderWithoutDuplicates) {
    SLevelProgress p;
    p.AddHint(HINT_MATCH3_CHAIN);
    p.AddHint(HINT_MATCH3_MOTION);
    p.AddHint(HINT_MATCH3_CHAIN);
    // Adding 51 a second time neither appends it nor moves it behind 48.
    EXPECT_EQ((std::vector<int>{51, 48}), p.VecHint);
    // Removing a hint that is not in the list leaves both entries in place.
    p.RemoveHint(HINT_NONE);
    EXPECT_EQ(2u, p.VecHint.size());
    p.RemoveHint(HINT_MATCH3_CHAIN);
    EXPECT_EQ((std::vector<int>{48}), p.VecHint);
    EXPECT_TRUE(p.HasHint(HINT_MATCH3_MOTION));

    p.level_cur = 4;
    p.open = p.complete = true;
    p.hint = false;
    // The reset turns hint back on, unlike the other two flags, and leaves the hint list alone: 48
    // is still there.
    p.ResetState();
    EXPECT_EQ(0, p.level_cur);
    EXPECT_FALSE(p.open);
    EXPECT_TRUE(p.hint);
    EXPECT_FALSE(p.complete);
    EXPECT_EQ(1u, p.VecHint.size());
}

TEST(LevelProgress, XmlFormAndReading) {
    TiXmlElement e("element");
    // An empty hint list writes no VecHint element at all, rather than an empty one.
    SLevelProgress().WriteXml(&e);
    EXPECT_EQ("<element><level_cur>0</level_cur><open>0</open><hint>1</hint><complete>0</complete></element>",
              Print(e));

    TiXmlElement in = Parse(
        "<element><level_cur>3</level_cur><open>true</open><complete>1</complete>"
        "<VecHint><HINT_MATCH3_CHAIN/><HINT_MATCH3_CHAIN/><NOT_A_HINT/></VecHint></element>");
    SLevelProgress p;
    p.AddHint(HINT_MATCH3_MOTION);
    p.ReadXml(&in);
    EXPECT_EQ(3, p.level_cur);
    EXPECT_TRUE(p.open);
    EXPECT_TRUE(p.hint);  // missing child: unchanged
    EXPECT_TRUE(p.complete);
    // Reading replaces the list, so the 48 added before is gone. The repeated 51 is kept once, and
    // the unknown name becomes 60, which is written back below as HINT_NONE.
    EXPECT_EQ((std::vector<int>{51, 60}), p.VecHint);

    // Round trip, and no VecHint read means an empty list.
    TiXmlElement out("element");
    p.WriteXml(&out);
    EXPECT_NE(std::string::npos, Print(out).find("<VecHint><HINT_MATCH3_CHAIN /><HINT_NONE /></VecHint>"));
    TiXmlElement none = Parse("<element><level_cur>1</level_cur></element>");
    p.ReadXml(&none);
    EXPECT_TRUE(p.VecHint.empty());
}

TEST(LevelProgress, HintWithoutANameIsNotWrittenAsAnEmptyElement) {
    SLevelProgress p;
    // No hint name belongs to 999, so writing must skip it; an element without a name would make
    // the output unparsable, which the parse below would show.
    p.AddHint(999);
    p.AddHint(HINT_NEST_GOLD);
    TiXmlElement e("element");
    p.WriteXml(&e);
    TiXmlDocument doc;
    doc.Parse(Print(e).c_str());
    ASSERT_FALSE(doc.Error()) << Print(e);
    EXPECT_NE(std::string::npos, Print(e).find("<VecHint><HINT_NEST_GOLD /></VecHint>"));
}

TEST(Appearance, InterfaceElementAndReading) {
    TiXmlElement parent("player");
    SAppearance().WriteXml(&parent);
    // The default record writes its colours as eight hex digits and has no element for the correct
    // text of dress or hair.
    EXPECT_EQ(
        "<player><Interface><sex>0</sex><ColorBody>0xFFFFFFFF</ColorBody><DressType>1</DressType>"
        "<DressColor>0xFFFFFFFF</DressColor><HairType>1</HairType><HairColor>0xFFFFFFFF</HairColor>"
        "<face>0</face></Interface></player>",
        Print(parent));

    SDressItem dress;
    dress.type = 3;
    dress.colour = 0x80112233;
    dress.correct = "bone";
    SAppearance a(true, 0xFF102030, dress, SDressItem(), 5);
    TiXmlElement out("human");
    a.WriteXml(&out);
    SAppearance b;
    b.ReadXml(&out);
    EXPECT_TRUE(b.sex);
    EXPECT_EQ(0xFF102030u, b.ColorBody);
    EXPECT_TRUE(b.dress.Matches(dress));
    EXPECT_EQ("", b.hair.correct);
    EXPECT_EQ(5, b.face);

    // Without "Interface" nothing changes; absent children keep their values.
    TiXmlElement empty("human");
    b.ReadXml(&empty);
    EXPECT_EQ(5, b.face);
    TiXmlElement partial = Parse("<human><Interface><face>2</face><HairCorrect></HairCorrect></Interface></human>");
    // Set to a non-empty text first, so that the clearing by the empty HairCorrect element can be
    // seen.
    b.hair.correct = "flower";
    b.ReadXml(&partial);
    EXPECT_EQ(2, b.face);
    EXPECT_EQ("bone", b.dress.correct);
    EXPECT_EQ("", b.hair.correct);  // present without text: the empty text
}

// Sex picks the range of faces: 0 to 6 for a man, 0 to 11 for a woman. A default record is a woman
// with face 0, so one step back gives 11.
TEST(Appearance, FacesWrapPerSex) {
    SAppearance man;
    man.sex = true;
    man.face = 6;
    man.NextFace();
    EXPECT_EQ(0, man.face);
    man.PreviousFace();
    EXPECT_EQ(6, man.face);
    SAppearance woman;
    woman.PreviousFace();
    EXPECT_EQ(11, woman.face);
    woman.NextFace();
    EXPECT_EQ(0, woman.face);
}

TEST(Appearance, SteppingThroughTheCataloguesOfTheSex) {
    apptest::TempDir dir;
    apptest::ResetGameData(dir.Path());
    CGameData* d = GetGameData();
    // The women's dresses get types 1, 2 and 3, the men's a single default item, and the hair
    // lists stay empty, which gives stepping a full, a one-entry and an empty catalogue.
    for (int t = 1; t <= 3; ++t) {
        SDressItem* item = new SDressItem();
        item->type = t;
        d->womenDress.push_back(item);
    }
    d->menDress.push_back(new SDressItem());
    d->womenBodyColours = {0xFF000001, 0xFF000002};

    SAppearance w;  // dress type 1, white
    w.NextDress();
    EXPECT_EQ(2, w.dress.type);
    w.PreviousDress();
    w.PreviousDress();
    EXPECT_EQ(3, w.dress.type);  // wraps to the last

    // Type 3 is in the catalogue, but the different correct text alone prevents a match, so there
    // is no position to step from.
    w.dress.correct = "bone";  // matches no entry: nothing changes
    w.NextDress();
    EXPECT_EQ(3, w.dress.type);
    EXPECT_EQ("bone", w.dress.correct);

    SAppearance m;
    m.sex = true;
    m.NextDress();  // one-entry catalogue keeps its entry
    EXPECT_EQ(1, m.dress.type);
    m.NextHair();  // empty catalogue: nothing changes
    EXPECT_EQ(1, m.hair.type);

    // Starting from the second of two colours, next wraps to the first, and previous wraps back to
    // the second.
    w.ColorBody = 0xFF000002;
    w.NextBodyColour();
    EXPECT_EQ(0xFF000001u, w.ColorBody);
    w.PreviousBodyColour();
    EXPECT_EQ(0xFF000002u, w.ColorBody);
    apptest::ResetGameData("");
}
