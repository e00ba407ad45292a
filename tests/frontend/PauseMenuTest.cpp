/*
 * Exercises the pause menu over a running island: opened by Escape, by the island's button or by
 * losing the focus, and left by resuming or by exiting to the main menu. StartIsland builds the
 * play root, lets it create the island and waits for the fade-in; the tests then send input and
 * watch which screen is on top, what is paused and what has been destroyed. A closing menu stays
 * alive while it fades, so the helpers count only menus that are not closing. A selected profile
 * is needed throughout, as the island and the exit both use the current player.
 */
#include "DialogTestSupport.h"

#include "app/ObjectType.h"
#include "app/SObjectDescription.h"
#include "app/SPlayerProfile.h"
#include "framework/entity/CTimer.h"
#include "framework/gui/CWindowEntity.h"
#include "frontend/CHelpBookScreen.h"
#include "frontend/CMenuBGScreen.h"
#include "frontend/CMenuScreen.h"
#include "frontend/COptionsScreen.h"
#include "frontend/CPlayMenuScreen.h"
#include "objects/CPalmEntity.h"
#include "world/CPlayScreen.h"
#include "world/CTerrainEntity.h"
#include "world/CTerrainScreen.h"

#include <filesystem>

namespace frontend_test {
namespace {

class PauseMenuTest : public DialogTest {
protected:
    // App casts the engine to CGameApp without a check, so this has to stay true for the focus
    // tests to work.
    bool UseGameApp() const override { return true; }
    void SetUp() override {
        DialogTest::SetUp();
        AddProfiles({"ANA"}, "ANA");
    }
    CGameApp* App() const { return static_cast<CGameApp*>(engine.get()); }

    // A game on the island; faded in unless asked not to.
    void StartIsland(bool fadeIn = true) {
        root = new CPlayScreen;
        root->name = "PlayScreen";
        Manager()->Add(root);
        root->CreateGameScreen();
        island = root->gameScreen;
        island->world->newGame = false;  // no hint question over the island
        GetGameData()->GetCurrentPlayer()->SetShowTask(true);  // nor the task window
        ASSERT_NE(island, nullptr);
        Frame();
        // Waits for full opacity but gives up after 40 frames, so a fade that never ends fails the
        // check below instead of hanging. Without fadeIn the loop is skipped and the island is
        // left in the middle of its fade.
        for (int i = 0; fadeIn && i < 40 && island->world->GetAbsoluteAlpha() < 1.0f; ++i) Frame();
        if (fadeIn) {
            ASSERT_FLOAT_EQ(island->world->GetAbsoluteAlpha(), 1.0f);
        }
    }
    std::vector<CPlayMenuScreen*> Menus() const {
        std::vector<CPlayMenuScreen*> open;
        for (CPlayMenuScreen* m : Live<CPlayMenuScreen>())
            if (!m->closeWhenFaded) open.push_back(m);
        return open;
    }
    // Null means none or more than one, so a result that is not null proves that exactly one menu
    // is open.
    CPlayMenuScreen* Menu() const {
        auto menus = Menus();
        return menus.size() == 1 ? menus[0] : nullptr;
    }
    // While this engine state is set, HGE keeps running its frames although the window has lost
    // the focus.
    bool DontSuspend() const { return engine->hge->System_GetState(HGE_DONTSUSPEND); }

    CPlayScreen* root = nullptr;
    // A copy of root->gameScreen taken in StartIsland. It is not cleared when the island is
    // closed, so after an exit look at root->gameScreen instead.
    CTerrainScreen* island = nullptr;
};

TEST_F(PauseMenuTest, EscapeOpensTheMenuAndEscapeAgainResumesNeverExits) {
    StartIsland();
    Key(HGEK_ESCAPE);
    CPlayMenuScreen* menu = Menu();
    ASSERT_NE(menu, nullptr) << "the same Escape does not close it again";
    EXPECT_EQ(menu->name, "MENU");
    EXPECT_FLOAT_EQ(menu->GetAbsoluteLayer(), 45.0f);
    EXPECT_EQ(Top(), menu);
    EXPECT_TRUE(island->paused);
    EXPECT_TRUE(island->world->IsPaused());
    EXPECT_FALSE(Active(island->menuButton));
    Frames(12);
    EXPECT_FLOAT_EQ(menu->GetAbsoluteAlpha(), 1.0f);

    // A large value, so that a restart of the count, which leaves less than a second on it, cannot
    // be mistaken for a timer that merely stood still.
    island->autosaveTimer->time = 100.0f;
    Key(HGEK_ESCAPE);
    EXPECT_TRUE(Menus().empty());
    EXPECT_EQ(Top(), island);
    EXPECT_EQ(root->gameScreen, island) << "Escape never leaves the game";
    EXPECT_FALSE(island->paused);
    EXPECT_LT(island->autosaveTimer->time, 1.0f) << "the autosave's count starts over on top";
    Frames(12);
    EXPECT_TRUE(Live<CPlayMenuScreen>().empty());
    // The island's own button does the same.
    Click(island->menuButton);
    EXPECT_NE(Menu(), nullptr);
}

TEST_F(PauseMenuTest, OptionsAndHelpOpenAboveAndHandBackTheMusic) {
    StartIsland();
    Key(HGEK_ESCAPE);
    CPlayMenuScreen* menu = Menu();
    ASSERT_NE(menu, nullptr);
    Frames(12);
    struct Case {
        const char* what;
        CMyButtonEntity* button;
    };
    // Both rows use the same menu, so the first must hand it back on top and active before the
    // second can click on it.
    for (const Case& c : {Case{"options", menu->optionsButton}, Case{"help", menu->helpButton}}) {
        SCOPED_TRACE(c.what);
        Click(c.button);
        CEntity* above = Top();
        ASSERT_NE(above, menu);
        EXPECT_TRUE(dynamic_cast<COptionsScreen*>(above) || dynamic_cast<CHelpBookScreen*>(above));
        EXPECT_FLOAT_EQ(above->GetAbsoluteLayer(), 55.0f);
        EXPECT_FALSE(Active(menu->resumeButton));
        Frames(12);
        // The music is silenced while the upper screen is open; if it plays afterwards, closing
        // that screen must have started it again.
        engine->audio->StopMusic("Music2", false);
        // Escape over the options cancels them and does not reach resume.
        Key(c.button == menu->optionsButton ? HGEK_ESCAPE : HGEK_ENTER);
        Frames(12);
        EXPECT_EQ(Top(), menu);
        EXPECT_FALSE(menu->closeWhenFaded);
        EXPECT_TRUE(Active(menu->resumeButton));
        CMusicTrack* music = engine->audio->GetCurrentMusic();
        EXPECT_TRUE(music && music == engine->audio->GetMusic("Music2") && music->IsPlaying());
    }
}

TEST_F(PauseMenuTest, ExitSavesTheIslandAndOpensTheMainMenu) {
    StartIsland();
    // The backdrop's palms, described only now so that the island has none.
    auto* palmKind = new SObjectDescription;
    palmKind->type = PALM_1_EMPTY;
    // Without a palm description the main menu's backdrop would have no palms, and the loop over
    // them below would check nothing.
    GetGameData()->objectDescriptions.push_back(palmKind);
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    Key(HGEK_ESCAPE);
    Frames(12);
    CPlayMenuScreen* menu = Menu();
    ASSERT_NE(menu, nullptr);
    Click(menu->exitButton);
    // The island goes at once with the click, while its root and the menu stay until the frames
    // further down have run.
    EXPECT_EQ(root->gameScreen, nullptr);
    EXPECT_TRUE(player->save);
    EXPECT_TRUE(std::filesystem::exists(player->save_file));
    CMenuScreen* mainMenu = Find<CMenuScreen>("MenuScreen");
    ASSERT_NE(mainMenu, nullptr);
    EXPECT_FLOAT_EQ(mainMenu->GetAbsoluteLayer(), 1.0f);
    ASSERT_FALSE(mainMenu->background->palms.empty());
    for (CPalmEntity* palm : mainMenu->background->palms)
        EXPECT_EQ(palm->world, nullptr) << "the root lives on, but the island it had is gone";
    EXPECT_EQ(Top(), mainMenu);
    EXPECT_TRUE(menu->closeWhenFaded);
    Frames(12);
    EXPECT_TRUE(Live<CPlayScreen>().empty()) << "the play root dies idle";
    EXPECT_TRUE(Live<CPlayMenuScreen>().empty());
}

// The menu is added with no play root behind it. Exit must cope with that: it logs the fact and
// closes, without opening a main menu.
TEST_F(PauseMenuTest, ExitWithoutAGameOnlyCloses) {
    auto* menu = Add(new CPlayMenuScreen("MENU"), 45.0f);
    Frames(12);
    Click(menu->exitButton);
    EXPECT_TRUE(menu->closeWhenFaded);
    EXPECT_TRUE(Logged("no game to leave"));
    EXPECT_EQ(Find<CMenuScreen>("MenuScreen"), nullptr);
}

// Only an island that is fully shown, not paused and not closing gets a menu. In the other cases
// the call must leave both the menus and the suspend state as they were.
TEST_F(PauseMenuTest, FocusLossOpensAMenuOnlyOnARunningIsland) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
        bool opens;
    };
    CScreenEntity* cover = nullptr;
    const Case cases[] = {
        {"island running", [&] { StartIsland(); }, true},
        {"island paused under another screen",
         [&] {
             StartIsland();
             cover = Add(new CScreenEntity("cover"), 50.0f);
             Manager()->PushScreen(cover);
         },
         false},
        {"island fading in", [&] { StartIsland(false); }, false},
        {"island closing",
         [&] {
             StartIsland();
             island->Close();
         },
         false},
        {"no island",
         [&] {
             StartIsland();
             root->CloseGameScreen();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Restarts the whole fixture for each row, because the rows leave islands closed, covered
        // or half faded. The row's preparation has to follow, since it builds on the new engine
        // and profile.
        TearDown();
        SetUp();
        c.prepare();
        // The state must be off beforehand, so that finding it on afterwards can only come from
        // the focus loss.
        ASSERT_FALSE(DontSuspend());
        EXPECT_FALSE(App()->OnFocusLost());
        ASSERT_EQ(Menus().size(), c.opens ? 1u : 0u);
        EXPECT_EQ(DontSuspend(), c.opens) << "runs on only until a menu has faded in";
        if (!c.opens) continue;
        Frame();
        // The new menu is still fading in. If the engine were suspended now, no more frames would
        // run and the fade would stay unfinished.
        EXPECT_TRUE(DontSuspend());
        Frames(12);
        EXPECT_FLOAT_EQ(Menu()->GetAbsoluteAlpha(), 1.0f);
        EXPECT_FALSE(DontSuspend());
        // A second loss finds the island paused: no second menu.
        EXPECT_FALSE(App()->OnFocusLost());
        EXPECT_EQ(Menus().size(), 1u);
        EXPECT_FALSE(DontSuspend());
        // Set by hand because it is already off by now; otherwise the check after the focus gain
        // would prove nothing.
        engine->hge->System_SetState(HGE_DONTSUSPEND, true);
        App()->OnFocusGain();
        EXPECT_FALSE(DontSuspend());
    }
}

TEST_F(PauseMenuTest, ASecondMenuDuringTheFirstsFadeOutKeepsItsWindow) {
    StartIsland();
    Key(HGEK_ESCAPE);
    Frames(12);
    CPlayMenuScreen* first = Menu();
    Key(HGEK_ESCAPE);  // resume
    Key(HGEK_ESCAPE);  // and at once a new menu
    CPlayMenuScreen* second = Menu();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    Frames(12);
    EXPECT_EQ(Live<CPlayMenuScreen>().size(), 1u);
    // Both menus share this group, and the first has just been destroyed. Its end must not release
    // what the second still shows.
    EXPECT_TRUE(GroupInUse(205));
}

}  // namespace
}  // namespace frontend_test
