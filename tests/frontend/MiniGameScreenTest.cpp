/*
 * Drives the mini-game menu with simulated frames, clicks and keys, and checks its layout, its
 * locks, its reminder window and the games its buttons start. The fixture prepares a profile whose
 * records decide which games are open, then puts the menu on screen and keeps it in a pointer the
 * tests share. The profile has to be ready first, because the menu takes its locks at
 * construction. Several table-driven tests tear the fixture down and set it up again for a row, so
 * that profile, launchers and screens do not carry over. Frame counts stand for time, at 0.05 s a
 * frame.
 */
#include "FrontendTestSupport.h"

#include "app/ObjectType.h"
#include "app/SLevelInfo.h"
#include "app/SLevelProgress.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/gui/CButtonMiniGameEntity.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "framework/gui/CWindowEntity.h"
#include "frontend/CMiniGameScreen.h"
#include "minigames/animals/AnimalsPlaces.h"
#include "minigames/animals/CAnimalsScreen.h"
#include "minigames/animals/CBttnFoot.h"
#include "minigames/bricks/CStartBrickScreen.h"
#include "minigames/compare/CCompareScreen.h"
#include "minigames/gomoku/CGomokuScreen.h"
#include "minigames/kit/COneLevelScreen.h"
#include "minigames/kit/CSkipButtonEntity.h"
#include "minigames/match3/CStartMiniGameScreen.h"
#include "minigames/sprout/CStartSproutScreen.h"
#include "minigames/tails/CBttnTail.h"
#include "minigames/tails/CTailsScreen.h"
#include "minigames/tails/TailsCells.h"
#include "world/MiniGameLaunchers.h"

#include <algorithm>
#include <functional>
#include <map>

namespace frontend_test {
namespace {

// Player() resets and closes these ids before it opens the chosen ones. A game added to the menu
// belongs here, in OpenAll() and in Buttons() alike, or its lock goes unchecked.
const int kGames[] = {MAGIC_PLACE_REPLACE, MAGIC_PLACE_PUZZLE,  MAGIC_PLACE_GOMOKU, MAGIC_PLACE_SPROUT,
                      MAGIC_PLACE_ANIMALS, MAGIC_PLACE_TAILS, MAGIC_PLACE_COMPARE, MAGIC_PLACE_BRICK};

class MiniGameScreenTest : public FrontendTest {
public:
    void SetUp() override {
        FrontendTest::SetUp();
        // Launchers are kept outside the fixture, so one registered by an earlier test could reach
        // this one. Clearing them here lets a test that registers none rely on there being none.
        ClearMiniGameLaunchers();
    }
    void TearDown() override {
        // Cleared before the base fixture goes down, the reverse of the order in SetUp().
        ClearMiniGameLaunchers();
        FrontendTest::TearDown();
    }

    // A current profile with these games open (the others closed).
    SPlayerProfile* Player(std::initializer_list<int> open) {
        // Rewrites the records in three passes: a fresh record, the intro off, then the chosen
        // games open. The fresh record has to come first, since it overwrites both flags. The
        // records are dereferenced unchecked, so the new profile must hold one for every id in
        // kGames.
        AddProfiles({"ANA"}, "ANA");
        SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
        // Intros off: they would cover the games started here.
        for (int id : kGames) *player->GetLevelProgress(id) = SLevelProgress();
        for (int id : kGames) player->GetLevelProgress(id)->hint = false;
        for (int id : open) player->GetLevelProgress(id)->open = true;
        // Handed back so that a test can change the profile further before it builds the menu, as
        // the win flag row does.
        return player;
    }
    void OpenAll() { Player({MAGIC_PLACE_REPLACE, MAGIC_PLACE_PUZZLE, MAGIC_PLACE_GOMOKU, MAGIC_PLACE_SPROUT,
                             MAGIC_PLACE_ANIMALS, MAGIC_PLACE_TAILS, MAGIC_PLACE_COMPARE, MAGIC_PLACE_BRICK}); }

    // Runs one frame after adding the menu, so the caller starts 0.05 s into the fade. Prepare the
    // profile before calling this.
    CMiniGameScreen* Open() {
        menu = Add(new CMiniGameScreen("PlayersScreen"), 10.0f);
        Frame();
        return menu;
    }
    // The menu fades in from 0.2 at 2 per second: 0.4 s.
    // The menu faded in (its reminder comes then) and the reminder past its
    // first half second.
    void FadeIn() { Frames(21); }

    // Pairs ids with buttons so that loops can compare locks by id. The map is built from the
    // current menu at each call; do not keep it across a rebuild of the fixture.
    std::map<int, CButtonMiniGameEntity*> Buttons() const {
        return {{MAGIC_PLACE_REPLACE, menu->match3Button}, {MAGIC_PLACE_PUZZLE, menu->puzzleButton},
                {MAGIC_PLACE_GOMOKU, menu->gomokuButton},  {MAGIC_PLACE_SPROUT, menu->sproutButton},
                {MAGIC_PLACE_ANIMALS, menu->animalsButton}, {MAGIC_PLACE_TAILS, menu->tailsButton},
                {MAGIC_PLACE_COMPARE, menu->compareButton}, {MAGIC_PLACE_BRICK, menu->bricksButton}};
    }
    // The window shown after a won game has the same class but the name "WinScreen", so the empty
    // name is what tells a reminder apart.
    std::vector<CWinMiniGameScreen*> Reminders() const {
        std::vector<CWinMiniGameScreen*> found;
        for (CWinMiniGameScreen* w : Live<CWinMiniGameScreen>())
            if (w->name.empty()) found.push_back(w);
        return found;
    }

    // Neither SetUp() nor TearDown() resets this, so use it only after a menu has been added in
    // the current round.
    CMiniGameScreen* menu = nullptr;
};

TEST_F(MiniGameScreenTest, ControlsStandAsLaidOut) {
    // With every game open no reminder is due, so the menu itself stays on top.
    OpenAll();
    Open();
    EXPECT_EQ(Top(), menu);
    EXPECT_FLOAT_EQ(menu->window->GetAbsoluteX(), 510.0f);
    EXPECT_FLOAT_EQ(menu->window->GetAbsoluteY(), 320.0f);
    EXPECT_FLOAT_EQ(menu->background->hscale, 0.65f);
    EXPECT_FLOAT_EQ(menu->background->vscale, 0.87f);
    EXPECT_FLOAT_EQ(menu->okButton->order, 1.0f);
    EXPECT_FLOAT_EQ(menu->okButton->hitRect.x2 - menu->okButton->hitRect.x1, 130.0f);
    EXPECT_FLOAT_EQ(menu->okButton->hitRect.y2 - menu->okButton->hitRect.y1, 50.0f);
    EXPECT_FLOAT_EQ(menu->okButton->captionScale, 0.9f);
    EXPECT_EQ(menu->okButton->hotKeys, std::vector<int>{HGEK_ENTER});
    const struct {
        CButtonMiniGameEntity* button;
        const char* name;
        float x, y, w, h;
    } cases[] = {
        {menu->match3Button, "ButtonMiniGameMatch3", 0, -100, 100, 100},
        {menu->tailsButton, "ButtonMiniGameTails", 0, 20, 100, 100},
        {menu->puzzleButton, "ButtonMiniGamePuzzle", -120, -120, 110, 100},
        {menu->sproutButton, "ButtonMiniGameSprout", -120, -24, 120, 80},
        {menu->compareButton, "ButtonMiniGameCompare", -120, 64, 90, 80},
        {menu->gomokuButton, "ButtonMiniGameGomoku", 120, -115, 100, 100},
        {menu->animalsButton, "ButtonMiniGameAnimals", 120, -20, 100, 90},
        {menu->bricksButton, "ButtonMiniGameBrick", 120, 70, 100, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // ASSERT and not EXPECT, because the checks below dereference the pointer.
        ASSERT_NE(c.button, nullptr);
        EXPECT_EQ(c.button->name, c.name);
        EXPECT_EQ(c.button->parent, menu->window);
        // The table holds offsets from the window at (510, 320): match3 at (0, -100) must stand at
        // (510, 220).
        EXPECT_FLOAT_EQ(c.button->GetAbsoluteX(), 510.0f + c.x);
        EXPECT_FLOAT_EQ(c.button->GetAbsoluteY(), 320.0f + c.y);
        EXPECT_FLOAT_EQ(c.button->order, 1.0f);
        EXPECT_FLOAT_EQ(c.button->hitRect.x2 - c.button->hitRect.x1, c.w);
        EXPECT_FLOAT_EQ(c.button->hitRect.y2 - c.button->hitRect.y1, c.h);
    }
}

TEST_F(MiniGameScreenTest, LocksFollowTheProfileOnceAtConstruction) {
    // prepare runs before the menu is built, and locked lists the ids whose buttons must then be
    // locked. An empty list means that all eight can be used.
    const struct {
        const char* what;
        std::function<void(MiniGameScreenTest&)> prepare;
        std::vector<int> locked;
    } cases[] = {
        {"none open", [](MiniGameScreenTest& t) { t.Player({}); },
         {MAGIC_PLACE_REPLACE, MAGIC_PLACE_PUZZLE, MAGIC_PLACE_GOMOKU, MAGIC_PLACE_SPROUT, MAGIC_PLACE_ANIMALS,
          MAGIC_PLACE_TAILS, MAGIC_PLACE_COMPARE, MAGIC_PLACE_BRICK}},
        {"all open", [](MiniGameScreenTest& t) { t.OpenAll(); }, {}},
        {"one closed",
         [](MiniGameScreenTest& t) {
             t.OpenAll();
             GetGameData()->GetCurrentPlayer()->GetLevelProgress(MAGIC_PLACE_TAILS)->open = false;
         },
         {MAGIC_PLACE_TAILS}},
        {"the win flag opens every game", [](MiniGameScreenTest& t) { t.Player({})->win = true; }, {}},
        {"a missing record counts as closed",
         [](MiniGameScreenTest& t) {
             t.OpenAll();
             GetGameData()->GetCurrentPlayer()->Magic.erase(MAGIC_PLACE_COMPARE);
         },
         {MAGIC_PLACE_COMPARE}},
        {"no profile",
         [](MiniGameScreenTest&) {},
         {MAGIC_PLACE_REPLACE, MAGIC_PLACE_PUZZLE, MAGIC_PLACE_GOMOKU, MAGIC_PLACE_SPROUT, MAGIC_PLACE_ANIMALS,
          MAGIC_PLACE_TAILS, MAGIC_PLACE_COMPARE, MAGIC_PLACE_BRICK}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row needs a profile untouched by the one before. The framework's own TearDown()
        // later pairs with the SetUp() of the last row.
        TearDown();
        SetUp();
        c.prepare(*this);
        Open();
        for (const auto& [id, button] : Buttons()) {
            SCOPED_TRACE(id);
            // An id in the row's list must be locked and one outside it unlocked: in "one closed"
            // this is true for tails and false for the other seven.
            const bool expected = std::find(c.locked.begin(), c.locked.end(), id) != c.locked.end();
            EXPECT_EQ(button->IsLocked(), expected);
        }
        // With nothing locked there is nothing to remind of, so the message counts as done from
        // the start.
        EXPECT_EQ(menu->messageDone, c.locked.empty());
        // Opening a game later does not unlock the menu already built.
        if (SPlayerProfile* player = GetGameData()->GetCurrentPlayer())
            for (int id : kGames)
                if (SLevelProgress* record = player->GetLevelProgress(id)) record->open = true;
        // The null checks above serve the row without a profile and the row whose compare record
        // was erased. The frame gives the menu a chance to read the changed records, which it must
        // not do.
        Frame();
        for (const auto& [id, button] : Buttons())
            EXPECT_EQ(button->IsLocked(), std::find(c.locked.begin(), c.locked.end(), id) != c.locked.end());
    }
}

TEST_F(MiniGameScreenTest, ReminderOpensAtFullAlphaEveryTimeTheMenuOpensWithALock) {
    // One open game leaves seven locked, so the reminder is due.
    Player({MAGIC_PLACE_REPLACE});
    // The second pass keeps the same profile, so a reminder that was noted there as already shown
    // would fail the test.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        Open();
        // Together with the frame in Open() this makes seven: the alpha is 0.2 + 2 * 0.35 = 0.9,
        // just short of full.
        Frames(6);  // 0.35 s: still fading in
        EXPECT_TRUE(Reminders().empty());
        FadeIn();
        auto reminders = Reminders();
        ASSERT_EQ(reminders.size(), 1u);
        CWinMiniGameScreen* reminder = reminders[0];
        EXPECT_EQ(reminder->listener, nullptr);
        // The menu lies at layer 10, and the reminder must be slightly above it to cover it.
        EXPECT_FLOAT_EQ(reminder->GetAbsoluteLayer(), 10.1f);
        EXPECT_FLOAT_EQ(reminder->window->GetAbsoluteX(), 510.0f);
        EXPECT_FLOAT_EQ(reminder->window->GetAbsoluteY(), 290.0f);
        EXPECT_EQ(Top(), reminder);
        // Another second at full alpha; a reminder raised anew on later frames would show up here
        // as a second one.
        Frames(20);
        EXPECT_EQ(Reminders().size(), 1u) << "only one per opening";
        Key(HGEK_ENTER);  // the reminder's OK
        Frames(12);
        EXPECT_TRUE(Reminders().empty());
        EXPECT_EQ(Top(), menu);
        // The menu has to be closed and faded out before the next pass, which builds a new one.
        Click(menu->okButton);
        Frames(12);
        EXPECT_TRUE(Live<CMiniGameScreen>().empty());
    }

    // Starts over for the opposite case, a menu without a single lock.
    TearDown();
    SetUp();
    OpenAll();
    Open();
    FadeIn();
    Frames(5);
    EXPECT_TRUE(Reminders().empty()) << "nothing locked, nothing to remind";
}

// A game started in the first 0.4 s covers the menu before the reminder is
// due; the reminder would then open unseen under the game and freeze it.
TEST_F(MiniGameScreenTest, ReminderWaitsWhileAGameCoversTheMenu) {
    Player({MAGIC_PLACE_ANIMALS});
    Open();
    // Just one frame has passed, so the alpha is about 0.3 and the reminder is not due yet when
    // the game starts.
    Click(menu->animalsButton);
    auto games = Live<CAnimalsScreen>();
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(Top(), games[0]);
    FadeIn();
    Frames(10);
    // The menu has reached full alpha under the game, so it is the cover and not the fade that
    // holds the reminder back.
    EXPECT_FLOAT_EQ(menu->GetAbsoluteAlpha(), 1.0f);
    EXPECT_TRUE(Reminders().empty());
    EXPECT_EQ(Top(), games[0]) << "the game keeps the top and runs";
    // An active control inside the game shows that the game is not paused.
    EXPECT_TRUE(Active(games[0]->skipButton));

    // Takes the game away directly, without its Skip button. A single frame must then bring the
    // delayed reminder, as the fade is long over.
    games[0]->Kill();
    Manager()->RemoveScreen(games[0]);
    Frame();
    auto reminders = Reminders();
    ASSERT_EQ(reminders.size(), 1u);
    EXPECT_EQ(Top(), reminders[0]);
}

TEST_F(MiniGameScreenTest, EachButtonStartsItsGame) {
    // Puzzle has no row, since it goes through a launcher and has its own test. find runs after
    // the click and gives null if the game did not appear. attached tells a game that is a child
    // of the menu from one without a parent.
    const struct {
        int id;
        std::function<CEntity*()> find;
        float layer;
        bool attached;
    } cases[] = {
        {MAGIC_PLACE_GOMOKU, [this] { return Find<CGomokuScreen>("gomoku"); }, 40, false},
        {MAGIC_PLACE_REPLACE, [this] { return Find<CStartMiniGameScreen>("terrain"); }, 47, false},
        {MAGIC_PLACE_SPROUT, [this] { return Find<CStartSproutScreen>("terrain"); }, 47, false},
        {MAGIC_PLACE_ANIMALS, [this] { auto v = Live<CAnimalsScreen>(); return v.empty() ? nullptr : v[0]; }, 47,
         true},
        {MAGIC_PLACE_COMPARE, [this] { auto v = Live<CCompareScreen>(); return v.empty() ? nullptr : v[0]; }, 47,
         true},
        {MAGIC_PLACE_TAILS, [this] { auto v = Live<CTailsScreen>(); return v.empty() ? nullptr : v[0]; }, 47, true},
        {MAGIC_PLACE_BRICK, [this] { auto v = Live<CStartBrickScreen>(); return v.empty() ? nullptr : v[0]; }, 47,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        TearDown();
        SetUp();
        OpenAll();
        Open();
        FadeIn();
        // The button is looked up by id in this round's menu; pointers stored in the table would
        // belong to a menu from before the rebuild.
        Click(Buttons()[c.id]);
        CEntity* game = c.find();
        ASSERT_NE(game, nullptr);
        EXPECT_FLOAT_EQ(game->GetAbsoluteLayer(), c.layer);
        EXPECT_EQ(game->parent, c.attached ? static_cast<CEntity*>(menu) : nullptr);
        EXPECT_EQ(Top(), game);
        // The covered menu is paused, yet a game attached to it has to keep running, so the pause
        // may not reach every child of the menu.
        EXPECT_FALSE(Active(menu->okButton));
        EXPECT_TRUE(Active(game)) << "the menu's pause stops at its window";
    }
}

TEST_F(MiniGameScreenTest, PuzzleOpensOnItsFirstLevelFileOnly) {
    std::vector<std::string> opened;
    SMiniGameLauncher launcher;
    // Notes the path instead of opening a puzzle, which is why the menu is expected to stay on top
    // in every row.
    launcher.openLevelFile = [&opened](const std::string& path) { opened.push_back(path); };
    const struct {
        const char* what;
        const char* path;  // null: no level-0 entry
        bool registered;
        std::vector<std::string> expected;
    } cases[] = {
        {"no entry", nullptr, true, {}},
        {"an empty path", "", true, {}},
        {"a level file", "data/Puzzle/level_0.xml", true, {"data/Puzzle/level_0.xml"}},
        {"no launcher", "data/Puzzle/level_0.xml", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // The list lives outside the loop because the launcher holds a reference to it, so it has
        // to be emptied for each row.
        opened.clear();
        if (c.registered) SetMiniGameLauncher(MAGIC_PLACE_PUZZLE, launcher);
        SLevelInfo info;
        if (c.path) {
            info.path = c.path;
            // The level list takes the address of a local, which is gone at the end of this round.
            GetGameData()->levelLists[MAGIC_PLACE_PUZZLE] = {&info};
        }
        OpenAll();
        Open();
        FadeIn();
        Click(menu->puzzleButton);
        // An empty path counts like a missing entry: the launcher is not called at all, not even
        // with an empty string.
        EXPECT_EQ(opened, c.expected);
        EXPECT_EQ(Top(), menu);
        // Removes the pointer to info while info still exists. Only EXPECTs stand above, and they
        // go on after a failure, so this line is still reached.
        GetGameData()->levelLists.erase(MAGIC_PLACE_PUZZLE);
    }
}

TEST_F(MiniGameScreenTest, LockedButtonsIgnoreHoverAndClicks) {
    Player({});
    Open();
    CButtonMiniGameEntity* button = menu->animalsButton;
    // Aims at the middle of the hit box, since a cursor beside the button would prove nothing
    // about the lock.
    const float cx = (button->hitRect.x1 + button->hitRect.x2) / 2;
    const float cy = (button->hitRect.y1 + button->hitRect.y2) / 2;
    Frame(cx, cy);
    Frame(cx, cy);
    EXPECT_FALSE(button->highlighted);
    Click(button);
    EXPECT_FALSE(button->pressed);
    EXPECT_TRUE(Live<CAnimalsScreen>().empty());
    EXPECT_EQ(Top(), menu);
}

TEST_F(MiniGameScreenTest, OkClosesAndNoGameStartsWhileItFades) {
    OpenAll();
    Open();
    FadeIn();
    // Enter is the hot key of the OK button, so this begins the closing.
    Key(HGEK_ENTER);
    EXPECT_TRUE(menu->closeWhenFaded);
    // A closing menu gives up the top at once, although it lives on until it has faded out.
    EXPECT_NE(Top(), menu);
    // Straight at the controls, as a late click would reach them.
    menu->OnButtonPressed("ButtonMiniGameAnimals");
    // A second OK during the fade must not disturb the closing already under way.
    menu->OnButtonPressed("OK");
    Frame();
    EXPECT_TRUE(Live<CAnimalsScreen>().empty());
    Frames(12);
    EXPECT_TRUE(Live<CMiniGameScreen>().empty());
}

TEST_F(MiniGameScreenTest, ALeftOneLevelGameGivesBackTheMenuWithTheSameLocks) {
    Player({MAGIC_PLACE_TAILS});
    // Added without the extra frame of Open(); FadeIn() alone is long enough for the full alpha
    // and the reminder.
    menu = Add(new CMiniGameScreen("PlayersScreen"), 10.0f);
    FadeIn();
    Key(HGEK_ENTER);  // closes the reminder
    Frames(12);
    ASSERT_EQ(Top(), menu);
    Click(menu->tailsButton);
    auto games = Live<CTailsScreen>();
    ASSERT_EQ(games.size(), 1u);
    // Without a play root "EXIT" is ready at once and leaves without asking.
    Frames(12);
    ASSERT_NE(games[0]->skipButton, nullptr);
    // Calls the game's handler by button name, so no cursor or hit box takes part.
    games[0]->OnButtonPressed("Skip");
    Frames(12);
    EXPECT_TRUE(Live<CTailsScreen>().empty());
    EXPECT_EQ(Top(), menu);
    EXPECT_TRUE(Active(menu->okButton));
    // The locks must be those of the opening: Player() opened tails and left animals closed.
    EXPECT_TRUE(menu->animalsButton->IsLocked());
    EXPECT_FALSE(menu->tailsButton->IsLocked());
    EXPECT_TRUE(Reminders().empty()) << "the reminder came once for this opening";
}

// Each click that starts a game goes up while the game covers the menu;
// coming back, no visited button may keep its pressed or hovered look.
TEST_F(MiniGameScreenTest, VisitedButtonsComeBackUnpressed) {
    Player({MAGIC_PLACE_TAILS, MAGIC_PLACE_COMPARE});
    menu = Add(new CMiniGameScreen("PlayersScreen"), 10.0f);
    FadeIn();
    Key(HGEK_ENTER);  // closes the reminder
    Frames(12);
    // The rows share one menu on purpose, since a rebuild would wipe out a look that got stuck.
    // Tails comes twice to show that a visited button starts its game again.
    const struct {
        const char* what;
        CButtonMiniGameEntity* button;
        // Looks the game up when called, because no game exists yet while the table is built.
        std::function<void()> leave;
    } cases[] = {
        {"tails", menu->tailsButton, [this] { Live<CTailsScreen>()[0]->OnButtonPressed("Skip"); }},
        {"compare", menu->compareButton, [this] { Live<CCompareScreen>()[0]->OnButtonPressed("Skip"); }},
        {"tails again", menu->tailsButton, [this] { Live<CTailsScreen>()[0]->OnButtonPressed("Skip"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Top(), menu);
        Click(c.button);
        ASSERT_NE(Top(), menu);
        Frames(12);
        c.leave();
        Frames(12);
        ASSERT_EQ(Top(), menu);
        // Looks at all eight buttons and not just the one clicked, so a look left over from an
        // earlier row is found too.
        for (const auto& [game, button] : Buttons()) {
            EXPECT_FALSE(button->pressed) << game;
            EXPECT_FALSE(button->highlighted) << game;
        }
    }
}

// Free play pays nothing: each one-level game won from the menu leaves the
// experience and the stock as they were, keeps the other records closed and
// gives back the active menu with the same locks.
TEST_F(MiniGameScreenTest, AOneLevelGameWonFromTheMenuPaysNothing) {
    for (int id : {int(MAGIC_PLACE_ANIMALS), int(MAGIC_PLACE_TAILS), int(MAGIC_PLACE_COMPARE)}) {
        SCOPED_TRACE(id);
        TearDown();
        SetUp();
        SPlayerProfile* player = Player({id});
        // Distinct values above zero, so that a payment, a reset to zero or a swap of the two
        // would each be noticed.
        player->Cargo.Wood = 7;
        player->Cargo.Stones = 9;
        const int experience = player->experience;
        menu = Add(new CMiniGameScreen("PlayersScreen"), 10.0f);
        FadeIn();
        Key(HGEK_ENTER);  // closes the reminder
        Frames(12);
        ASSERT_EQ(Top(), menu);
        Click(Buttons()[id]);
        Frames(12);
        // Solved as a player would leave it.
        if (id == MAGIC_PLACE_ANIMALS) {
            ASSERT_EQ(Live<CAnimalsScreen>().size(), 1u);
            CAnimalsScreen* game = Live<CAnimalsScreen>()[0];
            // The button at index i belongs in place i. Both the place number and the position on
            // screen are set, so the two agree as they would after a real move.
            for (size_t i = 0; i < game->buttons.size(); ++i) {
                game->buttons[i]->SetPlace(static_cast<int>(i));
                game->buttons[i]->SetPosition(kAnimalPlaceX[i], kAnimalPlaceY);
            }
        } else if (id == MAGIC_PLACE_TAILS) {
            ASSERT_EQ(Live<CTailsScreen>().size(), 1u);
            CTailsScreen* game = Live<CTailsScreen>()[0];
            std::vector<CBttnTail*> stones;
            // Empties the whole board before a stone is put back. Placing stones during this pass
            // could overwrite one not collected yet. The reference lets the loop clear the cell
            // itself, and the null check passes over an empty cell.
            for (CBttnTail*& t : game->board.cells) {
                if (t) stones.push_back(t);
                t = nullptr;
            }
            for (CBttnTail* t : stones) {
                // Cells are numbered row by row, three to a row: home row 1, column 2 is cell 1 *
                // 3 + 2 = 5.
                const int row = static_cast<int>(t->homeRow), column = static_cast<int>(t->homeColumn);
                game->board.At(row, column) = t;
                t->SetPosition(kTailsCells[row * 3 + column].x, kTailsCells[row * 3 + column].y);
            }
        } else {
            ASSERT_EQ(Live<CCompareScreen>().size(), 1u);
            // Six presses, "Right_1" to "Right_6", finish the compare game.
            for (int n = 1; n <= 6; ++n) Live<CCompareScreen>()[0]->OnButtonPressed("Right_" + std::to_string(n));
        }
        // 140 frames are 7 s, which leaves 2 s to spare after that wait.
        Frames(140);  // the longest wait is tails' 5 s
        CWinMiniGameScreen* win = Find<CWinMiniGameScreen>("WinScreen");
        ASSERT_NE(win, nullptr);
        // Gives the win window time to fade in before Enter is pressed on it.
        Frames(12);
        Key(HGEK_ENTER);
        Frames(30);
        EXPECT_TRUE(Live<COneLevelScreen>().empty());
        EXPECT_EQ(Top(), menu);
        EXPECT_TRUE(Active(menu->okButton));
        EXPECT_EQ(player->experience, experience);
        EXPECT_EQ(player->Cargo.Wood, 7);
        EXPECT_EQ(player->Cargo.Stones, 9);
        for (const auto& [game, button] : Buttons()) {
            // Winning must open no further game: after animals, its own record is open and tails
            // is still closed, and the buttons agree.
            EXPECT_EQ(player->GetLevelProgress(game)->open, game == id) << game;
            EXPECT_EQ(button->IsLocked(), game != id) << game;
        }
    }
}

}  // namespace
}  // namespace frontend_test
