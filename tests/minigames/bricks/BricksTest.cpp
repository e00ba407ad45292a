/*
 * Runs the bricks mini-game on short level texts and checks the reader, the rule for free bricks,
 * the comparison of pairs, winnings, hints, level progress and the level select. A test writes its
 * levels first, opens a game screen or a level select, and then lets game time run, because
 * comparing, vanishing and the change of screens take time. Winnings gather in the field during
 * play and reach the player's stock only when a level is won under a play root. Progress outlasts
 * a screen, so cases that depend on it set it themselves. Looped cases leave their screen and kill
 * the select that follows before the next one starts.
 */
#include "minigames/bricks/BricksTestSupport.h"

#include "framework/gui/CBestTextEntity.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "minigames/bricks/CBonusBrickEntity.h"
#include "minigames/bricks/CBrickMapIcon.h"
#include "minigames/bricks/BricksLauncher.h"
#include "minigames/bricks/SBrickUnit.h"
#include "world/CPlayScreen.h"

namespace bricks_test {
namespace {

// The closing tag is added to a cut body too, so the case that stops at "<posx>5" reads as
// "<posx>5</level>": an unclosed brick met by a foreign end tag, not by the end of the text.
std::string Level(const std::string& body) { return "<level>" + body + "</level>"; }

// The reader works in one pass: a brick needs its unit to have been read already. With the unit
// after the field, that unit is still kept (1 unit) while the brick before it is dropped (0
// bricks) with a warning.
TEST_F(BricksTest, ReaderBuildsUnitsAndBricksAsTheFileStreams) {
    // fx and fy are the expected field position. Attributes count by position and not by name, so
    // y='10' x='20' gives x 10 and y 20, and a lone q='7' gives x 7. A null warning means the log
    // is not checked for that case, not that it must be empty.
    const struct {
        const char* what;
        std::string body;
        float fx, fy;
        size_t units, bricks;
        const char* warning;
    } cases[] = {
        {"field attributes by position", Unit('a', "BrickFace_1") + "<field y='10' x='20'>" + Brick('a', 0, 0, 0) +
                                             "</field>", 10, 20, 1, 1, nullptr},
        {"one attribute moves x only", Unit('a', "BrickFace_1") + "<field q='7'>" + Brick('a', 0, 0, 0) + "</field>", 7,
         0, 1, 1, nullptr},
        {"a unit after the field is too late", "<field>" + Brick('a', 0, 0, 0) + "</field>" + Unit('a', "BrickFace_1"),
         0, 0, 1, 0, "name no earlier unit"},
        {"bricks nested deeper in the field", Unit('a', "BrickFace_1") + "<field><row>" + Brick('a', 0, 0, 0) +
                                                  Brick('a', 60, 0, 0) + "</row></field>", 0, 0, 1, 2, nullptr},
        {"a brick cut off mid-element makes nothing", Unit('a', "BrickFace_1") + "<field>" + Brick('a', 0, 0, 0) +
                                                          "<brick><char>a</char><posx>5", 0, 0, 1, 1, nullptr},
        {"a missing picture is an error, its bricks still made", Unit('a', "NoSuchFace") + "<field>" +
                                                                     Brick('a', 0, 0, 0) + "</field>", 0, 0, 1, 1,
         "picture \"NoSuchFace\" has no sprite"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this a warning logged by an earlier case could satisfy the check of a later one.
        hge_test::ClearLog();
        WriteLevels({Level(c.body)});
        CBricksScreen* screen = Open(0);
        CBricksField* field = FieldOf(screen);
        // A failed ASSERT leaves the whole test, so the remaining cases do not run on a null
        // field.
        ASSERT_NE(field, nullptr);
        EXPECT_FLOAT_EQ(field->x, c.fx);
        EXPECT_FLOAT_EQ(field->y, c.fy);
        EXPECT_EQ(field->units.size(), c.units);
        EXPECT_EQ(field->bricks.size(), c.bricks);
        if (c.warning) {
            EXPECT_TRUE(Logged(c.warning));
        }
        // "Back" makes the remaining bricks vanish before a new select opens, which takes under a
        // second. That select is then killed, and one more frame runs before the next case opens
        // its own screen.
        screen->OnButtonPressed("Back");
        Seconds(1.0f);
        for (auto* s : Live<CStartBrickScreen>()) s->Kill();
        Frame();
    }
}

// One brick read by the key and number rules; the unit its key names.
TEST_F(BricksTest, ReaderTakesTheFirstKeyCharacterTheNumberPrefixAndTheFirstUnitOfAKey) {
    // The first case also leaves out posy and posz and has a space before the number: " 12.5px"
    // must still read as 12.5. An empty content marks an ordinary brick, a filled one such as
    // "fish" a bonus brick.
    const struct {
        const char* what;
        std::string body;
        char key;
        float x;
        const char* content;
        const char* texture;
    } cases[] = {
        {"the first character of char, the number before px",
         Unit('a', "BrickFace_1") + "<field><brick><char>abc</char><posx> 12.5px</posx></brick></field>", 'a', 12.5f,
         "", "BrickFace_1"},
        {"content fish makes a bonus brick",
         Unit('a', "BrickFace_1") + "<field>" + Brick('a', 3, 0, 0, "fish") + "</field>", 'a', 3, "fish",
         "BrickFace_1"},
        {"two units of one key: the first one counts",
         Unit('a', "ItemWood") + Unit('a', "BrickFace_1") + "<field>" + Brick('a', 0, 0, 0) + "</field>", 'a', 0, "",
         "ItemWood"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteLevels({Level(c.body)});
        CBricksScreen* screen = Open(0);
        CBricksField* field = FieldOf(screen);
        ASSERT_NE(field, nullptr);
        // Guards the access to bricks[0] below; a brick the reader refused would otherwise be read
        // out of range.
        ASSERT_EQ(field->bricks.size(), 1u);
        const CBrickEntity* brick = field->bricks[0];
        EXPECT_EQ(brick->key, c.key);
        EXPECT_FLOAT_EQ(brick->x, c.x);
        EXPECT_EQ(brick->content, c.content);
        ASSERT_NE(field->FindUnit(c.key), nullptr);
        // Compares the characters; a plain equality on C strings would compare addresses. With two
        // units of key 'a' the lookup must give "ItemWood", the earlier one.
        EXPECT_STREQ(field->FindUnit(c.key)->texture, c.texture);
        EXPECT_FLOAT_EQ(field->x, 0.0f);  // a field without attributes stays where it was
        screen->OnButtonPressed("Back");
        Seconds(1.0f);
        for (auto* s : Live<CStartBrickScreen>()) s->Kill();
        Frame();
    }
}

// Both limits shorten the level instead of refusing it: a texture name of 200 characters keeps
// 127, and of 300 bricks the first 256 are kept, with a log line for each kind of loss.
TEST_F(BricksTest, ReaderCutsLongTextsAndCapsTheBrickCount) {
    std::string body = Unit('a', std::string(200, 'x')) + "<field>";
    // Lays the bricks out in 20 columns and 15 rows. The steps of 52 and 66 exceed the 50 by 64
    // within which bricks touch, so none overlap; brick 21 stands at x 52, y 66.
    for (int i = 0; i < 300; ++i) body += Brick('a', static_cast<float>(i % 20) * 52, static_cast<float>(i / 20) * 66, 0);
    WriteLevels({Level(body + "</field>")});
    CBricksScreen* screen = Open(0);
    CBricksField* field = FieldOf(screen);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(std::string(field->units[0]->texture).size(), 127u);
    EXPECT_EQ(field->bricks.size(), 256u);
    EXPECT_TRUE(Logged("beyond 256; dropped"));
    EXPECT_TRUE(Logged("longer than 127 characters cut"));
}

// A brick is covered when another one is strictly higher and lies less than 50 away in x and less
// than 64 in y. The cases stand on both sides of each limit: 49 covers and 50 does not, 63 covers
// and 64 does not.
TEST_F(BricksTest, FreeRuleLooksAtHigherOverlappingBricks) {
    const struct {
        const char* what;
        float dx, dy, lowZ, highZ;
        bool lowFree;
    } cases[] = {
        {"50 apart do not touch", 50, 0, 0, 1, true},
        {"49 apart: the higher covers", 49, 0, 0, 1, false},
        {"64 below does not cover", 0, 64, 0, 1, true},
        {"63 below covers", 0, 63, 0, 1, false},
        {"equal heights never cover", 10, 10, 1, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteLevels({Level(Unit('a', "BrickFace_1") + "<field x='300' y='300'>" + Brick('a', 0, 0, c.lowZ) +
                           Brick('a', c.dx, c.dy, c.highZ) + "</field>")});
        CBricksScreen* screen = Open(0);
        CBricksField* field = FieldOf(screen);
        EXPECT_EQ(field->bricks[0]->IsFree(), c.lowFree);
        // The second brick is the higher one or level with the first in all five cases, so nothing
        // can cover it.
        EXPECT_TRUE(field->bricks[1]->IsFree());
        // A vanishing brick still covers.
        field->bricks[1]->Vanish();
        EXPECT_EQ(field->bricks[0]->IsFree(), c.lowFree);
        screen->OnButtonPressed("Back");
        Seconds(1.0f);
        for (auto* s : Live<CStartBrickScreen>()) s->Kill();
        Frame();
    }
}

// Two wood bricks and two picture bricks side by side.
const std::string kPairs = Level(Unit('w', "ItemWood") + Unit('a', "BrickFace_1") + "<field x='200' y='300'>" +
                                 Brick('w', 0, 0, 0) + Brick('a', 60, 0, 0) +
                                 Brick('w', 120, 0, 0) + Brick('a', 180, 0, 0) + "</field>");

// Follows one wrong and one right pair through the field. In kPairs the bricks alternate, so
// indices 0 and 2 are the wood pair, 1 and 3 the picture pair.
TEST_F(BricksTest, PairsAreComparedOneFrameAfterTheLaterTrailEnds) {
    WriteLevels({kPairs});
    CBricksScreen* screen = Open(0);
    CBricksField* field = FieldOf(screen);
    Seconds(1.1f);  // the bricks have popped in
    CBrickEntity* w1 = field->bricks[0];
    CBrickEntity* a1 = field->bricks[1];
    CBrickEntity* w2 = field->bricks[2];
    Click(w1);
    EXPECT_EQ(field->firstPick, w1);
    EXPECT_EQ(Played("BrickSelect"), 1);
    Click(a1);
    EXPECT_EQ(field->secondPick, a1);
    // Two picks are already held and not yet compared, so this press must neither turn the brick
    // nor replace one of them.
    Click(w2);  // a third pick waits
    EXPECT_FALSE(w2->selected);
    // The comparison falls about 0.7 s after the second pick, so 0.8 s is just past it. The wrong
    // pair is then face down and both pick slots are open again, which lets w1 be picked once more
    // below.
    Seconds(0.8f);
    EXPECT_FALSE(w1->selected);
    EXPECT_FALSE(a1->selected);
    EXPECT_EQ(Played("BrickNoCombi"), 1);

    Click(w1);
    Click(w2);
    Seconds(0.8f);
    // A matched pair is counted at the comparison, one wood per brick, while both bricks are still
    // in the field and only start to vanish.
    EXPECT_TRUE(w1->vanishing);
    EXPECT_TRUE(w2->vanishing);
    EXPECT_EQ(field->winnings.Wood, 2);
    EXPECT_EQ(Played("BrickYesCombi"), 1);
    EXPECT_GE(Played("BrickDes"), 1);
    // About 1.5 s after the second pick the pair has left the list. The pick must be cleared by
    // then, or it would point to a brick that is gone.
    Seconds(0.7f);
    EXPECT_EQ(field->bricks.size(), 2u);
    EXPECT_EQ(field->firstPick, nullptr);
}

// The second level is there so that winning the first one does not finish the game: level_cur goes
// from 0 to 1 and complete stays false.
TEST_F(BricksTest, LastPairWinsAndRecordsProgressWithoutPayingOutsideAGame) {
    WriteLevels({Level(Unit('a', "BrickFace_1") + "<field x='200' y='300'>" + Brick('a', 0, 0, 0) +
                       Brick('a', 60, 0, 0) + "</field>"),
                 kPairs});
    CBricksScreen* screen = Open(0);
    CBricksField* field = FieldOf(screen);
    Seconds(1.1f);
    Click(field->bricks[0]);
    Click(field->bricks[1]);
    // The win waits for the field to be empty, not for the last match: at 0.8 s the pair is
    // matched but still present, at 1.5 s it is gone and the level ends.
    Seconds(0.8f);
    EXPECT_TRUE(field->active);  // vanishing, not yet gone
    Seconds(0.7f);
    EXPECT_FALSE(field->active);
    auto* window = Find<CWinMiniGameScreen>("WinScreen");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Progress()->level_cur, 1);
    EXPECT_FALSE(Progress()->complete);
    window->OnButtonPressed("OK");
    Seconds(1.0f);
    // The new select lives on after the game screen is gone.
    auto selects = Live<CStartBrickScreen>();
    ASSERT_EQ(selects.size(), 1u);
    // With no play root the select stands alone in the manager; under a root it would be the
    // root's child, as the last test shows.
    EXPECT_EQ(selects[0]->parent, nullptr);
}

// Once the last of three levels is the current one, winning it or any
// earlier level sets the current level to three and completes the game.
TEST_F(BricksTest, WinningWhileTheLastLevelIsCurrentCompletesTheGame) {
    const std::string pair = Level(Unit('a', "BrickFace_1") + "<field x='200' y='300'>" + Brick('a', 0, 0, 0) +
                                   Brick('a', 60, 0, 0) + "</field>");
    WriteLevels({pair, pair, pair});
    const struct {
        const char* what;
        int level;
    } cases[] = {
        {"the last level won", 2},
        {"the first level won again", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set anew for each case, because the win before it left level_cur at 3 and complete at
        // true.
        Progress()->level_cur = 2;
        Progress()->complete = false;
        CBricksScreen* screen = Open(c.level);
        CBricksField* field = FieldOf(screen);
        Seconds(1.1f);
        Click(field->bricks[0]);
        Click(field->bricks[1]);
        Seconds(1.5f);
        ASSERT_NE(Find<CWinMiniGameScreen>("WinScreen"), nullptr);
        // The result depends on the current level, not on the one played: winning level 0 while
        // level_cur is 2 gives 3, not 1.
        EXPECT_EQ(Progress()->level_cur, 3);
        EXPECT_TRUE(Progress()->complete);
        Find<CWinMiniGameScreen>("WinScreen")->OnButtonPressed("OK");
        Seconds(1.0f);
        for (auto* s : Live<CStartBrickScreen>()) s->Kill();
        Frame();
    }
}

// From the mini-game menu a wood pair still floats its two "+1" texts (the
// field shows what the pair is worth), but the won level pays nothing.
TEST_F(BricksTest, AWoodPairFloatsItsTextsButOnlyAGameInProgressIsPaid) {
    WriteLevels({kPairs});
    CBricksScreen* screen = Open(0);
    CBricksField* field = FieldOf(screen);
    Seconds(1.1f);
    // A copy, because the field's own list shrinks when the wood pair leaves: its index 1 would
    // then be the second picture brick and index 3 would not exist. The copied pointers to the
    // picture bricks stay valid, as those bricks are still in the field.
    std::vector<CBrickEntity*> bricks = field->bricks;
    Click(bricks[0]);
    Click(bricks[2]);
    Seconds(0.8f);
    int texts = 0;
    // The texts are counted soon after the comparison, while they still float. Dead ones are
    // skipped, and only an exact "+1 wood" adds one.
    for (CEntity* e : Manager()->entities)
        if (auto* bonus = dynamic_cast<CBonusBrickEntity*>(e); bonus && !bonus->dead) texts += bonus->text == "+1 wood";
    EXPECT_EQ(texts, 2);
    EXPECT_EQ(field->winnings.Wood, 2);
    Click(bricks[1]);
    Click(bricks[3]);
    Seconds(1.6f);
    ASSERT_NE(Find<CWinMiniGameScreen>("WinScreen"), nullptr);
    // The field's winnings held 2 wood, yet the stock stays at 0: what a pair is worth and what is
    // paid are kept apart.
    EXPECT_EQ(GetGameData()->GetCurrentPlayer()->Cargo.Wood, 0);
    Find<CWinMiniGameScreen>("WinScreen")->OnButtonPressed("OK");
    Seconds(1.0f);
    for (auto* s : Live<CStartBrickScreen>()) s->Kill();
    Frame();
}

TEST_F(BricksTest, TheTopmostOfTwoOverlappingBricksTakesThePress) {
    // The upper brick is 20 and 10 away from the lower one and higher, so it covers it. The two
    // bricks at 200 and 260 supply free partners; without them the upper brick would be the only
    // free one and the level would be lost before the click.
    WriteLevels({Level(Unit('a', "BrickFace_1") + "<field x='200' y='300'>" + Brick('a', 0, 0, 0) +
                       Brick('a', 20, 10, 1) + Brick('a', 200, 0, 0) + Brick('a', 260, 0, 0) + "</field>")});
    CBricksField* field = FieldOf(Open(0));
    Seconds(1.1f);
    CBrickEntity* lower = field->bricks[0];
    CBrickEntity* upper = field->bricks[1];
    ASSERT_FALSE(lower->IsFree());
    // The point is 15 left of and 10 above the upper brick's position, so both bricks lie under
    // the mouse and only their height decides.
    ClickAt(lower->GetAbsoluteX() + 5, lower->GetAbsoluteY());  // over both
    EXPECT_TRUE(upper->selected);
    EXPECT_FALSE(lower->selected);
    EXPECT_EQ(field->firstPick, upper);
}

TEST_F(BricksTest, BackMidLevelClearsTheHeapAndRecordsNothing) {
    WriteLevels({kPairs});
    CBricksScreen* screen = Open(0);
    CBricksField* field = FieldOf(screen);
    Seconds(1.1f);
    Click(field->bricks[0]);
    ASSERT_NE(field->firstPick, nullptr);
    screen->OnButtonPressed("Back");
    // Checked before any frame runs: the picks are dropped inside the "Back" call itself, while
    // the bricks go on vanishing.
    EXPECT_EQ(field->firstPick, nullptr) << "no pick outlives the clearing";
    Seconds(0.5f);
    EXPECT_TRUE(Live<CStartBrickScreen>().empty()) << "the bricks still vanish";
    // The select opens between 0.5 and 0.8 s after "Back", once the bricks are gone.
    Seconds(0.3f);
    EXPECT_EQ(Live<CStartBrickScreen>().size(), 1u);
    // A field emptied by "Back" looks like a cleared one, but it must not count as a win: no
    // window, no progress, no wood.
    EXPECT_EQ(Find<CWinMiniGameScreen>("WinScreen"), nullptr);
    EXPECT_EQ(Progress()->level_cur, 0);
    EXPECT_EQ(GetGameData()->GetCurrentPlayer()->Cargo.Wood, 0);
    for (auto* s : Live<CStartBrickScreen>()) s->Kill();
    Frame();
}

// A level goes on while there is a move, and a move is either two free bricks of one key or a
// single free bonus brick. The first level has neither and is lost within one frame; the second
// ends with only its bonus brick left.
TEST_F(BricksTest, NoFreePairLosesAtOnceButALoneBonusBrickKeepsTheLevelAlive) {
    WriteLevels({Level(Unit('a', "BrickFace_1") + Unit('b', "BrickFace_2") + "<field x='200' y='300'>" +
                       Brick('a', 0, 0, 0) + Brick('b', 60, 0, 0) + "</field>"),
                 Level(Unit('a', "BrickFace_1") + Unit('!', "BrickFace_2") + "<field x='200' y='300'>" +
                       Brick('a', 0, 0, 0) + Brick('a', 60, 0, 0) + Brick('!', 120, 0, 0, "banana") + "</field>")});
    CBricksScreen* lost = Open(0);
    Frame();
    EXPECT_FALSE(FieldOf(lost)->active);
    EXPECT_EQ(Played("GameOver"), 1);
    lost->OnButtonPressed("Back");
    Seconds(1.0f);
    for (auto* s : Live<CStartBrickScreen>()) s->Kill();
    Frame();

    CBricksScreen* screen = Open(1);
    CBricksField* field = FieldOf(screen);
    Seconds(1.1f);
    Click(field->bricks[0]);
    Click(field->bricks[1]);
    Seconds(1.6f);
    ASSERT_EQ(field->bricks.size(), 1u);
    EXPECT_TRUE(field->active);  // the bonus brick is a move
    // A bonus brick needs no partner. It pays about 0.7 s after its pick, so nothing is won at 0.6
    // s and one banana at 0.8 s; by 1.5 s the brick is gone and the empty field wins the level.
    Click(field->bricks[0]);
    Seconds(0.6f);
    EXPECT_EQ(field->winnings.Banans, 0.0f);
    Seconds(0.2f);
    EXPECT_EQ(field->winnings.Banans, 1.0f);
    Seconds(0.7f);
    EXPECT_FALSE(field->active);
    EXPECT_NE(Find<CWinMiniGameScreen>("WinScreen"), nullptr);
}

// Runs without a single click. At 16.1 s exactly two bricks shake although both pairs are free,
// and at 20.1 s they are calm again.
TEST_F(BricksTest, HintShakesAFreePairAtSixteenSecondsAndCalmsAtTwenty) {
    WriteLevels({kPairs});
    CBricksScreen* screen = Open(0);
    CBricksField* field = FieldOf(screen);
    auto shaking = [&] {
        int n = 0;
        for (CBrickEntity* b : field->bricks) n += b->shaking;
        return n;
    };
    Seconds(15.9f);
    EXPECT_EQ(shaking(), 0);
    Seconds(0.2f);
    EXPECT_EQ(shaking(), 2);
    Seconds(4.0f);
    EXPECT_EQ(shaking(), 0);
}

// The wait for a hint is 16 s and the shaking lasts 4 s, so an untouched level shakes from 16 to
// 20 s and again from 36 s. A first pick alone leaves that clock running.
TEST_F(BricksTest, TheHintRepeatsAndOnlyASecondPickOrAComparisonStartsItOver) {
    struct Case {
        const char* what;
        std::vector<int> picksAtTen;  // brick indices picked 10 s in
        std::vector<std::pair<float, bool>> shakingAt;
    };
    // Picks 0 and 1 are a wood and a picture brick: compared 0.7 s later,
    // they turn back and the level goes on.
    const Case cases[] = {
        {"untouched", {}, {{15.9f, false}, {16.1f, true}, {20.1f, false}, {35.9f, false}, {36.1f, true}}},
        {"a first pick", {0}, {{15.9f, false}, {16.1f, true}}},
        {"a second pick and its comparison", {0, 1}, {{16.1f, false}, {26.5f, false}, {26.9f, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteLevels({kPairs});
        CBricksScreen* screen = Open(0);
        CBricksField* field = FieldOf(screen);
        // t counts only the time handed to Seconds, so the times in the table are absolute and
        // must rise within a case; runTo runs just the difference.
        float t = 0.0f;
        auto runTo = [&](float until) {
            Seconds(until - t);
            t = until;
        };
        runTo(10.0f);
        for (int i : c.picksAtTen) Click(field->bricks[i]);
        for (const auto& [at, shaking] : c.shakingAt) {
            runTo(at);
            int n = 0;
            for (CBrickEntity* b : field->bricks) n += b->shaking;
            EXPECT_EQ(n > 0, shaking) << "at " << at << " s";
        }
        screen->OnButtonPressed("Back");
        Seconds(1.0f);
        for (auto* s : Live<CStartBrickScreen>()) s->Kill();
        Frame();
    }
}

// Three ways to get no bricks: level 0 has a unit but no field, level 1 is cut inside a unit, and
// index 5 lies beyond the two levels written. All end in the same window, and a press on "OK"
// leads back to the select.
TEST_F(BricksTest, EmptyOrMissingLevelShowsTheNotReadWindowAndRecordsNothing) {
    WriteLevels({Level(Unit('a', "BrickFace_1")), "<level><unit>"});
    for (int level : {0, 1, 5}) {
        SCOPED_TRACE(level);
        hge_test::ClearLog();
        CBricksScreen* screen = Open(level);
        EXPECT_TRUE(Logged("-ERROR: Bricks level"));
        auto* window = Find<CWinMiniGameScreen>("WinScreen");
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->text->text, "unread");
        Seconds(0.5f);
        // An empty field must not be taken for a cleared or a stuck one later: the same window
        // object is still there after half a second of play.
        EXPECT_EQ(Find<CWinMiniGameScreen>("WinScreen"), window);  // neither won nor closed
        window->OnButtonPressed("OK");
        Seconds(1.0f);
        EXPECT_EQ(Live<CStartBrickScreen>().size(), 1u);
        EXPECT_EQ(Progress()->level_cur, 0);
        (void)screen;
        for (auto* s : Live<CStartBrickScreen>()) s->Kill();
        Frame();
    }
}

TEST_F(BricksTest, LevelSelectMarksTheNextLevelAndShowsWonPictures) {
    WriteLevels({kPairs, kPairs, kPairs, kPairs, kPairs});
    // Levels below the current one show their picture and the current one is marked. Past the end
    // the mark stays on the last icon, which then has both and is written as B. The value 9 with
    // complete unset gives the same result as a completed game, so the mark depends on the number
    // alone.
    const struct {
        const char* what;
        int current;
        bool complete;
        std::string states;  // M marked, p picture, - neither
    } cases[] = {
        {"new profile", 0, false, "M----"},
        {"two won", 2, false, "ppM--"},
        {"complete", 5, true, "ppppB"},
        {"beyond the list", 9, false, "ppppB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Progress()->level_cur = c.current;
        Progress()->complete = c.complete;
        auto* select = new CStartBrickScreen;
        select->SetLayer(47.0f);
        Manager()->Add(select);
        Frame();
        std::string states;
        // The test for both comes first; otherwise a marked icon with a picture would be written
        // as M.
        for (CBrickMapIcon* icon : select->icons)
            states += icon->marked && icon->picture ? 'B' : icon->marked ? 'M' : icon->picture ? 'p' : '-';
        EXPECT_EQ(states, c.states);
        select->OnButtonPressed("Back");
        Seconds(1.0f);
        // Once the select has closed, its hold on this resource group must be given back, in each
        // of the four cases.
        EXPECT_FALSE(GetResourceGroupCounter()->IsInUse(345));
    }
}

// The controls of the level select and of the game screen, without a play
// root: place, hit size, order, tint and caption, and no hot key; the icons
// stand where the level list puts them, in level order.
TEST_F(BricksTest, ControlsOfTheSelectAndTheGameScreen) {
    WriteLevels({kPairs, kPairs, kPairs});
    auto* select = new CStartBrickScreen;
    select->SetLayer(47.0f);
    Manager()->Add(select);
    Frame();
    // The select made by hand stays open beside the game screen, so the buttons of both can be
    // checked in one table.
    CBricksScreen* screen = Open(0);
    const struct {
        const char* what;
        CMyButtonEntity* button;
        float x, y, order;
        DWORD tint;
        const char* caption;
    } buttons[] = {
        {"PLAY", select->playButton, 70, 45, 100, 0xFFB0DE18, "PLAY"},
        {"EXIT", select->backButton, 270, 45, 100, 0xFFFF7200, "EXIT"},
        {"BACK", screen->backButton, 70, 45, 1, 0xFFB0DE18, "BACK"},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.what);
        EXPECT_EQ(b.button->GetAbsoluteX(), b.x);
        EXPECT_EQ(b.button->GetAbsoluteY(), b.y);
        EXPECT_EQ(b.button->hitRect.x2 - b.button->hitRect.x1, 130.0f);
        EXPECT_EQ(b.button->hitRect.y2 - b.button->hitRect.y1, 60.0f);
        EXPECT_EQ(b.button->order, b.order);
        EXPECT_EQ(b.button->colour, b.tint);
        EXPECT_EQ(b.button->captionKey, b.caption);
        EXPECT_TRUE(b.button->hotKeys.empty());
    }
    // One icon for each level written. Names and orders count from 1 while the index counts from
    // 0: the third icon is "3", with order 3 and x 120 + 120 * 2 = 360.
    ASSERT_EQ(select->icons.size(), 3u);
    for (size_t i = 0; i < select->icons.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(select->icons[i]->name, std::to_string(i + 1));
        EXPECT_EQ(select->icons[i]->GetAbsoluteX(), 120.0f + 120.0f * static_cast<float>(i));
        EXPECT_EQ(select->icons[i]->GetAbsoluteY(), 300.0f);
        EXPECT_EQ(select->icons[i]->order, static_cast<float>(i + 1));
    }
    // Only the icons, the crayon and the buttons on the select: no title,
    // number or plate.
    for (CEntity* child : select->children)
        EXPECT_TRUE(dynamic_cast<CBrickMapIcon*>(child) || dynamic_cast<CMyButtonEntity*>(child)) << child->name;
    EXPECT_EQ(screen->GetAbsoluteLayer(), 12.0f);
    EXPECT_EQ(screen->field->GetAbsoluteLayer(), 30.0f);
    screen->OnButtonPressed("Back");
    Seconds(1.0f);
    // Kills the select made at the start as well as the one "Back" has opened.
    for (auto* s : Live<CStartBrickScreen>()) s->Kill();
    Frame();
}

// With no levels there is nothing to start, so "Play" must leave the select open; closeWhenFaded
// is the flag a successful start sets on it.
TEST_F(BricksTest, EmptyListPlayDoesNothing) {
    WriteLevels({});
    auto* select = new CStartBrickScreen;
    Manager()->Add(select);
    Frame();
    select->OnButtonPressed("Play");
    Frame();
    EXPECT_FALSE(select->closeWhenFaded);
}

}  // namespace
}  // namespace bricks_test

namespace bricks_test {
namespace {

// The same wood pair as in free play, but under a play root, where the win pays its 2 wood into
// the stock. The launcher is registered before StartMiniGame, which is then expected to put the
// select under the root.
TEST_F(BricksTest, PlayRootOpensTheSelectAndAWonLevelPaysIntoTheStock) {
    WriteLevels({kPairs, kPairs});
    RegisterBricksLauncher();
    auto* root = new CPlayScreen;
    Manager()->Add(root);
    root->StartMiniGame(MAGIC_PLACE_BRICK);
    Frame();
    auto selects = Live<CStartBrickScreen>();
    ASSERT_EQ(selects.size(), 1u);
    EXPECT_EQ(selects[0]->parent, root);
    EXPECT_EQ(selects[0]->layer, 47.0f);
    selects[0]->OnButtonPressed("Play");
    Frame();
    // The root remembers the place while the level is played, although it does not report a
    // running mini-game for bricks.
    EXPECT_EQ(root->placeId, MAGIC_PLACE_BRICK);
    EXPECT_FALSE(root->IsMiniGameRunning());
    auto screens = Live<CBricksScreen>();
    ASSERT_EQ(screens.size(), 1u);
    CBricksField* field = FieldOf(screens[0]);
    Seconds(1.1f);
    // Copied before the first pair leaves, so that indices 1 and 3 still name the picture bricks.
    std::vector<CBrickEntity*> bricks = field->bricks;
    Click(bricks[0]);
    Click(bricks[2]);
    Seconds(0.8f);
    Click(bricks[1]);
    Click(bricks[3]);
    Seconds(1.6f);
    ASSERT_FALSE(field->active);
    EXPECT_EQ(GetGameData()->GetCurrentPlayer()->Cargo.Wood, 2);
    EXPECT_EQ(Progress()->level_cur, 1);
    Find<CWinMiniGameScreen>("WinScreen")->OnButtonPressed("OK");
    Seconds(1.5f);
    selects = Live<CStartBrickScreen>();
    ASSERT_EQ(selects.size(), 1u);
    // After the win the new select hangs under the root again, so killing the root is the only
    // clean-up this test does.
    EXPECT_EQ(selects[0]->parent, root);
    root->Kill();
    Frame();
}

}  // namespace
}  // namespace bricks_test
