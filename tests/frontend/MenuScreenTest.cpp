/*
 * Tests the main menu as a player works it: the layout of its controls, the profile it greets and
 * takes volumes from, and the screens its buttons open. A test prepares profiles, opens the menu,
 * sends clicks and keys, and then checks which screen is on top and whether the menu is covered,
 * active or closing. Two conditions shape the steps: without a profile the menu brings up the
 * new-profile screen once it is uncovered and fully faded in, and screens opened over it pause its
 * buttons. Waits are counted in frames of 0.05 s, so the length of each wait matters.
 */
#include "FrontendTestSupport.h"

#include "framework/gui/CBestTextEntity.h"
#include "framework/gui/CListboxEntity.h"
#include "framework/gui/CQuestionScreen.h"
#include "framework/gui/CRefTextEntity.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "frontend/CMenuScreen.h"
#include "frontend/CMiniGameScreen.h"
#include "hud/story/CHistoryScreen.h"
#include "frontend/COptionsScreen.h"
#include "world/CPlayScreen.h"
#include "world/CTerrainEntity.h"
#include "world/CTerrainScreen.h"
#include "platform/os/PathResolver.h"
#include "frontend/CPNameScreen.h"
#include "frontend/CPlayersScreen.h"
#include "frontend/CQuestionContScreen.h"

#include <filesystem>
#include <iterator>

namespace frontend_test {
namespace {

// Holds the menu opened last in a plain pointer; a test that loops over cases has to take its
// screens down itself before the next Open.
class MenuScreenTest : public FrontendTest {
protected:
    bool UseGameApp() const override { return true; }

    // Added at layer 1.2; the first pass only takes it in.
    CMenuScreen* Open() {
        menu = Add(new CMenuScreen("MenuScreen"), 1.2f);
        Frame();
        return menu;
    }
    // Frames until the menu's alpha reaches 1 (it starts at 0.5).
    void FadeIn() {
        // Gives up after 20 frames, so a menu that never gets there cannot hang the test. It
        // reports nothing in that case; the checks that follow have to show it.
        for (int i = 0; i < 20 && menu->GetAbsoluteAlpha() < 1.0f; ++i) Frame();
    }
    // The cast relies on UseGameApp returning true above; with another engine type it would be
    // invalid.
    CGameApp* App() const { return static_cast<CGameApp*>(engine.get()); }

    CMenuScreen* menu = nullptr;
};

TEST_F(MenuScreenTest, ControlsStandAsLaidOut) {
    AddProfiles({"ANA"}, "ANA");
    Open();
    // The rows copy the button pointers, so the table can be built only after Open. Orders rise
    // from exit to play, and exit alone has a hot key, which is why Escape matters in the later
    // tests.
    const struct {
        CMyButtonEntity* button;
        const char* buttonName;
        const char* caption;
        float x, y, order, angle;
        std::vector<int> hotKeys;
    } cases[] = {
        {menu->playButton, "Play", "PLAY", 84, 234, 104, -0.2f, {}},
        {menu->miniGameButton, "MiniGame", "MINIGAME", 117, 320, 103, 0.2f, {}},
        {menu->optionsButton, "Options", "OPTIONS", 90, 420, 102, 0.2f, {}},
        {menu->exitButton, "Exit", "EXIT", 113, 506, 101, -0.2f, {HGEK_ESCAPE}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.buttonName);
        EXPECT_EQ(c.button->name, c.buttonName);
        EXPECT_EQ(c.button->captionKey, c.caption);
        EXPECT_FLOAT_EQ(c.button->GetAbsoluteX(), c.x);
        EXPECT_FLOAT_EQ(c.button->GetAbsoluteY(), c.y);
        EXPECT_FLOAT_EQ(c.button->order, c.order);
        EXPECT_FLOAT_EQ(c.button->angle, c.angle);
        // Width and height are taken from the corners, so the check does not depend on where the
        // rectangle lies around the button.
        EXPECT_FLOAT_EQ(c.button->hitRect.x2 - c.button->hitRect.x1, 138.0f);
        EXPECT_FLOAT_EQ(c.button->hitRect.y2 - c.button->hitRect.y1, 83.0f);
        EXPECT_EQ(c.button->hotKeys, c.hotKeys);
    }
    EXPECT_FLOAT_EQ(menu->miniGameButton->captionOffsetY, -10.0f);
    EXPECT_FLOAT_EQ(menu->playersLink->hitRect.x2 - menu->playersLink->hitRect.x1, 350.0f);
    EXPECT_FLOAT_EQ(menu->playersLink->hitRect.y2 - menu->playersLink->hitRect.y1, 20.0f);
    EXPECT_FLOAT_EQ(menu->playersLink->order, 101.0f);
    EXPECT_EQ(menu->playersLink->textKey, "IFNOTYOU");
    EXPECT_FLOAT_EQ(menu->playersLink->GetAbsoluteX(), 400.0f);
    EXPECT_FLOAT_EQ(menu->playersLink->GetAbsoluteY(), 580.0f);
    EXPECT_FLOAT_EQ(menu->welcomeText->GetAbsoluteY(), 540.0f);
    EXPECT_FLOAT_EQ(menu->welcomeText->order, 110.0f);
}

TEST_F(MenuScreenTest, VolumesComeFromTheCurrentProfile) {
    AddProfiles({"ANA"}, "ANA");
    // Set before Open, because the audio volumes are expected to have changed by the time it
    // returns.
    GetGameData()->GetCurrentPlayer()->options.MusicVolume = 0.3f;
    GetGameData()->GetCurrentPlayer()->options.SoundVolume = 0.6f;
    Open();
    EXPECT_FLOAT_EQ(engine->audio->GetMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(engine->audio->GetSoundVolume(), 0.6f);
}

TEST_F(MenuScreenTest, NewProfileScreenOpensOnceTheMenuIsUncoveredAndFadedIn) {
    // No profile is added on purpose: that is what makes the menu ask for one.
    Open();
    Frame();
    EXPECT_LT(menu->GetAbsoluteAlpha(), 1.0f);
    EXPECT_TRUE(Live<CPNameScreen>().empty());

    // Covered: nothing opens, however long the menu waits.
    auto* question = Add(new CQuestionScreen("Other", &opener), 20);
    FadeIn();
    Frames(5);
    EXPECT_TRUE(Live<CPNameScreen>().empty());

    // Kill alone would leave the dialog in the manager's list until it is cleared away; removing
    // it uncovers the menu right here, and the two frames let the menu notice and open the name
    // screen.
    question->Kill();
    Manager()->RemoveScreen(question);
    Frame();
    Frame();
    ASSERT_EQ(Live<CPNameScreen>().size(), 1u);
    CPNameScreen* created = Live<CPNameScreen>().front();
    EXPECT_EQ(created->name, "NP");
    EXPECT_FLOAT_EQ(created->GetAbsoluteLayer(), 15.0f);
    // There is no way to cancel, since the menu has no profile to fall back on.
    EXPECT_EQ(created->cancelButton, nullptr);
    EXPECT_TRUE(menu->covered);
    EXPECT_FLOAT_EQ(menu->playersLink->alpha, 0.0f);
    EXPECT_FLOAT_EQ(menu->welcomeText->alpha, 0.0f);
    EXPECT_FALSE(Active(menu->exitButton));
    // The menu still has no profile in these frames; being covered is what keeps it from opening a
    // second name screen.
    Frames(5);
    EXPECT_EQ(Live<CPNameScreen>().size(), 1u);

    // Made a profile: the menu is back, greeting the new player.
    Frames(10);
    for (char c : std::string("ugo7")) Type(c);
    Key(HGEK_ENTER);
    Frame();
    // A name that was accepted closes the dialog. The greeting below shows it in capitals although
    // it was typed in small letters.
    EXPECT_EQ(Top(), menu);
    EXPECT_FALSE(menu->covered);
    EXPECT_FLOAT_EQ(menu->playersLink->alpha, 1.0f);
    EXPECT_EQ(menu->welcomeText->text, "Hello, UGO7");
}

TEST_F(MenuScreenTest, DamagedStoreMessageComesBeforeTheNewProfileScreen) {
    // Set before Open, so that the menu finds the flag when its fade-in ends.
    App()->profilesCorrupted = true;
    Open();
    FadeIn();
    Frame();
    auto* message = Find<CWinMiniGameScreen>("ProfilesIsCorrupted");
    ASSERT_NE(message, nullptr);
    EXPECT_FLOAT_EQ(message->GetAbsoluteLayer(), 43.0f);
    // The menu clears the flag as it shows the message, so that the message appears once and the
    // name screen can follow.
    EXPECT_FALSE(App()->profilesCorrupted);
    // There is no profile here either, so only the covering message holds the name screen back
    // during these frames.
    Frames(12);
    EXPECT_TRUE(Live<CPNameScreen>().empty());

    Key(HGEK_ENTER);  // the message's OK
    Frames(2);
    EXPECT_EQ(Live<CPNameScreen>().size(), 1u);
    EXPECT_EQ(Live<CWinMiniGameScreen>().size(), 1u);  // still fading out, not a second one
}

TEST_F(MenuScreenTest, WelcomeLineFollowsTheCurrentProfileInTheSameFrame) {
    AddProfiles({"ANA", "BOB"}, "ANA");
    Open();
    Frame();
    EXPECT_EQ(menu->welcomeText->text, "Hello, ANA");
    GetGameData()->SelectProfile("BOB");
    // One frame is enough: the menu compares against the current profile as it goes and needs no
    // message about the change.
    Frame();
    EXPECT_EQ(menu->welcomeText->text, "Hello, BOB");
}

TEST_F(MenuScreenTest, PlayDependsOnTheProfileAndItsSavedGame) {
    // The two results exclude each other: a saved game leads to the question, none leads straight
    // to the island, and without a profile the press does neither.
    const struct {
        const char* what;
        bool profile;
        bool saved;
        bool question;
        bool island;
    } cases[] = {
        {"no profile", false, false, false, false},
        {"no saved game", true, false, false, true},
        {"saved game", true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GetGameData()->ClearProfiles();
        hge_test::ClearLog();
        if (c.profile) {
            AddProfiles({"ANA"}, "ANA");
            GetGameData()->GetCurrentPlayer()->SetSave(c.saved);
            // Switched on first, so that the check after the press can tell that opening the
            // question cleared it.
            GetGameData()->GetCurrentPlayer()->SetShowTask(true);
        }
        Open();
        Click(menu->playButton);
        auto* question = Find<CQuestionContScreen>("CONT");
        EXPECT_EQ(question != nullptr, c.question);
        // Without a saved game "Play" starts a new game at once.
        EXPECT_EQ(GetGameData()->GetTerrainScreen() != nullptr, c.island);
        // The menu closes only when the island opens; under the question it stays, to be returned
        // to.
        EXPECT_EQ(menu->closeWhenFaded, c.island);
        if (question) {
            EXPECT_FLOAT_EQ(question->GetAbsoluteLayer(), 15.0f);
            EXPECT_FALSE(GetGameData()->GetCurrentPlayer()->show_task);
            Frames(12);
            Key(HGEK_ESCAPE);  // dismissed: show_task stays cleared, the menu is back
            EXPECT_FALSE(GetGameData()->GetCurrentPlayer()->show_task);
            EXPECT_EQ(Top(), menu);
        } else if (c.island) {
            // The opening story over the island it waits on.
            auto* story = Find<CHistoryScreen>("start_history");
            ASSERT_NE(story, nullptr);
            EXPECT_EQ(Top(), story);
            // Guards the next line: stepping back two from the end needs at least two screens. The
            // list runs from bottom to top, so that step lands on the screen directly under the
            // story.
            ASSERT_GE(Manager()->screens.size(), 2u);
            EXPECT_EQ(*std::prev(Manager()->screens.end(), 2), GetGameData()->GetTerrainScreen());
        }
        if (CPlayScreen* root = GetGameData()->playScreen) root->Kill();
        menu->Kill();
        Manager()->RemoveScreen(menu);
        // Removing each screen is what ends this loop, because a screen that is only killed could
        // still be the top one.
        for (CEntity* top = Top(); top; top = Top()) {
            top->Kill();
            Manager()->RemoveScreen(top);
        }
        Frame();
    }
}

TEST_F(MenuScreenTest, ContinueAnswersLeaveTheIslandOnTopAndBothDialogsGone) {
    const struct {
        const char* what;
        bool continued;
    } cases[] = {
        {"yes continues the saved game", true},
        {"no, then yes to deleting it, starts a new game", false},
    };
    // The shipped object types: the starting island then reads as a save the
    // game wrote, with nothing left out (which would bring a message first).
    for (const char* file : {"data\\Map\\map_hut.xml", "data\\Map\\map_tree.xml", "data\\Map\\map_totem.xml"})
        GetGameData()->LoadObjectDescriptions(PathResolver::Resolve(file));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GetGameData()->ClearProfiles();
        AddProfiles({"ANA"}, "ANA");
        SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
        player->SetSave(true);
        // The saved game: the starting island is in the same format.
        std::filesystem::remove(player->save_file);
        std::filesystem::copy_file(PathResolver::Resolve("data\\Map\\island_1.xml"), player->save_file);
        Open();
        FadeIn();
        Click(menu->playButton);
        auto* question = Find<CQuestionContScreen>("CONT");
        ASSERT_NE(question, nullptr);
        Frames(12);
        if (c.continued) {
            Click(question->yesButton);
        } else {
            // The first "no" does not start anything yet; it brings up a second question about
            // deleting the saved game.
            Click(question->noButton);
            auto* sure = Find<CQuestionScreen>("DELETE_LAST_GAME");
            ASSERT_NE(sure, nullptr);
            Frames(12);
            Key(HGEK_ENTER);  // its yes
            // The new game's hint question and task window would cover the
            // island; they have tests of their own.
            ASSERT_NE(GetGameData()->GetTerrainScreen(), nullptr);
            // Checked before the test clears the flag, as this is the sign that a new game began
            // and not the saved one.
            EXPECT_TRUE(GetGameData()->GetTerrainScreen()->world->newGame);
            GetGameData()->GetTerrainScreen()->world->newGame = false;
            // Has to happen before the 20 frames below, in which the task window could otherwise
            // come up.
            player->SetShowTask(true);
        }
        Frames(20);
        CTerrainScreen* island = GetGameData()->GetTerrainScreen();
        ASSERT_NE(island, nullptr);
        // A new game shows the opening story over the waiting island first;
        // the island is activated again when the story goes.
        double since = 21 * 0.05;
        if (!c.continued) {
            auto* story = Find<CHistoryScreen>("start_history");
            ASSERT_NE(story, nullptr);
            EXPECT_EQ(Top(), story);
            // Paused under the story, so the time it spends waiting does not count towards the
            // autosave.
            EXPECT_TRUE(island->paused);
            story->Kill();
            Frames(1);
            since = 0.05;
        }
        EXPECT_EQ(Top(), island);
        EXPECT_FALSE(island->paused);
        EXPECT_FALSE(island->world->loadFailed);
        EXPECT_FALSE(island->world->newGame);
        EXPECT_EQ(Find<CQuestionContScreen>("CONT"), nullptr);
        EXPECT_EQ(Find<CQuestionScreen>("DELETE_LAST_GAME"), nullptr);
        EXPECT_TRUE(Live<CMenuScreen>().empty());
        // The manager's own list is looked through as well as the live entities, since a dialog
        // left in it could still take input or cover the island.
        for (CEntity* s : Manager()->screens) {
            EXPECT_EQ(dynamic_cast<CQuestionContScreen*>(s), nullptr);
            EXPECT_EQ(dynamic_cast<CQuestionScreen*>(s), nullptr);
            EXPECT_EQ(dynamic_cast<CMenuScreen*>(s), nullptr);
        }
        // Activated once, as it was pushed: every activation restarts the
        // autosave, so it comes 180 s after the answer and not later.
        std::filesystem::remove(player->save_file);
        // Seconds since the answer (its frame, the release frame and 20 more),
        // or since the story went.
        auto runUntil = [&](double t) {
            for (; since < t - 1e-6; since += 0.05) Frame(-100, -100, {}, 0, 0.05f);
        };
        // For the continued game this runs from 1.05 to 179.9, or 3577 frames; four more reach
        // 180.1. A timer restarted by a second activation would still be running then and leave no
        // file.
        runUntil(179.9);
        EXPECT_FALSE(std::filesystem::exists(player->save_file)) << "saved early";
        runUntil(180.1);
        EXPECT_TRUE(std::filesystem::exists(player->save_file)) << "no autosave 180 s after the answer";
        if (CPlayScreen* root = GetGameData()->playScreen) root->Kill();
        // Clears all screens, so that the second case opens its menu on an empty manager.
        for (CEntity* top = Top(); top; top = Top()) {
            top->Kill();
            Manager()->RemoveScreen(top);
        }
        Frame();
    }
}

TEST_F(MenuScreenTest, PlayersHidesAndRestoresTheLinkAndWelcome) {
    AddProfiles({"ANA", "BOB"}, "ANA");
    Open();
    FadeIn();
    Click(menu->playersLink);
    auto* players = Find<CPlayersScreen>("PlayersScreen");
    ASSERT_NE(players, nullptr);
    EXPECT_FLOAT_EQ(players->GetAbsoluteLayer(), 10.0f);
    EXPECT_EQ(Top(), players);
    EXPECT_FLOAT_EQ(menu->playersLink->alpha, 0.0f);
    EXPECT_FLOAT_EQ(menu->welcomeText->alpha, 0.0f);
    EXPECT_TRUE(menu->covered);

    Frames(12);
    // Entries count from 0, so this picks BOB, who is not the current player; the changed greeting
    // then proves the choice arrived.
    players->list->selected = 1;
    Key(HGEK_ENTER);
    EXPECT_EQ(Top(), menu);
    EXPECT_FALSE(menu->covered);
    EXPECT_FLOAT_EQ(menu->playersLink->alpha, 1.0f);
    // Both texts must come back along with the menu; they are hidden by alpha, not deleted, so the
    // same pointers stay valid throughout.
    EXPECT_FLOAT_EQ(menu->welcomeText->alpha, 1.0f);
    EXPECT_EQ(menu->welcomeText->text, "Hello, BOB");
}

TEST_F(MenuScreenTest, OptionsAndMiniGamesOpenWithAProfileOnly) {
    // Before the fade-in ends, so that no new-profile screen comes up.
    Open();
    // Counting all entities also catches a screen or dialog of a type the two checks below do not
    // ask for.
    const size_t before = Live<CEntity>().size();
    Click(menu->optionsButton);
    EXPECT_TRUE(Live<COptionsScreen>().empty()) << "without a profile only the press sound";
    Click(menu->miniGameButton);
    EXPECT_TRUE(Live<CMiniGameScreen>().empty()) << "without a profile only the press sound";
    EXPECT_EQ(Live<CEntity>().size(), before);

    // The menu is already open, so this also shows that the buttons look up the profile at the
    // moment they are pressed.
    AddProfiles({"ANA"}, "ANA");
    Click(menu->optionsButton);
    auto options = Live<COptionsScreen>();
    ASSERT_EQ(options.size(), 1u);
    EXPECT_EQ(Top(), options[0]);
    EXPECT_FLOAT_EQ(options[0]->GetAbsoluteLayer(), 15.0f);
    EXPECT_FALSE(Active(menu->exitButton));
    // Escape cancels the options and does not reach the menu's exit button.
    Key(HGEK_ESCAPE);
    Frames(12);
    EXPECT_EQ(Top(), menu);
    // Escape is the exit button's hot key too. Only because that button is inactive under the
    // options does the press not bring up the exit question.
    EXPECT_EQ(Find<CQuestionScreen>("Q_EXIT"), nullptr);
    EXPECT_TRUE(Live<COptionsScreen>().empty());
    EXPECT_FALSE(Logged("options screen is not available"));

    // The mini-game menu reports to nobody; a second press while it covers
    // the menu reaches no paused button.
    for (int i = 0; i < 2; ++i) Click(menu->miniGameButton);
    auto games = Live<CMiniGameScreen>();
    ASSERT_EQ(games.size(), 1u);
    // The same name as the profile list's, whose answer makes the menu rebuild its totem places.
    // With no parent, this screen has nobody to send such an answer to.
    EXPECT_EQ(games[0]->name, "PlayersScreen");
    EXPECT_FLOAT_EQ(games[0]->GetAbsoluteLayer(), 10.0f);
    EXPECT_EQ(games[0]->parent, nullptr);
    EXPECT_EQ(Top(), games[0]);
    EXPECT_TRUE(menu->covered);
    EXPECT_FALSE(Active(menu->playButton));
    // 22 frames are 1.1 s, enough for the reminder to appear and take the key that follows.
    Frames(22);  // the menu faded in, the reminder past its first half second
    Key(HGEK_ENTER);  // the reminder of the locked games
    Frames(12);
    Key(HGEK_ENTER);  // the mini-game menu's OK
    Frames(12);
    EXPECT_EQ(Top(), menu);
    EXPECT_TRUE(Active(menu->playButton));
    EXPECT_FALSE(Logged("not available"));
}

TEST_F(MenuScreenTest, EscapeAsksToExitAndNoLeavesTheMenu) {
    AddProfiles({"ANA"}, "ANA");
    Open();
    FadeIn();
    Key(HGEK_ESCAPE);
    auto* question = Find<CQuestionScreen>("Q_EXIT");
    ASSERT_NE(question, nullptr);
    Frames(12);
    // Inside the question Escape means no. If the press also reached the menu's exit button, a new
    // question would be on top instead of the menu.
    Key(HGEK_ESCAPE);  // the question's no
    EXPECT_EQ(Top(), menu);
    EXPECT_FALSE(engine->quit);
    EXPECT_TRUE(Active(menu->playButton));
}

}  // namespace
}  // namespace frontend_test
