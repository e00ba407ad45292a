/*
 * Checks the sprout game piece by piece without a window: the level reader, the turning and
 * growing of pieces, the run of a whole level, the level select and its butterfly. Most tests
 * write small level files, open a screen, step game time with Seconds or Frame and then look at
 * the screen's fields or search the live entities. The progress record, the log and the entity
 * manager are shared by the cases of a loop, so such loops reset what they use and kill leftover
 * screens before the next case. Expected times rest on one rule: at speed 10 a piece takes 3 s to
 * grow through, and the seed starts half grown.
 */
#include "minigames/sprout/SproutTestSupport.h"

#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CTimer.h"
#include "framework/entity/STimerEvent.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "framework/gui/CBestTextEntity.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/hge/MathConstants.h"
#include "minigames/kit/CStartHintMiniGameScreen.h"
#include "minigames/kit/CFieldScreen.h"
#include "minigames/sprout/CButterfly.h"
#include "minigames/sprout/CFlowerIcon.h"
#include "minigames/sprout/CMiniGame_1_Parser.h"
#include "minigames/sprout/FlowerSprite.h"
#include "minigames/sprout/SproutLauncher.h"
#include "world/CPlayScreen.h"

#include <cmath>

namespace sprout_test {
namespace {

std::string Level(const std::string& body) { return "<level>" + body + "</level>"; }

// The grid as rows of role/kind letters: S seed, E end, digits the kind.
std::string Grid(const CMiniGame_1_Screen& screen) {
    // The grid is stored column first, grid[x][y], while the text is built row by row, hence the
    // swapped loops. A seed or end prints its role letter and hides its kind; '.' is a cell
    // without a piece.
    std::string out;
    // A screen whose size was missing or refused has no columns; checking that first avoids
    // reading grid[0] and gives an empty string.
    const size_t rows = screen.grid.empty() ? 0 : screen.grid[0].size();
    for (size_t y = 0; y < rows; ++y) {
        if (y) out += '/';
        for (size_t x = 0; x < screen.grid.size(); ++x) {
            const CPieceEntity* p = screen.grid[x][y];
            out += !p ? '.' : p->role == CPieceEntity::ROLE_SEED ? 'S'
                            : p->role == CPieceEntity::ROLE_END  ? 'E'
                                                                   : static_cast<char>('0' + p->kind);
        }
    }
    return out;
}

// Runs one small file per case through the reader and compares the printed grid. In the first case
// '-' is bound to EAST_WEST, kind 1, and '#' to STONE, kind 7, so the rows "S-E" and "-#-" come
// out as "S1E/171". In the short-text case no unit is bound to '-', so that cell stays empty.
TEST_F(SproutTest, ReaderPlacesPiecesByPositionAndSkipsWhatItCannotUse) {
    const struct {
        const char* what;
        std::string file;
        std::string grid;
        bool warned;
    } cases[] = {
        {"three by two, rows on their own lines",
         Level("<size w='3' h='2'/><unit k='-' n='EAST_WEST'/><unit k='#' n='STONE'/><field>\nS-E\n-#-\n</field>"),
         "S1E/171", false},
        {"attribute names are not read",
         Level("<size a='3' b='1'/><unit q='|' z='NORTH_SOUTH'/><field>S|E</field>"), "S0E", false},
        {"a unit keyed E shadows the end cell",
         Level("<size w='3' h='1'/><unit k='E' n='SOUTH_WEST'/><field>SEE</field>"), "S55", false},
        {"an unknown name is shapeless", Level("<size w='2' h='1'/><unit k='x' n='north_south'/><field>Sx</field>"),
         "S6", false},
        {"a short text leaves the rest empty", Level("<size w='3' h='2'/><field>S-E</field>"), "S.E/...", false},
        {"a blank counts as a cell", Level("<size w='3' h='1'/><field> SE</field>"), ".SE", false},
        {"a TAB-led row is dropped", Level("<size w='2' h='2'/><field>\n\tEE\nSE\n</field>"), "SE/..", false},
        {"no size places nothing", Level("<field>SE</field>"), "", false},
        {"size outside 1..32 is refused", Level("<size w='33' h='2'/><field>SE</field>"), "", true},
        {"a size without its height is refused", Level("<size w='3'/><field>SE</field>"), "", true},
        {"a second size is ignored", Level("<size w='2' h='1'/><size w='3' h='3'/><field>SE</field>"), "SE", true},
        {"a unit with an empty key is skipped", Level("<size w='2' h='1'/><unit k='' n='STONE'/><field>SE</field>"),
         "SE", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The log is emptied for each case, since the warning check below also has to prove that
        // no warning was written.
        hge_test::ClearLog();
        auto* screen = new CMiniGame_1_Screen("sprout");
        Manager()->Add(screen);
        folder.Write("case.xml", c.file);
        CMiniGame_1_Parser reader(screen, "case.xml");
        ParseXMLFile(folder.File("case.xml"), reader);
        EXPECT_EQ(Grid(*screen), c.grid);
        // The message carries the name given to the reader, not the path of the file, and it is
        // compared both ways: expected when warned is true, absent otherwise.
        EXPECT_EQ(Logged("-WARNING: Sprout level case.xml"), c.warned);
        // The screen is killed and a frame is run so that the next case starts without it.
        screen->Kill();
        Frame();
    }
}

// Values the reader cannot use leave the screen's defaults standing: centre 400, 300 and speed 10.
// In the last case "abc" counts as a speed of 0 and is refused, so the speed stays 10. These files
// have no size and no field, which does not stop the other elements from being read.
TEST_F(SproutTest, ReaderKeepsDefaultsForMissingOrAbsurdNumbers) {
    const struct {
        const char* what;
        std::string extra;
        float cx, cy, speed;
    } cases[] = {
        {"nothing given", "", 400, 300, 10},
        {"given", "<coord x='490' y='330'/><speed v='12.5'/>", 490, 330, 12.5f},
        {"off the screen and too fast", "<coord x='5000' y='-3'/><speed v='1000'/>", 400, 300, 10},
        {"a speed of 0", "<speed v='abc'/>", 400, 300, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* screen = new CMiniGame_1_Screen("sprout");
        Manager()->Add(screen);
        folder.Write("case.xml", Level(c.extra));
        CMiniGame_1_Parser reader(screen, "case.xml");
        ParseXMLFile(folder.File("case.xml"), reader);
        EXPECT_FLOAT_EQ(screen->centreX, c.cx);
        EXPECT_FLOAT_EQ(screen->centreY, c.cy);
        EXPECT_FLOAT_EQ(screen->speed, c.speed);
        screen->Kill();
        Frame();
    }
}

// Turn(true) is an animated turn with a sound. Turn(false) puts the piece in its new position at
// once and silently, which is why other tests use it to set up a level.
TEST_F(SproutTest, PiecesTurnByTheTableAndRefuseOnceGrown) {
    auto* piece = new CPieceEntity(CPieceEntity::ROLE_PATH, 3);
    Manager()->Add(piece);
    const float start = piece->angle;
    // A bend runs through four kinds and comes back to its first: 3, 2, 4, 5, 3.
    const int kinds[] = {2, 4, 5, 3};
    int turns = 0;
    for (int kind : kinds) {
        piece->Turn(true);
        piece->Turn(true);  // refused while the first runs
        // The kind changes as soon as the turn begins, before the angle gets there. Had the second
        // call been accepted, the kind would already be one step further.
        EXPECT_EQ(piece->kind, kind);
        // Played counts the sounds since it was last asked, so the four rounds add up to 4 and not
        // to 1 + 2 + 3 + 4.
        turns += Played("Turn");
        // Long enough for the turn to finish; otherwise the next round's first call would be
        // refused as well.
        Seconds(0.4f);
    }
    // Four quarter turns add up to a full circle on top of the start angle; the angle is not
    // wrapped back.
    EXPECT_NEAR(piece->angle, start + 2 * kPi, 1e-4);
    EXPECT_EQ(turns, 4);

    auto* straight = new CPieceEntity(CPieceEntity::ROLE_PATH, 0);
    Manager()->Add(straight);
    straight->Turn(false);
    EXPECT_EQ(straight->kind, 1);
    // No frame has run since the call, so this shows that Turn(false) does not wait for an
    // animation.
    EXPECT_NEAR(straight->angle, 0.0f, 1e-5);

    const struct {
        const char* what;
        int role, kind;
        float growth;
    } refused[] = {
        {"a stone", CPieceEntity::ROLE_PATH, CPieceEntity::KIND_STONE, 0},
        {"the end cell", CPieceEntity::ROLE_END, 0, 0},
        {"a grown piece", CPieceEntity::ROLE_PATH, 1, 0.1f},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        auto* p = new CPieceEntity(c.role, c.kind);
        Manager()->Add(p);
        // Any growth above zero fixes a piece in place: 0.1 is enough, it need not be fully grown.
        p->growth = c.growth;
        const float angle = p->angle;
        p->Turn(true);
        EXPECT_EQ(p->turnEffector, nullptr);
        EXPECT_FLOAT_EQ(p->angle, angle);
    }
    // A shapeless piece is not refused: it takes the turn and makes the sound, but its kind has no
    // successor and stays the same. The single sound counted here is its own, as the silent turn
    // and the refused ones add nothing.
    auto* shapeless = new CPieceEntity(CPieceEntity::ROLE_PATH, CPieceEntity::KIND_SHAPELESS);
    Manager()->Add(shapeless);
    shapeless->Turn(true);
    EXPECT_EQ(shapeless->kind, CPieceEntity::KIND_SHAPELESS);
    EXPECT_EQ(Played("Turn"), 1);
}

TEST_F(SproutTest, GrowthStopsAtOneAndWaitsForATurn) {
    auto* piece = new CPieceEntity(CPieceEntity::ROLE_PATH, 0);
    Manager()->Add(piece);
    piece->growth = 0.8f;
    // Grow returns the part it could not use, for the next piece to go on with: 0.8 + 0.3 is 1.1,
    // so growth stops at 1 and 0.1 is handed back.
    EXPECT_NEAR(piece->Grow(0.3f), 0.1f, 1e-5);
    EXPECT_EQ(piece->growth, 1.0f);

    auto* turning = new CPieceEntity(CPieceEntity::ROLE_PATH, 0);
    Manager()->Add(turning);
    turning->Turn(true);
    // A turning piece takes no growth and hands nothing back either, so the 0.5 is not carried
    // into a neighbour.
    EXPECT_EQ(turning->Grow(0.5f), 0.0f);
    EXPECT_EQ(turning->growth, 0.0f);
}

// Seed at the bottom, four straights, the end on top; the centre keeps the
// grid on screen.
const char* const kColumn =
    "<level><size w='1' h='6'/><unit k='|' n='NORTH_SOUTH'/><coord x='400' y='300'/><field>E||||S</field></level>";

// The time adds up as 1.5 s for the second half of the seed, 4 x 3 s for the straights and 3 s for
// the end cell, 16.5 s in all. The two checks sit on either side of it, at 16.4 s and 16.6 s.
TEST_F(SproutTest, FourStraightsAtSpeedTenAreWonSixteenAndAHalfSecondsAfterTheClick) {
    WriteLevels({kColumn});
    CMiniGame_1_Screen* screen = OpenLevel(0);
    ASSERT_NE(screen, nullptr);
    // The scramble left them any way round: stand them up.
    for (auto* piece : screen->grid[0])
        if (piece && piece->role == CPieceEntity::ROLE_PATH && piece->kind == 1) piece->Turn(false);
    Seconds(2.0f);
    // Two seconds passed without a click and the seed is still at its opening half: time alone
    // does not start the growth.
    EXPECT_EQ(screen->current->growth, 0.5f);
    ClickAt(5, 590);  // empty space starts it
    EXPECT_TRUE(screen->started);
    EXPECT_EQ(screen->startText, nullptr);
    Seconds(16.4f);
    EXPECT_FALSE(screen->won);
    Seconds(0.2f);
    EXPECT_TRUE(screen->won);
    EXPECT_EQ(Progress()->level_cur, 0);  // one level: the last, kept
    EXPECT_TRUE(Progress()->complete);
    EXPECT_NE(Find<CWinMiniGameScreen>("WinScreen"), nullptr);
    // Outside a game: no score.
    EXPECT_EQ(screen->score, 0.0f);
    // The button fades out and is forgotten; under the window it is paused
    // with the screen, so it neither fades nor takes a press until OK.
    EXPECT_EQ(screen->backButton, nullptr);
    // The screen has dropped its pointer, but the button itself is still alive, so it has to be
    // looked up by name.
    auto* back = Find<CMyButtonEntity>("Menu");
    ASSERT_NE(back, nullptr);
    EXPECT_NE(back->fadeEffector, nullptr);
    EXPECT_TRUE(back->IsPaused());
}

// The same key press is made with the setting off and on; just the second run may win and bring up
// the result window.
TEST_F(SproutTest, F1WinsTheLevelOnlyWithTheDebugSetting) {
    for (int debug : {0, 1}) {
        SCOPED_TRACE(debug);
        engine->hge->Ini_SetInt("DEBUG", "DebugInfo", debug);
        WriteLevels({kColumn});
        CMiniGame_1_Screen* screen = OpenLevel(0);
        ASSERT_NE(screen, nullptr);
        Seconds(1.0f);
        // The cursor is kept off the screen so that the key is the only input. The press and the
        // release get a frame each.
        Frame(-100, -100, {{HGEK_F1, true}}, 0, 0.05f);
        Frame(-100, -100, {{HGEK_F1, false}}, 0, 0.05f);
        EXPECT_EQ(screen->won, debug == 1);
        EXPECT_EQ(Find<CWinMiniGameScreen>("WinScreen") != nullptr, debug == 1);
        screen->Kill();
        // The window exists only in the run that won, hence the check before it is killed.
        if (auto* window = Find<CWinMiniGameScreen>("WinScreen")) window->Kill();
        Seconds(0.2f);
    }
}

// The fields are one column wide and read from top to bottom, so the sprout climbs towards the
// start of the string. It passes the straight above the seed and meets the bad cell next; in "|SE"
// the straight is the top row and the next step leaves the grid.
TEST_F(SproutTest, SproutDiesAtTheFirstCellThatDoesNotTakeIt) {
    const struct {
        const char* what;
        std::string field;
        int size;
    } cases[] = {
        {"off the grid", "|SE", 3},
        {"an empty cell", "E-|S", 4},
        {"a stone", "E#|S", 4},
        {"sides not facing", "E=|S", 4},
        {"a second seed", "ES|S", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteLevels({"<level><size w='1' h='" + std::to_string(c.size) +
                     "'/><unit k='|' n='NORTH_SOUTH'/><unit k='=' n='EAST_WEST'/><unit k='#' n='STONE'/><field>" +
                     c.field + "</field></level>"});
        // A fixed seed makes the scramble the same on every run; the pieces that matter are still
        // set by hand below.
        StdSrand(3);
        CMiniGame_1_Screen* screen = OpenLevel(0);
        ASSERT_NE(screen, nullptr);
        // Searched from the end because "ES|S" has two seeds and the sprout starts from the lower
        // one. Index 3 is found there, the straight is at 2 and the second seed at 1.
        const size_t seed = c.field.rfind('S');
        CPieceEntity* above = screen->grid[0][seed - 1];
        if (above->kind == 1) above->Turn(false);
        // In "|SE" the seed is at index 1 and nothing lies two cells up; the check keeps the index
        // from going below zero.
        CPieceEntity* next = seed >= 2 ? screen->grid[0][seed - 2] : nullptr;
        // Keep the east-west piece lying across the sprout's way.
        if (next && next->role == CPieceEntity::ROLE_PATH && c.field[seed - 2] == '=' && next->kind == 0)
            next->Turn(false);
        ClickAt(5, 590);
        // The loss is due 4.5 s after the click: 1.5 s for the rest of the seed and 3 s for the
        // straight.
        Seconds(5.0f);
        EXPECT_TRUE(screen->over);
        EXPECT_FALSE(screen->won);
        EXPECT_EQ(Played("GameOver"), 1);
        // Answers the result window directly, without a click on its OK. The select that opens in
        // return is killed below so that it does not stay for the next case.
        screen->OnAnswer("WinScreen", true);
        Seconds(1.0f);
        for (auto* s : Live<CStartSproutScreen>()) s->Kill();
        Frame();
    }
}

// Turned towards the sprout, but still turning when the seed is grown
// through (1.5 s after the start click): the level is lost.
TEST_F(SproutTest, APieceStillTurningWhenTheSproutComesLoses) {
    WriteLevels({"<level><size w='1' h='3'/><unit k='|' n='NORTH_SOUTH'/><field>E|S</field></level>"});
    CMiniGame_1_Screen* screen = OpenLevel(0);
    ASSERT_NE(screen, nullptr);
    CPieceEntity* above = screen->grid[0][1];
    // Laid across first, so that the one turn made later stands it up.
    if (above->kind == 0) above->Turn(false);
    ClickAt(5, 590);
    // Leaves 0.1 s before the sprout arrives, less than the turn needs.
    Seconds(1.4f);
    above->Turn(true);
    // The piece already has the right kind, so the loss that follows comes from the running turn
    // and not from its shape.
    EXPECT_EQ(above->kind, 0);
    Seconds(0.15f);
    EXPECT_TRUE(screen->over);
    EXPECT_FALSE(screen->won);
    EXPECT_EQ(Played("GameOver"), 1);
}

// Up out of the seed, over the top and down into the flower: the end cell
// takes the sprout from above with its sides swapped, and the level is won.
TEST_F(SproutTest, TheEndCellTakesTheSproutFromAbove) {
    // Two columns by three rows: "cd", "|E", "S-". The '-' has no unit and stays empty. The way
    // goes up the left column, across the top and down into the end cell at column 1, row 1.
    WriteLevels({"<level><size w='2' h='3'/><unit k='|' n='NORTH_SOUTH'/><unit k='c' n='SOUTH_EAST'/>"
                 "<unit k='d' n='SOUTH_WEST'/><field>cd|ES-</field></level>"});
    CMiniGame_1_Screen* screen = OpenLevel(0);
    ASSERT_NE(screen, nullptr);
    // Cells of the way in order with the kind each must show: 0 joins north and south, 4 south and
    // east, 5 south and west.
    const struct {
        int x, y, kind;
    } path[] = {{0, 1, 0}, {0, 0, 4}, {1, 0, 5}};
    for (const auto& p : path)
        for (int k = 0; k < 4 && screen->grid[p.x][p.y]->kind != p.kind; ++k) screen->grid[p.x][p.y]->Turn(false);
    CPieceEntity* end = screen->grid[1][1];
    ClickAt(5, 590);
    // The rest of the seed and three pieces take 10.5 s, so at 11 s the sprout is half a second
    // into the end cell.
    Seconds(1.5f + 3 * 3.0f + 0.5f);
    EXPECT_EQ(screen->current, end);
    EXPECT_EQ(end->entry, CPieceEntity::SIDE_NORTH);
    EXPECT_FALSE(screen->over);
    // The end cell has to be grown through as well, which is due at 13.5 s; reaching it is not yet
    // a win.
    Seconds(3.0f);
    EXPECT_TRUE(screen->won);
}

// A level that cannot be played is logged; the screen keeps what was read,
// nothing grows, and BACK leaves to the select.
TEST_F(SproutTest, LevelThatCannotBePlayedIsLoggedAndLeftByBack) {
    const struct {
        const char* what;
        std::string level;
    } cases[] = {
        {"no seed", "<level><size w='1' h='2'/><field>E-</field></level>"},
        {"no end cell", "<level><size w='1' h='2'/><field>-S</field></level>"},
        {"no grid", "<level/>"},
        {"not XML", "<level><size"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the error of the previous case would satisfy the check for the next one.
        hge_test::ClearLog();
        WriteLevels({c.level});
        CMiniGame_1_Screen* screen = OpenLevel(0);
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(Logged("-ERROR: Sprout level"));
        // Would start the growth in a playable level; here the following second must bring neither
        // a win nor a result window.
        ClickAt(5, 590);
        Seconds(1.0f);
        EXPECT_FALSE(screen->won);
        EXPECT_EQ(Find<CWinMiniGameScreen>("WinScreen"), nullptr);
        // The back button is the way out of a level that cannot be played, so it must have been
        // made even when nothing was read. Escape is its hot key.
        ASSERT_NE(screen->backButton, nullptr);
        Key(HGEK_ESCAPE);
        Seconds(1.0f);
        EXPECT_NE(Find<CStartSproutScreen>("terrain"), nullptr);
        EXPECT_EQ(Progress()->level_cur, 0);
        for (auto* s : Live<CStartSproutScreen>()) s->Kill();
        Frame();
    }
}

// The left column holds the end, a bend and the seed; the right one is stone. Whatever the seed of
// the random numbers, the bend above the sprout's seed must open to the south, which two of its
// four positions do, kinds 4 and 5.
TEST_F(SproutTest, ScrambleNeverTurnsTheEndAndOpensTheWayOutOfTheSeed) {
    WriteLevels({"<level><size w='2' h='3'/><unit k='c' n='SOUTH_WEST'/><unit k='#' n='STONE'/>"
                 "<field>E#c#S#</field></level>"});
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        StdSrand(seed);
        CMiniGame_1_Screen* screen = OpenLevel(0);
        ASSERT_NE(screen, nullptr);
        CPieceEntity* above = screen->grid[0][1];
        // A piece can be entered from either of its sides, so south may be the entry or the exit.
        EXPECT_TRUE(above->entry == CPieceEntity::SIDE_SOUTH || above->exit == CPieceEntity::SIDE_SOUTH);
        // The end cell keeps its upright angle because the scramble leaves it alone.
        EXPECT_FLOAT_EQ(screen->grid[0][0]->angle, kPi / 2);
        EXPECT_EQ(screen->grid[1][0]->kind, CPieceEntity::KIND_STONE);
        screen->Kill();
        Frame();
    }
}

// One click on a piece does two things before the start: it turns the piece and sets the sprout
// growing.
TEST_F(SproutTest, ClicksTurnThePieceUnderTheCursorAndTheGrownSeedRefuses) {
    WriteLevels({kColumn});
    CMiniGame_1_Screen* screen = OpenLevel(0);
    ASSERT_NE(screen, nullptr);
    // Row 3 is the second straight above the seed, so the sprout is not there yet and the piece
    // can still turn.
    CPieceEntity* piece = screen->grid[0][3];
    const int kind = piece->kind;
    ClickAt(piece->GetAbsoluteX(), piece->GetAbsoluteY());
    EXPECT_NE(piece->kind, kind);
    EXPECT_TRUE(screen->started);
    // The seed has grown: a click on it does nothing.
    CPieceEntity* seed = screen->current;
    // The seed needs 1.5 s to finish, so after 0.3 s it is still the current piece and partly
    // grown.
    Seconds(0.3f);
    ClickAt(seed->GetAbsoluteX(), seed->GetAbsoluteY());
    EXPECT_EQ(seed->turnEffector, nullptr);
}

// The flower at level_cur is selected and the earlier ones are enabled. The butterfly flies in
// only when there is an earlier flower and the game is not complete. With level_cur 7 and three
// levels, the flowers are all enabled and none is selected.
TEST_F(SproutTest, LevelSelectFollowsTheProgressRecord) {
    WriteLevels({kColumn, kColumn, kColumn});
    const struct {
        const char* what;
        int current;
        bool complete;
        std::string states;  // e enabled, S selected, - disabled
        bool flyIn;
    } cases[] = {
        {"new profile", 0, false, "S--", false},
        {"second level, the butterfly flies in", 1, false, "eS-", true},
        {"complete", 2, true, "eeS", false},
        {"beyond the list of an older build", 7, false, "eee", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The record is written before the select is made, since the select takes its state from
        // it.
        Progress()->level_cur = c.current;
        Progress()->complete = c.complete;
        auto* select = new CStartSproutScreen("terrain");
        select->SetLayer(47.0f);
        Manager()->Add(select);
        Frame();
        std::string states;
        bool flying = false;
        for (auto* flower : select->flowers) {
            states += flower->selected ? 'S' : flower->enabled ? 'e' : '-';
            flying = flying || flower->butterflyFlight;
        }
        EXPECT_EQ(states, c.states);
        EXPECT_EQ(flying, c.flyIn);
        select->OnButtonPressed("Back");
        // Time for the fade-out: the select gives up its use of resource group 113 when it leaves
        // by Back. Leaving by Play keeps that use, as another test checks.
        Seconds(1.0f);
        EXPECT_FALSE(GetResourceGroupCounter()->IsInUse(113));
    }
}

TEST_F(SproutTest, PlayWithNothingChosenKeepsTheSelect) {
    // With no levels there are no flowers and so no choice; Play must then neither close the
    // select nor open a game.
    WriteLevels({});
    auto* select = new CStartSproutScreen("terrain");
    Manager()->Add(select);
    Frame();
    select->OnButtonPressed("Play");
    Frame();
    EXPECT_FALSE(select->closeWhenFaded);
    EXPECT_EQ(Find<CMiniGame_1_Screen>("sprout"), nullptr);
}

TEST_F(SproutTest, SecondClickOnTheSelectedFlowerStartsItsLevel) {
    WriteLevels({kColumn, kColumn});
    Progress()->level_cur = 1;
    auto* select = new CStartSproutScreen("terrain");
    Manager()->Add(select);
    Seconds(1.2f);  // faded in, the butterfly arrived
    // A flower's button name is its index in the list, so "0" is a press on the first flower. The
    // first press only chooses it, and the same press again starts its level.
    select->OnButtonPressed("0");
    EXPECT_TRUE(select->flowers[0]->selected);
    EXPECT_FALSE(select->flowers[1]->selected);
    EXPECT_FALSE(select->closeWhenFaded);
    select->OnButtonPressed("0");
    Frame();
    EXPECT_TRUE(select->closeWhenFaded);
    CMiniGame_1_Screen* screen = Find<CMiniGame_1_Screen>("sprout");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->seedField->levelIndex, 0);
    // The select went through Play: its use of the art stays.
    EXPECT_TRUE(GetResourceGroupCounter()->IsInUse(113));
}

// Clicks on the flowers (at x 100, 200, 300, y 300) of a profile on level 2.
TEST_F(SproutTest, FlowerClicksMoveTheButterflyAndTheSecondStartsTheLevel) {
    WriteLevels({kColumn, kColumn, kColumn});
    Progress()->level_cur = 1;
    auto* select = new CStartSproutScreen("terrain");
    Manager()->Add(select);
    // One frame only, so the butterfly is still on its way to the second flower when the clicks
    // begin.
    Frame();
    ASSERT_EQ(select->flowers.size(), 3u);
    CFlowerIcon* first = select->flowers[0];
    CFlowerIcon* second = select->flowers[1];
    ASSERT_NE(second->butterflyFlight, nullptr);

    ClickAt(200, 300);  // still flying in: selected again, no flight
    EXPECT_TRUE(second->selected);
    EXPECT_NE(second->butterfly, nullptr);
    EXPECT_EQ(second->butterflyFlight, nullptr);
    // A click on the selected flower normally starts its level, but during the flight it just ends
    // the flight and leaves the select open.
    EXPECT_FALSE(select->closeWhenFaded);

    ClickAt(300, 300);  // not reached: nothing
    EXPECT_FALSE(select->flowers[2]->selected);
    EXPECT_TRUE(second->selected);

    ClickAt(100, 300);  // the butterfly moves to the first flower
    EXPECT_TRUE(first->selected);
    // There is one butterfly and it changes hands: the first flower now holds it and the second
    // must have let go.
    EXPECT_NE(first->butterfly, nullptr);
    EXPECT_FALSE(second->selected);
    EXPECT_EQ(second->butterfly, nullptr);
    EXPECT_FALSE(select->closeWhenFaded);

    ClickAt(100, 300);
    Frame();
    EXPECT_TRUE(select->closeWhenFaded);
    CMiniGame_1_Screen* screen = Find<CMiniGame_1_Screen>("sprout");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->seedField->levelIndex, 0);
}

TEST_F(SproutTest, IntroShowsOnceWhenFadedIn) {
    WriteLevels({kColumn});
    Progress()->hint = true;
    auto* select = new CStartSproutScreen("terrain");
    Manager()->Add(select);
    Frame();
    // The hint flag outlives the first frame because the intro waits for the fade-in. It is
    // cleared once the intro is up, so a later select does not show it again.
    EXPECT_TRUE(Progress()->hint);
    Seconds(0.5f);
    EXPECT_FALSE(Progress()->hint);
    EXPECT_EQ(Live<CStartHintMiniGameScreen>().size(), 1u);
}

}  // namespace
}  // namespace sprout_test

namespace sprout_test {
namespace {

TEST_F(SproutTest, PlayRootOpensTheSelectAndStartsLevelsThroughItsTable) {
    WriteLevels({kColumn});
    // The play root reaches the sprout game through the registered launcher, so this has to come
    // before StartMiniGame.
    RegisterSproutLauncher();
    auto* root = new CPlayScreen;
    Manager()->Add(root);
    root->StartMiniGame(MAGIC_PLACE_SPROUT);
    Frame();
    auto* select = Find<CStartSproutScreen>("terrain");
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->parent, root);
    EXPECT_EQ(select->layer, 47.0f);

    select->OnButtonPressed("Play");
    Frame();
    EXPECT_EQ(root->placeId, MAGIC_PLACE_SPROUT);
    EXPECT_FALSE(root->IsMiniGameRunning());
    CMiniGame_1_Screen* screen = Find<CMiniGame_1_Screen>("sprout");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->layer, 40.0f);

    // In a game the growing time is scored and paid as experience.
    for (auto* piece : screen->grid[0])
        if (piece && piece->role == CPieceEntity::ROLE_PATH && piece->kind == 1) piece->Turn(false);
    // Taken before the growth starts, because the win adds the score to it at once.
    const int experience = GetGameData()->GetCurrentPlayer()->experience;
    ClickAt(5, 590);
    Seconds(16.6f);
    ASSERT_TRUE(screen->won);
    // Two points for each second of growth: 16.5 s give 33. The tolerance covers the length of a
    // frame.
    EXPECT_NEAR(screen->score, 33.0f, 0.2f);
    // Only whole points are paid. The same cut is applied here, so a score just under 33 still
    // matches.
    EXPECT_EQ(GetGameData()->GetCurrentPlayer()->experience, experience + static_cast<int>(screen->score));
    // Its OK goes back through the root: a new select under it.
    Find<CWinMiniGameScreen>("WinScreen")->OnButtonPressed("OK");
    Seconds(1.0f);
    auto selects = Live<CStartSproutScreen>();
    // The old select must be gone and the new one must hang under the root, or the next level
    // would not start through it.
    ASSERT_EQ(selects.size(), 1u);
    EXPECT_EQ(selects[0]->parent, root);
    root->Kill();
    Frame();
}

}  // namespace
}  // namespace sprout_test

namespace sprout_test {
namespace {

// The tier is the level index divided by 7: 0 to 6 give the first flower, 7 to 13 the second and
// 48 the seventh. Level 49 would be an eighth tier and wraps round to the first. Sprite and ground
// height change together.
TEST(SproutFlowers, SevenLevelsShareAFlowerAndATier) {
    const struct {
        int level;
        const char* sprite;
        float ground;
    } cases[] = {{0, "StartFlower_1", 500}, {6, "StartFlower_1", 500},  {7, "StartFlower_2", 490},
                 {13, "StartFlower_2", 490}, {48, "StartFlower_7", 137}, {49, "StartFlower_1", 500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        const SFlowerSprite f = GetFlowerSprite(c.level);
        EXPECT_EQ(f.sprite, c.sprite);
        EXPECT_EQ(f.ground, c.ground);
    }
}

TEST_F(SproutTest, AButterflyHeadsForItsTargetFliesAtItsSpeedAndRestsTenToTwentySeconds) {
    struct Case {
        const char* what;
        float tx, ty;
        float heading;
    };
    // From (400, 100); a heading of 0 is up the screen, as the art faces.
    const Case cases[] = {
        {"up", 400, 50, 0.0f},
        {"down", 400, 150, 0.0f},
        {"right", 500, 100, kPi / 2},
        {"left", 300, 100, -kPi / 2},
        {"up and right", 500, 0, 3 * kPi / 4},
        {"down and right", 500, 200, kPi / 4},
        {"up and left", 300, 0, -3 * kPi / 4},
        {"down and left", 300, 200, -kPi / 4},
        {"on the spot keeps the last heading", 400, 100, 0.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* butterfly = new CButterfly(0);
        Manager()->Add(butterfly);
        butterfly->SetPosition(400, 100);
        // A known angle before the flight. A flight to the spot where the butterfly already is has
        // no direction, so 0.7 has to come back unchanged.
        butterfly->SetAngle(0.7f);
        butterfly->FlyTo(c.tx, c.ty);
        EXPECT_NEAR(butterfly->angle, c.heading, 1e-5f);
        // Time = distance / a speed of 60 to 90 px a second.
        const float distance = std::hypot(c.tx - 400, c.ty - 100);
        ASSERT_NE(butterfly->flight, nullptr);
        // The time of the last key on the x track is the length of the flight. For 100 px it must
        // lie between 100 / 90 = 1.11 s and 100 / 60 = 1.67 s; for no distance both limits are
        // zero and the small margin decides.
        const float t = butterfly->flight->tracks[CAnimationEffector::TRACK_X].back()->time;
        EXPECT_GE(t, distance / 90 - 1e-3f);
        EXPECT_LE(t, distance / 60 + 1e-3f);
        // Skips the flight; the short wait after it lets the butterfly notice the end and begin
        // its rest.
        butterfly->flight->GoToEnd();
        Seconds(0.1f);
        ASSERT_NE(butterfly->rest, nullptr) << "resting after the flight";
        const float rest = butterfly->rest->events.front()->time;
        EXPECT_GE(rest, 10.0f);
        EXPECT_LE(rest, 20.0f);
        butterfly->Kill();
        Seconds(0.1f);
    }
}

// Escape is the hot key of the game's back button, which is paused under the result window. The
// key must therefore not close the screen or open a select behind the window.
TEST_F(SproutTest, EscapeUnderTheResultWindowLeavesNothing) {
    WriteLevels({kColumn});
    CMiniGame_1_Screen* screen = OpenLevel(0);
    ASSERT_NE(screen, nullptr);
    for (auto* piece : screen->grid[0])
        if (piece && piece->role == CPieceEntity::ROLE_PATH && piece->kind == 1) piece->Turn(false);
    ClickAt(5, 590);
    // Half a second past the win at 16.5 s, so the result window is up.
    Seconds(17.0f);
    auto* window = Find<CWinMiniGameScreen>("WinScreen");
    ASSERT_NE(window, nullptr);
    Key(HGEK_ESCAPE);
    Seconds(1.0f);
    EXPECT_FALSE(screen->closeWhenFaded);
    EXPECT_EQ(Find<CStartSproutScreen>("terrain"), nullptr);
    // The window's own OK leaves.
    window->OnButtonPressed("OK");
    Seconds(1.0f);
    EXPECT_NE(Find<CStartSproutScreen>("terrain"), nullptr);
    for (auto* s : Live<CStartSproutScreen>()) s->Kill();
    Frame();
}

}  // namespace
}  // namespace sprout_test

namespace sprout_test {
namespace {

// The controls of the level select and of the game screen: place, hit size,
// order, tint, caption and hot keys.
TEST_F(SproutTest, TheScreensControlsStandWhereTheyShould) {
    // The select and a game are open side by side, so the buttons of both can be checked in one
    // table.
    WriteLevels({kColumn, kColumn});
    Progress()->level_cur = 1;
    auto* select = new CStartSproutScreen("terrain");
    select->SetLayer(47.0f);
    Manager()->Add(select);
    CMiniGame_1_Screen* game = OpenLevel(0);
    ASSERT_NE(game, nullptr);
    const struct {
        const char* what;
        const CMyButtonEntity* button;
        float x, y, w, h, order;
        DWORD tint;
        const char* caption;
        std::vector<int> hotKeys;
    } cases[] = {
        {"select: Play", select->playButton, 70, 45, 130, 60, 1, 0xFFB0DE18, "PLAY", {}},
        {"select: Back", select->backButton, 270, 45, 130, 60, 1, 0xFFFF7200, "EXIT", {}},
        {"game: Menu", game->backButton, 70, 45, 130, 60, 1, 0xFFB0DE18, "BACK", {HGEK_ESCAPE}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.button, nullptr);
        EXPECT_FLOAT_EQ(c.button->GetAbsoluteX(), c.x);
        EXPECT_FLOAT_EQ(c.button->GetAbsoluteY(), c.y);
        EXPECT_FLOAT_EQ(c.button->hitRect.x2 - c.button->hitRect.x1, c.w);
        EXPECT_FLOAT_EQ(c.button->hitRect.y2 - c.button->hitRect.y1, c.h);
        // The hit area must be centred on the button's position: Play at 70, 45 with 130 by 60
        // reaches from 5 to 135 across and from 15 to 75 down.
        EXPECT_FLOAT_EQ((c.button->hitRect.x1 + c.button->hitRect.x2) / 2, c.x);
        EXPECT_FLOAT_EQ((c.button->hitRect.y1 + c.button->hitRect.y2) / 2, c.y);
        EXPECT_FLOAT_EQ(c.button->order, c.order);
        EXPECT_EQ(c.button->colour, c.tint);
        EXPECT_EQ(c.button->captionKey, c.caption);
        // The game's button answers to Escape; the two on the select must have no keys.
        EXPECT_EQ(c.button->hotKeys, c.hotKeys);
    }
    // Flower i: at its list place, order 100 + i, hit as large as its picture.
    ASSERT_EQ(select->flowers.size(), 2u);
    for (size_t i = 0; i < select->flowers.size(); ++i) {
        SCOPED_TRACE("flower " + std::to_string(i));
        const CFlowerIcon* flower = select->flowers[i];
        // The name is what the select gets back when the flower is pressed, so it must stay equal
        // to the index.
        EXPECT_EQ(flower->name, std::to_string(i));
        EXPECT_FLOAT_EQ(flower->GetAbsoluteX(), 100.0f + 100.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(flower->GetAbsoluteY(), 300.0f);
        EXPECT_FLOAT_EQ(flower->order, 100.0f + static_cast<float>(i));
        EXPECT_FLOAT_EQ(flower->hitRect.x2 - flower->hitRect.x1, 60.0f);
        EXPECT_FLOAT_EQ(flower->hitRect.y2 - flower->hitRect.y1, 60.0f);
    }
    EXPECT_FLOAT_EQ(game->startText->GetAbsoluteX(), 400.0f);
    EXPECT_FLOAT_EQ(game->startText->GetAbsoluteY(), 300.0f);
    EXPECT_FLOAT_EQ(game->startText->layer, 41.5f);
}

// The select has no hot key: Escape leaves it standing.
TEST_F(SproutTest, EscapeDoesNothingOnTheSelect) {
    WriteLevels({kColumn});
    auto* select = new CStartSproutScreen("terrain");
    select->SetLayer(47.0f);
    Manager()->Add(select);
    // Waits until the select has faded in, so that Escape meets a window that is ready for input.
    Seconds(1.0f);
    Key(HGEK_ESCAPE);
    Seconds(1.0f);
    EXPECT_FALSE(select->closeWhenFaded);
    EXPECT_EQ(Find<CMiniGame_1_Screen>("sprout"), nullptr);
}

// Played with the mouse: a click on another flower chooses it, and the
// first click on PLAY then starts that level.
TEST_F(SproutTest, TheFirstClickOnPlayAfterChoosingAFlowerStartsItsLevel) {
    WriteLevels({kColumn, kColumn, kColumn});
    // The third flower is the one chosen on opening, so starting level 0 proves that the click on
    // the first flower counted.
    Progress()->level_cur = 2;
    auto* select = new CStartSproutScreen("terrain");
    select->SetLayer(47.0f);
    Manager()->Add(select);
    Seconds(1.2f);  // faded in, the butterfly arrived
    Click(select->flowers[0]);
    EXPECT_TRUE(select->flowers[0]->selected);
    EXPECT_FALSE(select->flowers[2]->selected);
    // The cursor goes to PLAY over a few frames, then one click.
    for (int i = 1; i <= 4; ++i) Frame(100.0f - 7.5f * static_cast<float>(i), 300.0f - 64.0f * static_cast<float>(i));
    // The cursor has ended its move at x 70, y 44, inside the button's hit area, so this click
    // needs no jump from the flower.
    Click(select->playButton);
    Frame();
    EXPECT_TRUE(select->closeWhenFaded);
    CMiniGame_1_Screen* game = Find<CMiniGame_1_Screen>("sprout");
    ASSERT_NE(game, nullptr);
    // The new game must not take the press that opened it as a press on its own back button, which
    // stands in the same place as PLAY.
    EXPECT_FALSE(game->closeWhenFaded);
    EXPECT_EQ(game->seedField->levelIndex, 0);
    EXPECT_FALSE(game->started) << "the click on PLAY does not start the sprout";
}

}  // namespace
}  // namespace sprout_test
