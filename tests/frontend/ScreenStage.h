// The game's own application object with the build's real data (art, fonts,
// string table), emptied of its start-up screens so that one built screen at
// a time can be put up, faded in and drawn. Headless by default; the
// screenshots use the real window. Tests run from the build folder, where
// the generated data lies.
#pragma once

#include "app/CGameApp.h"
#include "app/CGameData.h"
#include "app/SAppearance.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntity.h"
#include "framework/entity/CEntityManager.h"
#include "framework/gui/CQuestionListener.h"
#include "framework/gui/CQuestionScreen.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/hgeVector.h"
#include "frontend/CCorvaneScreen.h"
#include "frontend/CCreditsScreen.h"
#include "frontend/CHelpBookScreen.h"
#include "frontend/COptionsScreen.h"
#include "frontend/CPlayMenuScreen.h"
#include "frontend/CLoadScreen.h"
#include "frontend/CMenuScreen.h"
#include "frontend/CPNameScreen.h"
#include "frontend/CPlayersScreen.h"
#include "frontend/CQuestionContScreen.h"
#include "frontend/CZeltLogoScreen.h"
#include "app/ObjectType.h"
#include "app/ToolType.h"
#include "editor/CBuildEditorScreen.h"
#include "editor/CMapEditorScreen.h"
#include "hud/story/CHistoryScreen.h"
#include "hud/story/StorySlides.h"
#include "hud/tools/CTakeToolsScreen.h"
#include "hud/tools/CToolsScreen.h"
#include "app/SLevelInfo.h"
#include "app/SPlayerProfile.h"
#include "minigames/bricks/BricksLevelStart.h"
#include "minigames/bricks/CBrickEntity.h"
#include "minigames/bricks/CBricksField.h"
#include "minigames/bricks/CBricksParser.h"
#include "minigames/bricks/CStartBrickScreen.h"
#include "minigames/gomoku/CChoiceGomokuScreen.h"
#include "minigames/gomoku/CField.h"
#include "minigames/gomoku/CGomokuField.h"
#include "minigames/gomoku/CGomokuScreen.h"
#include "minigames/puzzle/CPuzzleEntity.h"
#include "minigames/puzzle/CPuzzleField.h"
#include "minigames/puzzle/CTheGameScreenPuzzle.h"
#include "minigames/sprout/CStartSproutScreen.h"
#include "minigames/sprout/SproutSolver.h"
#include "platform/audio/AudioTest.h"
#include "platform/hge/HgeTest.h"
#include "support/ScratchFolder.h"

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace screen_stage {

using namespace OrbinFramework;

class Stage {
public:
    explicit Stage(bool realWindow) {
        hge_test::Reset();
        if (realWindow)
            ::unsetenv("TARVELO_VIDEO");
        else
            hge_test::UseNullBackend();
        audio_test::UseNullDevice();
        ::setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
        app = new CGameApp;
        ok = app->Init();
        if (ok) Clear();
    }
    ~Stage() {
        delete app;
        audio_test::UseEnvironment();
        ::unsetenv("XDG_DATA_HOME");
        g_startupFinished = true;
    }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    CEntityManager* Manager() const { return app->entityManager; }

    // Every entity gone, no profile: the next screen starts from nothing.
    void Clear() {
        for (int pass = 0; pass < 3; ++pass) {
            for (CEntity* e : Manager()->entities) e->Kill();
            Manager()->screens.clear();
            Frame(0.0f);
        }
        GetGameData()->ClearProfiles();
        g_startupFinished = true;
    }

    void Profiles(std::initializer_list<const char*> names) {
        for (const char* n : names) GetGameData()->CreateProfile(n, SAppearance());
        if (names.size()) GetGameData()->SelectProfile(*names.begin());
    }

    void Frame(float dt, float mx = -100, float my = -100) {
        app->mouseX = mx;
        app->mouseY = my;
        Manager()->Update(dt);
        hge_test::EndFrame();
    }
    // Long enough for every fade (0.5 s) and a bit of animation.
    void Settle() {
        for (int i = 0; i < 20; ++i) Frame(0.05f);
    }

    template <typename T>
    T* Add(T* e, float layer) {
        e->SetLayer(layer);
        Manager()->Add(e);
        return e;
    }
    CMenuScreen* Menu() { return Add(new CMenuScreen("Menu"), 1.2f); }

    ScratchFolder folder;
    CGameApp* app = nullptr;
    bool ok = false;
};

// The puzzle screen over the shipped level, opened without a play root.
inline CTheGameScreenPuzzle* PuzzleScreen(Stage& s, bool intro) {
    GetGameData()->GetCurrentPlayer()->GetLevelProgress(MAGIC_PLACE_PUZZLE)->hint = intro;
    auto* screen = new CTheGameScreenPuzzle;
    if (const SLevelInfo* level = GetGameData()->GetLevelPath(MAGIC_PLACE_PUZZLE, 0)) screen->LoadLevel(level->path);
    s.Manager()->Add(screen);
    s.Settle();
    return screen;
}

// Pieces laid upright at their homes join over the next frames.
inline void LayPiecesHome(CPuzzleField* field, size_t count) {
    for (size_t i = 0; i < count && i < field->pieces.size(); ++i) {
        CPuzzleEntity* p = field->pieces[i];
        p->SetAngle(0.0f);
        p->SetAbsolutePosition(p->homeX, p->homeY);
    }
}

// The gomoku screen past its intro: the choice window, or with play the
// board mid-game holding both sides' chips, a player's five with its line
// and a computer's five.
inline CGomokuScreen* GomokuBoard(Stage& s, bool play) {
    GetGameData()->GetCurrentPlayer()->GetLevelProgress(MAGIC_PLACE_GOMOKU)->hint = false;
    auto* screen = s.Add(new CGomokuScreen("gomoku"), 40.0f);
    s.Settle();
    if (!play) return screen;
    for (CEntity* e : s.Manager()->entities)
        if (auto* choice = dynamic_cast<CChoiceGomokuScreen*>(e)) choice->OnButtonPressed("PLAY");
    s.Settle();
    CGomokuField* board = screen->board;
    if (!board) return screen;
    auto put = [board](int side, int x, int y) {
        board->model->SetCell(x, y, side);
        board->PlaceChip(x, y, side);
    };
    std::vector<std::pair<int, int>> five;
    for (int x = 2; x <= 6; ++x) {
        put(CField::kPlayer, x, 4);
        five.push_back({x, 4});
    }
    board->MarkCells(five);
    board->DrawLine(five, 1);
    std::vector<std::pair<int, int>> theirs;
    for (int k = 0; k < 5; ++k) {
        put(CField::kComputer, 1 + k, 5 + k);
        theirs.push_back({1 + k, 5 + k});
    }
    board->MarkCells(theirs);
    for (auto at : {std::make_pair(7, 2), std::make_pair(8, 3), std::make_pair(3, 1)})
        put(CField::kPlayer, at.first, at.second);
    for (auto at : {std::make_pair(6, 6), std::make_pair(0, 0), std::make_pair(9, 2)})
        put(CField::kComputer, at.first, at.second);
    board->ShowAllLines();
    s.Settle();
    return screen;
}

// A story of its slides, without a listener.
inline void Story(Stage& s, const char* name, const std::vector<StorySlide>& slides) {
    auto* story = new CHistoryScreen(name, nullptr);
    for (const StorySlide& slide : slides) story->AddSlide(slide);
    s.Add(story, 40.0f);
}

// The editor's palette turned to a page.
inline void EditorPalette(Stage& s, int page) {
    CMapEditorScreen* editor = s.Add(new CMapEditorScreen("MapEditor"), 1.0f);
    s.Settle();
    auto* palette = s.Add(new CBuildEditorScreen("BuildEditorScreen", editor), 20.0f);
    s.Settle();
    for (int k = 0; k < page; ++k) palette->OnButtonPressed("next");
}

// A built screen: how to put it up from an empty stage.
struct Screen {
    const char* name;
    std::function<void(Stage&)> build;
};

inline std::vector<Screen> BuiltScreens() {
    auto message = [](Stage& s, const char* key, float dy, float layer) {
        auto* w = new CWinMiniGameScreen("exist_user", nullptr);
        const char* text = LookupText(s.app, key);
        w->SetText(text ? text : key, hgeVector(0.0f, dy));
        s.Add(w, layer);
    };
    return {
        {"logo_corvane", [](Stage& s) { s.Add(new CCorvaneScreen(), 1.1f); }},
        {"logo_zelt", [](Stage& s) { s.Add(new CZeltLogoScreen("ZeltLogoScreen"), 1.0f); }},
        {"loading",
         [](Stage& s) {
             CLoadScreen* load = s.Add(new CLoadScreen(), 1.2f);
             s.Frame(0.0f);
             load->SetAlpha(1.0f);
             load->fadingIn = false;
         }},
        {"menu",
         [](Stage& s) {
             s.Profiles({"KAI"});
             s.Menu();
         }},
        {"new_profile_first", [](Stage& s) { s.Menu(); }},
        {"new_profile",
         [](Stage& s) {
             s.Profiles({"KAI"});
             CMenuScreen* menu = s.Menu();
             s.Settle();
             s.Add(new CPNameScreen("NP", menu), 15.0f);
         }},
        // The woman chosen (her arrows shown), the name slots filled with
        // the widest letters.
        {"new_profile_woman_named",
         [](Stage& s) {
             s.Profiles({"KAI"});
             CMenuScreen* menu = s.Menu();
             s.Settle();
             CPNameScreen* screen = s.Add(new CPNameScreen("NP", menu), 15.0f);
             s.Settle();
             screen->SelectSex(false);
             screen->playerName = "WMWMWMWMW";
         }},
        {"players",
         [](Stage& s) {
             s.Profiles({"KAI", "LOUISA", "MMMMMMMMM", "WW"});
             CMenuScreen* menu = s.Menu();
             s.Settle();
             s.Add(new CPlayersScreen("PlayersScreen", menu), 10.0f);
         }},
        {"continue",
         [](Stage& s) {
             s.Profiles({"KAI"});
             CMenuScreen* menu = s.Menu();
             s.Settle();
             s.Add(new CQuestionContScreen("CONT", menu), 15.0f);
         }},
        {"question_quit",
         [](Stage& s) {
             s.Profiles({"KAI"});
             CMenuScreen* menu = s.Menu();
             s.Settle();
             auto* q = new CQuestionScreen("Q_EXIT", menu);
             q->SetText("Q_QUIT");
             s.Add(q, 1024.0f);
         }},
        {"options",
         [](Stage& s) {
             s.Profiles({"KAI"});
             s.Menu();
             s.Settle();
             s.Add(new COptionsScreen, 15.0f);
         }},
        {"pause_menu", [](Stage& s) { s.Add(new CPlayMenuScreen("MENU"), 45.0f); }},
        {"pause_options",
         [](Stage& s) {
             s.Profiles({"KAI"});
             s.Add(new CPlayMenuScreen("MENU"), 45.0f);
             s.Settle();
             s.Add(new COptionsScreen, 55.0f);
         }},
        {"help_first", [](Stage& s) { s.Add(new CHelpBookScreen, 55.0f); }},
        {"help_last",
         [](Stage& s) {
             CHelpBookScreen* book = s.Add(new CHelpBookScreen, 55.0f);
             s.Settle();
             for (int i = 0; i < 5; ++i) book->OnButtonPressed("next");
         }},
        // Credits mid-way, every line of the list passing through the box.
        {"credits",
         [](Stage& s) {
             s.Profiles({"KAI"});
             s.Menu();
             s.Settle();
             s.Add(new CCreditsScreen("credits"), 20.0f)->scroll = -300.0f;
         }},
        {"message_corrupted",
         [message](Stage& s) {
             s.Profiles({"KAI"});
             s.Menu();
             s.Settle();
             message(s, "M_PROFILES_IS_CORRUPTED", -60.0f, 43.0f);
         }},
        {"message_too_many",
         [message](Stage& s) {
             s.Profiles({"KAI"});
             s.Menu();
             s.Settle();
             message(s, "TEXT_MUCH_PLAYER", -90.0f, 46.0f);
         }},
        {"message_name_taken",
         [message](Stage& s) {
             s.Profiles({"KAI"});
             s.Menu();
             s.Settle();
             message(s, "TEXT_PLAYER_EXIST", -90.0f, 46.0f);
         }},
        // Sprout and bricks, opened without a play root.
        {"sprout_select_intro",
         [](Stage& s) {
             s.Profiles({"KAI"});
             s.Add(new CStartSproutScreen("terrain"), 47.0f);
         }},
        {"sprout_level_growing",
         [](Stage& s) {
             s.Profiles({"KAI"});
             OpenSproutLevel(3);
             s.Settle();
             auto* game = dynamic_cast<CMiniGame_1_Screen*>(s.Manager()->screens.back());
             sprout_test::OrientSproutPath(*game, sprout_test::FindSproutPath(*game));
             hge_test::PushKey(HGEK_LBUTTON, true);
             s.Frame(0.05f, 5, 590);
             // Mid-growth past the first wood bonus, whose text has gone: a
             // floating text over the cells is no framed text.
             for (int i = 0; i < 200; ++i) s.Frame(0.05f);
         }},
        {"bricks_select_two_won",
         [](Stage& s) {
             s.Profiles({"KAI"});
             SLevelProgress* progress = GetGameData()->GetCurrentPlayer()->GetLevelProgress(MAGIC_PLACE_BRICK);
             progress->hint = false;
             progress->level_cur = 2;
             s.Add(new CStartBrickScreen, 47.0f);
         }},
        {"bricks_three_heights_pair_up",
         [](Stage& s) {
             s.Profiles({"KAI"});
             CBricksField* field = BricksFieldOf(OpenBricksLevel(4));
             s.Settle();
             // A first pick stays face up while the stage settles.
             for (CBrickEntity* brick : field->bricks)
                 if (brick->IsFree() && brick->content.empty()) {
                     field->OnBrickSelected(brick);
                     break;
                 }
             s.Frame(0.1f);
         }},
        // Gomoku, opened without a play root.
        {"gomoku_intro",
         [](Stage& s) {
             s.Profiles({"KAI"});
             GetGameData()->GetCurrentPlayer()->GetLevelProgress(MAGIC_PLACE_GOMOKU)->hint = true;
             s.Add(new CGomokuScreen("gomoku"), 40.0f);
             s.Settle();
         }},
        {"gomoku_choice", [](Stage& s) { s.Profiles({"KAI"}); GomokuBoard(s, false); }},
        {"gomoku_board_lines", [](Stage& s) { s.Profiles({"KAI"}); GomokuBoard(s, true); }},
        {"gomoku_result",
         [](Stage& s) {
             s.Profiles({"KAI"});
             GomokuBoard(s, true)->OnAnswer("win", false);
             s.Settle();
         }},
        // The puzzle, opened without a play root.
        {"puzzle_intro",
         [](Stage& s) {
             s.Profiles({"KAI"});
             PuzzleScreen(s, true);
         }},
        {"puzzle_scattered_dragged_group",
         [](Stage& s) {
             s.Profiles({"KAI"});
             CTheGameScreenPuzzle* screen = PuzzleScreen(s, false);
             if (!screen->field) return;
             // The first three pieces of the top row joined, then held.
             LayPiecesHome(screen->field, 3);
             for (int i = 0; i < 5; ++i) s.Frame(0.05f);
             CPuzzleEntity* held = screen->field->pieces[0];
             hge_test::SetMouse(held->GetAbsoluteX(), held->GetAbsoluteY());
             hge_test::PushKey(HGEK_LBUTTON, true);
             s.Frame(0.05f);
         }},
        {"puzzle_complete_win",
         [](Stage& s) {
             s.Profiles({"KAI"});
             CTheGameScreenPuzzle* screen = PuzzleScreen(s, false);
             if (!screen->field) return;
             LayPiecesHome(screen->field, screen->field->pieces.size());
             for (int i = 0; i < 100; ++i) s.Frame(0.05f);
         }},
        // Both stories at their first slide.
        {"story_opening", [](Stage& s) { Story(s, "start_history", StartStorySlides()); }},
        {"story_closing", [](Stage& s) { Story(s, "end_history", EndStorySlides()); }},
        {"tools_all",
         [](Stage& s) {
             s.Profiles({"KAI"});
             for (int t = TOOLS_AX; t <= TOOLS_LASSO; ++t) GetGameData()->GetCurrentPlayer()->SetTool(t, true);
             s.Add(new CToolsScreen, 35.0f);
         }},
        {"tool_message_hammer", [](Stage& s) { s.Add(new CTakeToolsScreen(TOOLS_MOLOT), 35.0f); }},
        {"tool_message_lance", [](Stage& s) { s.Add(new CTakeToolsScreen(TOOLS_LANCE), 35.0f); }},
        {"editor_palette_1", [](Stage& s) { EditorPalette(s, 0); }},
        {"editor_palette_2", [](Stage& s) { EditorPalette(s, 1); }},
        {"editor_palette_3", [](Stage& s) { EditorPalette(s, 2); }},
        {"editor_palette_4", [](Stage& s) { EditorPalette(s, 3); }},
        {"editor_palette_5", [](Stage& s) { EditorPalette(s, 4); }},
    };
}

}  // namespace screen_stage
