/*
 * Writes level texts to a temporary folder and checks the match-3 screen and field that come out
 * of them. The first group of tests runs the parser directly on one file and reads the grid, types
 * and times back from the field. The second goes through a level list and ReadMatch3Level, which
 * adds the level index and, for a level that cannot be played, a message window in place of the
 * field. Table cases share one engine, so each one clears away its screen before the next.
 */
#include "minigames/kit/KitTestSupport.h"

#include "app/ObjectType.h"
#include "framework/gui/CBestTextEntity.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "minigames/match3/CCellEntity.h"
#include "minigames/match3/CItemEntity.h"
#include "minigames/match3/CLockItem.h"
#include "minigames/match3/CMatch3Field.h"
#include "minigames/match3/CMatch3Parser.h"
#include "minigames/match3/CMatch3Screen.h"
#include "minigames/match3/CStoneEntity.h"
#include "minigames/match3/Match3LevelReading.h"

namespace kit_test {
namespace {

// Two unit types, a plain stone 's', a chained one 'k' (unit a).
const char* const kTypes =
    "<unit><char>a</char><texture>ua</texture></unit>"
    "<unit><char>b</char><texture>ub</texture><rate>2.5</rate></unit>"
    "<stone><char>s</char><texture>st</texture><content>wood</content></stone>"
    "<stone><char>k</char><texture>st</texture><key>a</key><content>fish</content></stone>";

class LevelFileTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        AddProfiles({"ann"}, "ann");
    }
    // Reads the text as a level file; the screen it built.
    CMatch3Screen* Read(const std::string& text) {
        // The same file is overwritten by each read, so a test can go through many texts.
        folder.Write("level.xml", text);
        CMatch3Parser parser;
        ParseXMLFile(folder.File("level.xml"), parser);
        // The parser ends with this function while the screen lives on, so the caller has to kill
        // it when another level follows in the same test.
        return parser.screen;
    }
    // Null when the screen has no field, since a dynamic_cast of null gives null; callers test for
    // that.
    static CMatch3Field* FieldOf(CMatch3Screen* screen) { return dynamic_cast<CMatch3Field*>(screen->field); }
    // The "active" grid read back: '-' no cell, '0' empty, the stone's character, '*' a piece without stone.
    static std::vector<std::string> Grid(CMatch3Field* field, int columns, int rows) {
        std::vector<std::string> grid;
        for (int y = 0; y < rows; ++y) {
            std::string row;
            for (int x = 0; x < columns; ++x) {
                // The stone is asked for before the piece, so a chained piece shows as its stone's
                // character and '*' is left for pieces lying free.
                if (!field->GetCell(x, y))
                    row += '-';
                else if (CStoneEntity* stone = field->GetStone(x, y))
                    row += static_cast<char>(stone->stoneChar);
                else
                    row += field->GetItem(x, y) ? '*' : '0';
            }
            grid.push_back(row);
        }
        return grid;
    }
    // The text in before stands between the first time and the field, so what it holds is read
    // ahead of the grid. Passing it replaces the default types altogether.
    static std::string Level(const std::string& field, const std::string& before = kTypes) {
        return "<level><gameplay>replace</gameplay><time>100</time>" + before + field + "</level>";
    }
};

// Line breaks are skipped and the remaining characters are cut into rows by the column count. In
// the blank-indented case they are "0s- k00": with 3 columns the second row is " k0", whose blank
// makes a bare cell, and the last 0 falls outside the 3 by 2 grid. With the TAB only "0s-" is
// left, so the second row gets no cells.
TEST_F(LevelFileTest, GridTextBecomesCellsStonesAndChainedPieces) {
    const struct {
        const char* what;
        std::string field;
        std::vector<std::string> grid;
    } cases[] = {
        {"rows on lines of their own join", "<field x='1' y='2' w='3' h='2'><active>\n0s-\nk00\n</active></field>",
         {"0s-", "k00"}},
        // x = 2, y = 3, 2 columns, 1 row.
        {"attributes by position, not by name", "<field h='2' w='3' y='2' x='1'><active>0s-k00</active></field>",
         {"0s"}},
        {"a TAB-indented row is dropped whole", "<field a='0' b='0' c='3' d='2'><active>\n0s-\n\tk00\n</active></field>",
         {"0s-", "---"}},
        {"a blank-indented row shifts the rest", "<field a='0' b='0' c='3' d='2'><active>\n0s-\n k00\n</active></field>",
         {"0s-", "0k0"}},
        {"a short text leaves no cells", "<field a='0' b='0' c='3' d='2'><active>0s</active></field>",
         {"0s-", "---"}},
        {"a character without a stone type is a bare cell", "<field a='0' b='0' c='2' d='1'><active>zs</active></field>",
         {"0s"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CMatch3Screen* screen = Read(Level(c.field));
        CMatch3Field* field = FieldOf(screen);
        ASSERT_NE(nullptr, field);
        // The expected grid also sets how much is read back; cells beyond its size would not be
        // noticed here.
        EXPECT_EQ(c.grid, Grid(field, static_cast<int>(c.grid[0].size()), static_cast<int>(c.grid.size())));
        screen->Kill();
        Frames(2);
    }
}

TEST_F(LevelFileTest, PositionsSizesTimesAndTypes) {
    // The width 3.9 is cut to 3 while the position keeps its fraction. The grid text "k0s000"
    // therefore splits into "k0s" and "000", and the path "-R-UL-" into "-R-" and "UL-", which
    // puts R at (1, 0), U at (0, 1) and L at (1, 1).
    CMatch3Screen* screen = Read(Level(
        "<field x='250.7' y='175' w='3.9' h='2'><active>k0s000</active><path>-R-UL-</path></field>",
        std::string(kTypes) + "<time>90</time><content>coco</content><help a='1'/>"
                              "<unit><char></char><rate>x</rate></unit>"
                              "<stone><char>d</char><dkey>a</dkey><key>b</key></stone>"));
    EXPECT_EQ("Match3Screen", screen->name);
    EXPECT_FLOAT_EQ(15.0f, screen->layer);
    CMatch3Field* field = FieldOf(screen);
    ASSERT_NE(nullptr, field);
    EXPECT_EQ("ReplaceField", field->name);
    EXPECT_FLOAT_EQ(250.7f, field->x);
    EXPECT_FLOAT_EQ(175.0f, field->y);
    EXPECT_EQ((std::vector<std::string>{"k0s", "000"}), Grid(field, 3, 2));
    EXPECT_EQ(nullptr, field->GetCell(3, 0));  // 3.9 columns: 3
    // A second "time" sets the time again and restarts the fill.
    EXPECT_FLOAT_EQ(90.0f, field->levelTime);
    EXPECT_TRUE(field->filling);
    // The bar starts at minus the level time: Level() writes 100 first, the later 90 replaces it,
    // and the bar follows.
    EXPECT_FLOAT_EQ(-90.0f, field->barValue);
    EXPECT_EQ("coco", field->chestContent);
    ASSERT_EQ(3u, field->unitTypes.size());
    EXPECT_EQ('a', field->unitTypes[0]->unitChar);
    // A unit without a rate gets 1, while a rate that is no number, the "x" of the third unit,
    // reads as 0. That unit is still kept in the list.
    EXPECT_FLOAT_EQ(1.0f, field->unitTypes[0]->rate);
    EXPECT_FLOAT_EQ(2.5f, field->unitTypes[1]->rate);
    EXPECT_EQ(0, field->unitTypes[2]->unitChar);  // empty "char"
    EXPECT_FLOAT_EQ(0.0f, field->unitTypes[2]->rate);
    EXPECT_EQ("", field->unitTypes[2]->texture);
    ASSERT_EQ(3u, field->stoneTypes.size());
    EXPECT_EQ('a', field->stoneTypes[1]->key);
    EXPECT_FALSE(field->stoneTypes[1]->doubleKey);
    // "dkey" then "key": two chains kept, the later character.
    EXPECT_EQ('b', field->stoneTypes[2]->key);
    EXPECT_TRUE(field->stoneTypes[2]->doubleKey);
    // The chained piece of the key stone.
    EXPECT_NE(nullptr, dynamic_cast<CLockItem*>(field->GetItem(0, 0)));
    // Path characters on cells only.
    EXPECT_EQ('R', field->GetCell(1, 0)->pathChar);
    EXPECT_EQ('U', field->GetCell(0, 1)->pathChar);
    EXPECT_EQ('L', field->GetCell(1, 1)->pathChar);
}

// The key 'z' names no unit in the file, so there is no piece to chain. The stone is made all the
// same, and its cell holds no piece.
TEST_F(LevelFileTest, KeyWithoutItsUnitGivesABareStone) {
    CMatch3Screen* screen = Read(Level("<field a='0' b='0' c='1' d='1'><active>q</active></field>",
                                       "<unit><char>a</char></unit>"
                                       "<stone><char>q</char><texture>st</texture><key>z</key></stone>"));
    CMatch3Field* field = FieldOf(screen);
    ASSERT_NE(nullptr, field);
    EXPECT_NE(nullptr, field->GetStone(0, 0));
    EXPECT_EQ(nullptr, field->GetItem(0, 0));
}

TEST_F(LevelFileTest, ElementsBeforeGameplayOrWithoutItAreIgnored) {
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"no gameplay", std::string("<level><time>5</time>") + kTypes + "<field/></level>"},
        {"another gameplay", std::string("<level><gameplay>puzzle</gameplay>") + kTypes + "</level>"},
        {"units before gameplay", std::string("<level>") + kTypes + "<gameplay>replace</gameplay></level>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CMatch3Screen* screen = Read(c.text);
        // A screen without a field has nothing to check. Where "replace" does build one, as in the
        // last case, the types written ahead of it must not have reached it.
        if (CMatch3Field* field = FieldOf(screen)) {
            EXPECT_TRUE(field->unitTypes.empty());
            EXPECT_TRUE(field->stoneTypes.empty());
        }
        screen->Kill();
        Frames(2);
    }
}

// A second "gameplay" of "replace" makes no second field: an empty one
// beside the level's would fill at once, count as won and end the level.
TEST_F(LevelFileTest, ASecondGameplayMakesNoSecondField) {
    CMatch3Screen* screen = Read("<level><gameplay>replace</gameplay>" + std::string(kTypes) +
                                 "<gameplay>replace</gameplay>"
                                 "<field a='0' b='0' c='3' d='1'><active>0s0</active></field></level>");
    // Sixty frames give a wrongly made empty field the time to fill and end the level, which would
    // show as a result window.
    Frames(60);
    EXPECT_EQ(1u, Live<CMatch3Field>().size());
    ASSERT_NE(nullptr, FieldOf(screen));
    EXPECT_NE(nullptr, FieldOf(screen)->GetStone(1, 0));
    EXPECT_EQ(nullptr, screen->resultWindow);
    screen->Kill();
    Frames(2);
}

// Each width is unfit for a grid in its own way: negative, too large, far beyond what an int can
// hold, or not a number. Converting the last two to int is undefined in C++, so the check has to
// come before the conversion. Every comparison of order with nan is false, so a plain range test
// would not catch it.
TEST_F(LevelFileTest, AbsurdSizesAreRefusedBeforeAnyGrid) {
    for (const char* size : {"-1", "65", "1e30", "nan"}) {
        SCOPED_TRACE(size);
        // Without this a message logged for an earlier size would satisfy the check for the next
        // one.
        hge_test::ClearLog();
        CMatch3Screen* screen =
            Read(Level(std::string("<field x='0' y='0' w='") + size + "' h='3'><active>000000000</active></field>"));
        CMatch3Field* field = FieldOf(screen);
        ASSERT_NE(nullptr, field);
        EXPECT_EQ(nullptr, field->GetCell(0, 0));
        std::string reason;
        EXPECT_FALSE(field->IsPlayable(reason));
        // For nan only the result counts, no cells and an unplayable field; no log line is
        // demanded.
        if (std::string(size) != "nan") {
            EXPECT_TRUE(Logged("-ERROR: Match-3 field of"));
        }
        screen->Kill();
        Frames(2);
    }
}

// Reads levels by their index in a list, through ReadMatch3Level, instead of handing one file to
// the parser.
class LevelReadingTest : public LevelFileTest {
protected:
    // A file's place in the vector becomes its level index. The map point is the same for every
    // entry, as these tests open no map.
    void UseList(const std::vector<std::string>& files) {
        std::string list = "<levels>";
        for (const std::string& f : files) list += "<level><path>" + folder.File(f) + "</path><x>1</x><y>2</y></level>";
        folder.Write("list.xml", list + "</levels>");
        GetGameData()->LoadLevelList(folder.File("list.xml"), MAGIC_PLACE_REPLACE);
    }
};

// Whatever the cause, the result must be the same: no field, the message window, a log line naming
// the culprit, and a player whose current level has not moved.
TEST_F(LevelReadingTest, UnplayableLevelsShowTheMessageAndNeverPlay) {
    const struct {
        const char* what;
        std::string text;  // empty: no file
        int level;
        const char* logged;
    } cases[] = {
        {"missing file", "", 0, "level.xml"},
        {"not XML before gameplay", "<level><gameplay>repl", 0, "level.xml"},
        {"no unit type", Level("<field a='0' b='0' c='1' d='1'><active>0</active></field>", ""), 0, "level.xml"},
        {"no cell", Level("<field a='0' b='0' c='1' d='1'><active>-</active></field>"), 0, "level.xml"},
        {"no list entry", "", 3, "level list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        hge_test::ClearLog();
        // The file of the previous case has to go, or a case with an empty text would read that
        // one. Removing a file that is not there just fails, and the result is ignored.
        std::remove(folder.File("level.xml").c_str());
        if (!c.text.empty()) folder.Write("level.xml", c.text);
        // The list has a single entry, so index 3 in the last case lies beyond it, while the other
        // cases fail in the file itself.
        UseList({"level.xml"});
        const int before = GetGameData()->GetCurrentPlayer()->GetLevelProgress(MAGIC_PLACE_REPLACE)->level_cur;
        CMatch3Screen* screen = ReadMatch3Level(c.level);
        EXPECT_EQ(nullptr, screen->field);
        CWinMiniGameScreen* window = Find<CWinMiniGameScreen>("WinScreen");
        ASSERT_NE(nullptr, window);
        EXPECT_FLOAT_EQ(42.0f, window->GetAbsoluteLayer());
        EXPECT_TRUE(Logged(c.logged));
        // A field added late, after the message came up, would show within these frames.
        Frames(12);
        EXPECT_TRUE(Live<CMatch3Field>().empty());
        // Enter closes the message and the level screen goes with it; the frames after it leave
        // time for both to disappear.
        Key(HGEK_ENTER);
        Frames(30);
        EXPECT_TRUE(Live<CMatch3Screen>().empty());
        EXPECT_EQ(before, GetGameData()->GetCurrentPlayer()->GetLevelProgress(MAGIC_PLACE_REPLACE)->level_cur);
        // Anything left alive could be found by the next case in place of its own window.
        for (CEntity* e : Live<CEntity>()) e->Kill();
        Frames(2);
    }
}

// The broken tag comes after the closed field element, so the grid is already built when parsing
// fails and the level is kept. The level is second in the list because index 1, unlike 0, cannot
// be mistaken for a value that was never set.
TEST_F(LevelReadingTest, BrokenAfterTheGridStillPlaysAndGetsItsIndex) {
    folder.Write("l0.xml", "<x/>");
    folder.Write("l1.xml", Level("<field a='0' b='0' c='2' d='2'><active>0s00</active></field><oops") );
    UseList({"l0.xml", "l1.xml"});
    CMatch3Screen* screen = ReadMatch3Level(1);
    CMatch3Field* field = FieldOf(screen);
    ASSERT_NE(nullptr, field);
    EXPECT_EQ(1, field->levelIndex);
    EXPECT_NE(nullptr, field->GetStone(1, 0));
    EXPECT_EQ(nullptr, Find<CWinMiniGameScreen>("WinScreen"));
}

TEST_F(LevelReadingTest, EveryShippedLevelReadsIntoAPlayableField) {
    // The tests run in the build folder, beside the data the build made.
    ASSERT_TRUE(GetGameData()->LoadLevelList("data\\Location\\replace.xml", MAGIC_PLACE_REPLACE));
    // The loop below runs to the same number, so adding or removing a shipped level means changing
    // both.
    ASSERT_EQ(11u, GetGameData()->GetLevelCount(MAGIC_PLACE_REPLACE));
    for (int level = 0; level < 11; ++level) {
        SCOPED_TRACE(level + 1);
        CMatch3Screen* screen = ReadMatch3Level(level);
        CMatch3Field* field = FieldOf(screen);
        ASSERT_NE(nullptr, field);
        std::string reason;
        // The reason is filled in by the call and printed on failure, which tells what is wrong
        // with that level.
        EXPECT_TRUE(field->IsPlayable(reason)) << reason;
        EXPECT_GE(field->unitTypes.size(), 4u);
        EXPECT_TRUE(field->HasStones());
        EXPECT_EQ(level, field->levelIndex);
        EXPECT_EQ(nullptr, Find<CWinMiniGameScreen>("WinScreen"));
        screen->Kill();
        Frames(2);
    }
}

}  // namespace
}  // namespace kit_test
