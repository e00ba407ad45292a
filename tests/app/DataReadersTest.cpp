/*
 * Feeds the readers of CGameData small XML texts and checks which values reach its lists: dress
 * catalogues, object descriptions, names and level lists. A test writes its text into a temporary
 * folder, has CGameData load that file, then reads the public lists or the lookup methods. The
 * game data is one shared object, so the fixture resets it around each test, and the loops that
 * load a file per case reset it again because catalogues and descriptions append. Much of the
 * checking is about input at the edge: blanks, numbers beyond their type, broken XML and missing
 * files. The last test needs no file and checks plain conversions.
 */
#include "AppTestSupport.h"

#include "app/CGameData.h"
#include "app/ObjectType.h"
#include "app/SAppearance.h"
#include "app/SPlayerProfile.h"

#include "platform/hge/HgeTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace OrbinFramework;

namespace {

// The data pointer is taken when the fixture is built, before SetUp resets the game data, and is
// used after every later reset. The tests therefore rely on a reset emptying the same object, not
// replacing it.
class DataReaders : public ::testing::Test {
protected:
    void SetUp() override { apptest::ResetGameData(dir.Path()); }
    // Runs while dir still exists, since members are destroyed only after TearDown. The next test
    // then starts from its own reset, with nothing loaded here.
    void TearDown() override { apptest::ResetGameData(""); }

    // Loops pass the same name for each case, so a later call has to replace the earlier text
    // completely.
    std::string Fixture(const std::string& name, const std::string& text) {
        std::string path = dir.File(name);
        apptest::WriteFile(path, text);
        return path;
    }

    apptest::TempDir dir;
    CGameData* data = GetGameData();
};

// One full and one empty dress, one hair, and two body colours whose attributes have different
// names on purpose: colours are read by the position of the attribute, not by its name.
const char* const kDressMan =
    "<dress_code>\n"
    "  <dress>\n"
    "    <type>4</type>\n"
    "    <color_dress a=\"255\" r=\"16\" g=\"32\" b=\"48\"/>\n"
    "    <correct>bone</correct>\n"
    "  </dress>\n"
    "  <dress></dress>\n"
    "  <hair><type>2</type><correct>without</correct></hair>\n"
    "  <body x=\"255\" y=\"200\" z=\"100\" w=\"50\"/>\n"
    "  <body a=\" 1\" b=\"300\" c=\"x\"/>\n"
    "</dress_code>\n";

}  // namespace

TEST_F(DataReaders, DressCatalogueItemsColoursAndDefaults) {
    data->LoadDressCatalogue(true, Fixture("dress_man.xml", kDressMan));
    ASSERT_EQ(2u, data->menDress.size());
    EXPECT_EQ(4, data->menDress[0]->type);
    // The four values fill the bytes from the top down: 255, 16, 32 and 48 are FF, 10, 20 and 30
    // in hex.
    EXPECT_EQ(0xFF102030u, data->menDress[0]->colour);
    EXPECT_EQ("bone", data->menDress[0]->correct);
    // An empty entry keeps the defaults.
    EXPECT_EQ(1, data->menDress[1]->type);
    EXPECT_EQ(0xFFFFFFFFu, data->menDress[1]->colour);
    EXPECT_EQ("", data->menDress[1]->correct);
    ASSERT_EQ(1u, data->menHair.size());
    EXPECT_EQ("without", data->menHair[0]->correct);
    // Names are ignored; a value over 255 spills into the next byte and a
    // missing fourth value counts as 0.
    ASSERT_EQ(2u, data->menBodyColours.size());
    EXPECT_EQ(0xFFC86432u, data->menBodyColours[0]);
    // The blank before the 1 does no harm and the x counts as 0. The 300 is 0x12C, so its upper
    // part adds 1 to the top byte: 0x01000000 + 0x012C0000 = 0x022C0000.
    EXPECT_EQ((1u << 24) + (300u << 16), data->menBodyColours[1]);
    // The first argument chooses the lists: true filled the men's, so the women's must still be
    // empty.
    EXPECT_TRUE(data->womenDress.empty());

    // Loading again appends; a missing file leaves the lists as they were.
    data->LoadDressCatalogue(true, Fixture("dress_man.xml", kDressMan));
    EXPECT_EQ(4u, data->menDress.size());
    data->LoadDressCatalogue(false, dir.File("missing.xml"));
    EXPECT_TRUE(data->womenDress.empty());
}

// Catalogue text loses blanks at both ends, and a run of blanks, tabs or line breaks inside
// becomes one blank. The text must already have this form when loaded, so that writing it to the
// profile store and reading it back changes nothing.
TEST_F(DataReaders, BlanksInCatalogueTextsSurviveTheProfileStore) {
    struct Case {
        const char* what;
        const char* text;  // the correct element's content
        const char* read;
    };
    const Case cases[] = {
        {"leading blank", " bone", "bone"},
        {"trailing blank", "bone ", "bone"},
        {"doubled blank inside", "big  bone", "big bone"},
        {"on a line of its own, indented with spaces", "\n    bone\n", "bone"},
        {"tab and line break inside", "big\t\nbone", "big bone"},
        {"only blanks", "   ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loading a catalogue appends, so without this reset the second case would find two hair
        // entries and the count of 1 below would fail.
        apptest::ResetGameData(dir.Path());
        data->LoadDressCatalogue(true, Fixture("dress.xml", std::string("<dress_code><hair><type>1</type><correct>") +
                                                               c.text + "</correct></hair></dress_code>"));
        ASSERT_EQ(1u, data->menHair.size());
        EXPECT_EQ(c.read, data->menHair[0]->correct);

        // A profile wearing it is saved and found again on the next start.
        SAppearance look;
        look.hair.correct = data->menHair[0]->correct;
        look.dress.correct = data->menHair[0]->correct;
        ASSERT_TRUE(data->CreateProfile("Ugo", look));
        ASSERT_TRUE(data->SaveProfiles());
        // Empties the list in memory, so that what is compared below can only have come from the
        // stored file.
        data->ClearProfiles();
        EXPECT_TRUE(data->LoadProfiles());
        EXPECT_FALSE(data->WasProfileStoreDamaged());
        ASSERT_EQ(1u, data->profiles.size());
        const SAppearance& back = data->profiles[0]->Interface;
        EXPECT_EQ(c.read, back.hair.correct);
        EXPECT_EQ(c.read, back.dress.correct);
    }
}

// Covers the three ways a number is read, the order of the footprint text, the defaults of an
// almost empty unit, and the lookups by id and by type.
TEST_F(DataReaders, ObjectDescriptionsWithFootprintsAndConversions) {
    const std::string path = Fixture("map_hut.xml",
        "<map>\n"
        "<unit>\n"
        "<id>7</id>\n"
        "<texture>HutOne</texture>\n"
        "<type>HUT_1</type>\n"
        "<hot_x>12.7</hot_x><hot_y>-3</hot_y>\n"
        "<wood>3.9</wood><bananas>2.5</bananas><wood_build>4</wood_build><skines_build>1</skines_build>\n"
        "<res_group>3</res_group><max_build>2.5</max_build>\n"
        "<curr_state_build>1</curr_state_build><max_state_build>3</max_state_build>\n"
        "<offProgressBuild_x>10.9</offProgressBuild_x>\n"
        "<texture_rect>\n<x>1</x>\n<y>2</y>\n<width>64</width>\n<height>32</height>\n</texture_rect>\n"
        "<field rows=\"2\" len=\"3\">XX-X--</field>\n"
        "</unit>\n"
        "<unit><id>8</id><type>NOT_A_TYPE</type>"
        "<field a=\"2\" b=\"2\">GX\nTX</field></unit>\n"
        "</map>\n");
    ASSERT_TRUE(data->LoadObjectDescriptions(path));
    ASSERT_EQ(2u, data->objectDescriptions.size());
    const SObjectDescription* d = data->objectDescriptions[0];
    EXPECT_EQ(7, d->id);
    EXPECT_EQ("HutOne", d->texture);
    EXPECT_EQ(HUT_1, d->type);
    // The hot point is stored as a float but read as a whole number, so 12.7 becomes 12. Wood is
    // cut the same way, 3.9 to 3, while bananas and max_build keep their fraction.
    EXPECT_EQ(12.0f, d->hot_x);
    EXPECT_EQ(-3.0f, d->hot_y);
    EXPECT_EQ(3, d->contents.Wood);
    EXPECT_FLOAT_EQ(2.5f, d->contents.Banans);
    EXPECT_EQ(4, d->buildCost.Wood);
    EXPECT_EQ(1, d->buildCost.Skines);
    EXPECT_EQ(3, d->res_group);
    EXPECT_FLOAT_EQ(2.5f, d->max_build);
    EXPECT_EQ(1u, d->curr_state_build);
    EXPECT_EQ(3u, d->max_state_build);
    EXPECT_EQ(10.0f, d->offProgressBuild_x);
    EXPECT_EQ(1.0f, d->textureRect.x1);
    // The second corner holds the width and height as written, not a sum: y is 2 and height 32,
    // yet y2 is 32 and not 34.
    EXPECT_EQ(32.0f, d->textureRect.y2);
    // Written position by position: row 0 gets X - -, row 1 gets X X -.
    ASSERT_EQ(2u, d->field.size());
    // The first attribute is the number of rows, the second their length, and the text runs down
    // the columns: character k goes to row k % 2, column k / 2. Of XX-X-- row 0 takes characters
    // 0, 2 and 4, and row 1 takes 1, 3 and 5.
    EXPECT_EQ("X--", d->field[0]);
    EXPECT_EQ("XX-", d->field[1]);

    const SObjectDescription* e = data->objectDescriptions[1];
    // An unknown type name does not reject the unit; it is kept with type NONE and the defaults
    // checked below.
    EXPECT_EQ(NONE, e->type);
    EXPECT_EQ(-1, e->res_group);
    EXPECT_FLOAT_EQ(1.0f, e->max_build);
    EXPECT_EQ(2u, e->max_state_build);
    // Line breaks are not part of the footprint text.
    EXPECT_EQ("GT", e->field[0]);
    EXPECT_EQ("XX", e->field[1]);

    EXPECT_EQ(d, data->GetObjectDescriptionById(7));
    EXPECT_EQ(d, data->GetObjectDescriptionByType(HUT_1));
    EXPECT_EQ(nullptr, data->GetObjectDescriptionById(99));
    // A value no description has, to show that a failed search leaves the caller's variable
    // untouched.
    int id = -5;
    EXPECT_FALSE(data->FindObjectDescription(MILL, id));
    EXPECT_EQ(-5, id);
    EXPECT_TRUE(data->FindObjectDescription(HUT_1, id));
    EXPECT_EQ(7, id);
    EXPECT_TRUE(data->HasObjectDescriptionId(8));
}

// A number its field cannot hold must not be converted, since an out of range conversion from
// floating point to integer is undefined in C++. The field keeps its default, the rest of the unit
// is kept and the load still succeeds.
TEST_F(DataReaders, NumbersBeyondTheirTypeKeepTheDefaultAndAreLogged) {
    struct Case {
        const char* what;
        const char* unit;  // inside <unit><id>5</id> ... </unit>
        std::function<bool(const SObjectDescription&)> kept;
    };
    // The cases follow the way a field is read, not its stored type: -99999999999 would fit the
    // float hot_x, but is refused because it is read as an integer. One bad footprint side drops
    // both, so a good 2 beside inf still leaves 0 rows.
    const Case cases[] = {
        {"truncated above int", "<wood>3e9</wood>", [](const SObjectDescription& d) { return d.contents.Wood == 0; }},
        {"truncated below int", "<stones_build>-6666666666</stones_build>",
         [](const SObjectDescription& d) { return d.buildCost.Stones == 0; }},
        {"truncated infinite", "<skines>1e999</skines>", [](const SObjectDescription& d) { return d.contents.Skines == 0; }},
        {"truncated not a number", "<wood_build>nan</wood_build>",
         [](const SObjectDescription& d) { return d.buildCost.Wood == 0; }},
        {"integer above int", "<res_group>99999999999</res_group>",
         [](const SObjectDescription& d) { return d.res_group == -1; }},
        {"integer as float", "<hot_x>-99999999999</hot_x>", [](const SObjectDescription& d) { return d.hot_x == 0.0f; }},
        {"integer as unsigned", "<max_state_build>4294967296</max_state_build>",
         [](const SObjectDescription& d) { return d.max_state_build == 2u; }},
        {"footprint side beyond unsigned", "<field w=\"5e9\" h=\"1\">X</field>",
         [](const SObjectDescription& d) { return d.fieldRows == 0u && d.fieldRowLength == 0u; }},
        {"footprint side infinite", "<field w=\"2\" h=\"inf\">XX</field>",
         [](const SObjectDescription& d) { return d.fieldRows == 0u && d.fieldRowLength == 0u; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        apptest::ResetGameData(dir.Path());
        hge_test::ClearLog();
        const std::string path =
            Fixture("unit.xml", std::string("<units><unit><id>5</id>") + c.unit + "</unit></units>");
        EXPECT_TRUE(data->LoadObjectDescriptions(path));
        ASSERT_EQ(1u, data->objectDescriptions.size());
        EXPECT_EQ(5, data->objectDescriptions[0]->id);
        EXPECT_TRUE(c.kept(*data->objectDescriptions[0]));
        bool logged = false;
        // The line must name description 5. The id stands before the bad value in the unit, so it
        // is already known when the value is refused.
        for (const std::string& line : hge_test::LogLines())
            logged = logged || (line.find("ERORR: ") == 0 && line.find("description 5") != std::string::npos);
        EXPECT_TRUE(logged);
    }
}

// The lowest int is still a valid type, so only the first entry falls back to 1 and exactly one
// line is logged.
TEST_F(DataReaders, DressTypeBeyondIntKeepsTheDefault) {
    hge_test::ClearLog();
    data->LoadDressCatalogue(true, Fixture("dress.xml", "<dress_code><dress><type>99999999999</type></dress>"
                                                        "<dress><type>-2147483648</type></dress></dress_code>"));
    ASSERT_EQ(2u, data->menDress.size());
    EXPECT_EQ(1, data->menDress[0]->type);
    // Written as a subtraction because 2147483648 does not fit an int, and the minus sign is
    // applied only after the literal has its type.
    EXPECT_EQ(-2147483647 - 1, data->menDress[1]->type);
    ASSERT_EQ(1u, hge_test::LogLines().size());
    EXPECT_NE(std::string::npos, hge_test::LogLines()[0].find("99999999999"));
}

// Descriptions treat blanks differently from the dress catalogues: text on an indented line of its
// own is lost, while a leading blank on the same line as the tag is kept.
TEST_F(DataReaders, TextOnAnIndentedLineOfItsOwnIsDropped) {
    const std::string path = Fixture("map_tree.xml",
        "<map>\n"
        "\t<unit>\n"
        "\t\t<id>\n\t\t\t12\n\t\t</id>\n"
        "\t\t<max_build>3</max_build>\n"
        "\t\t<texture> Palm</texture>\n"
        "\t</unit>\n"
        "</map>\n");
    ASSERT_TRUE(data->LoadObjectDescriptions(path));
    ASSERT_EQ(1u, data->objectDescriptions.size());
    EXPECT_EQ(0, data->objectDescriptions[0]->id);  // the indented value never arrived
    EXPECT_FLOAT_EQ(3.0f, data->objectDescriptions[0]->max_build);
    EXPECT_EQ(" Palm", data->objectDescriptions[0]->texture);
}

TEST_F(DataReaders, BrokenFilesKeepWhatWasCompleteAndDropTheOpenUnit) {
    const std::string path = Fixture("map_totem.xml",
        "<map>\n<unit><id>1</id></unit>\n<unit><id>2</id><texture_rect><x>5</x>\n<unit oops</map>\n");
    // Unit 1 was closed before the error and stays. Unit 2 was still open, so it is dropped
    // although its id had been read.
    EXPECT_FALSE(data->LoadObjectDescriptions(path));
    ASSERT_EQ(1u, data->objectDescriptions.size());
    EXPECT_EQ(1, data->objectDescriptions[0]->id);

    EXPECT_FALSE(data->LoadObjectDescriptions(dir.File("none.xml")));
    EXPECT_EQ(1u, data->objectDescriptions.size());

    // Bad footprints are refused rather than trusted.
    const std::string odd = Fixture("odd.xml",
        "<map><unit><id>3</id><field r=\"0\"/></unit>"
        "<unit><id>4</id><field r=\"2\" l=\"3\">XX</field></unit>"
        "<unit><id>5</id><field r=\"100000\" l=\"100000\">X</field></unit></map>");
    EXPECT_TRUE(data->LoadObjectDescriptions(odd));
    // One unit from the broken file plus three from this one: a refused footprint costs the unit
    // only its field.
    ASSERT_EQ(4u, data->objectDescriptions.size());
    EXPECT_TRUE(data->objectDescriptions[1]->field.empty());
    // Two characters for 2 rows of 3 fill the first column, and the cells without text become
    // dashes.
    EXPECT_EQ("X--", data->objectDescriptions[2]->field[0]);
    EXPECT_EQ("X--", data->objectDescriptions[2]->field[1]);
    // 100000 by 100000 would be ten thousand million cells, so the size is refused before the rows
    // are built.
    EXPECT_TRUE(data->objectDescriptions[3]->field.empty());
}

TEST_F(DataReaders, NameLists) {
    const std::string path = Fixture("name.xml",
        "<Name><man>Ug</man><woman>Ama</woman><child>x</child><man/><woman>Ela</woman></Name>");
    ASSERT_TRUE(data->LoadNames(path));
    ASSERT_TRUE(data->LoadNames(path));  // replaces, does not append
    // The empty man element counts as an empty name, while the child element is ignored.
    EXPECT_EQ((std::vector<std::string>{"Ug", ""}), data->menNames);
    EXPECT_EQ((std::vector<std::string>{"Ama", "Ela"}), data->womenNames);

    // A well-formed file with another root element loads successfully but holds no names, and the
    // names from before are gone too.
    EXPECT_TRUE(data->LoadNames(Fixture("other.xml", "<Names><man>Ug</man></Names>")));
    EXPECT_TRUE(data->menNames.empty());
    EXPECT_FALSE(data->LoadNames(Fixture("bad.xml", "<Name><man>Ug</Name>")));
    EXPECT_TRUE(data->menNames.empty());
}

TEST_F(DataReaders, LevelLists) {
    const std::string path = Fixture("replace.xml",
        "<levels><intro/><level><path>data\\Level\\r1.xml</path><x>10.5</x><y>20</y></level>"
        "<next><path>r2.xml</path></next><level/></levels>");
    ASSERT_TRUE(data->LoadLevelList(path, MAGIC_PLACE_REPLACE));
    ASSERT_TRUE(data->LoadLevelList(path, MAGIC_PLACE_REPLACE));
    // Still 3 after two loads, so a list is replaced. The intro element adds no entry, but next
    // does although it is not called level, and the empty level counts with an empty path.
    ASSERT_EQ(3u, data->GetLevelCount(MAGIC_PLACE_REPLACE));
    EXPECT_EQ("data\\Level\\r1.xml", data->GetLevelPath(61, 0)->path);
    EXPECT_FLOAT_EQ(10.5f, data->GetLevelPath(61, 0)->x);
    EXPECT_EQ("r2.xml", data->GetLevelPath(61, 1)->path);
    EXPECT_EQ(0.0f, data->GetLevelPath(61, 1)->y);
    EXPECT_EQ("", data->GetLevelPath(61, 2)->path);
    EXPECT_EQ(nullptr, data->GetLevelPath(61, 3));

    // A count of 1 does not promise a path here: no list was loaded for this place and the lookup
    // gives null, so a caller has to check the pointer.
    EXPECT_EQ(1u, data->GetLevelCount(MAGIC_PLACE_GOMOKU));
    EXPECT_EQ(nullptr, data->GetLevelPath(MAGIC_PLACE_GOMOKU, 0));
    EXPECT_FALSE(data->LoadLevelList(dir.File("missing.xml"), MAGIC_PLACE_SPROUT));
    EXPECT_EQ(0u, data->GetLevelCount(MAGIC_PLACE_SPROUT));
}

TEST(GameDataServices, MaskColoursAndNameCharacters) {
    CGameData* d = GetGameData();
    const struct {
        int type;
        uint32_t colour;
    } masks[] = {{IMPASSABILITY, 0xFFFF0000u}, {PASSABILITY, 0xFF99BB33u}, {DEEP_WATER, 0xFF0000FFu},
                 {NONE, 0x2F000000u},          {STONE, 0xFF00FF99u},       {HUT_1, 0xFF00FF99u}};
    for (const auto& m : masks) EXPECT_EQ(m.colour, d->GetMaskColour(m.type)) << m.type;

    for (char c : std::string("09AZaz")) EXPECT_TRUE(CGameData::IsAlphanumeric(c)) << c;
    // The printable ones from the slash on are the direct neighbours of the ranges 0-9, A-Z and
    // a-z, which catches a bound that is off by one. The last two are negative where char is
    // signed.
    const char rejected[] = {' ', '_', 13, 27, 0, '/', ':', '@', '[', '`', '{', char(0x80), char(0xE9)};
    for (char c : rejected) EXPECT_FALSE(CGameData::IsAlphanumeric(c)) << int(c);
}
