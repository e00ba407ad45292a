// A game session that reaches a totem's mini-game the way a player does:
// the real application over the shipped data on the null backends, a new
// player at the menu, the storage prepared at the third-totem point of the
// task chain through the game's own profile store and island save, the
// saved game continued from the menu, then only scripted mouse and keys.
#pragma once

#include "app/IslandSessionTest.h"
#include "support/ChainStorage.h"

#include "framework/gui/CWinMiniGameScreen.h"
#include "hud/tasks/CVictoryTaskScreen.h"
#include "minigames/kit/CStartHintMiniGameScreen.h"

#include <cstdlib>
#include <functional>
#include <string>

namespace totem_games {

using namespace island_session;

class TotemGameSession : public IslandSessionTest {
protected:
    // With TARVELO_E2E_WINDOW set the session runs in the real window, for a
    // person to watch or take pictures of.
    bool RealWindow() const override { return std::getenv("TARVELO_E2E_WINDOW") != nullptr; }
    void SetUp() override {
        IslandSessionTest::SetUp();
        // Other windows on the display may take the focus: never pause.
        if (RealWindow() && app) app->hge->System_SetState(HGE_DONTSUSPEND, true);
    }
    static SPlayerProfile* Player() { return GetGameData()->GetCurrentPlayer(); }

    // The first totems finished and the third task current, saved; `edit`
    // changes the profile before the game continues from the menu.
    void ContinueAtTheThirdTotem(const std::function<void(SPlayerProfile&)>& edit) {
        ASSERT_NO_FATAL_FAILURE(StartAsNewPlayer());
        ASSERT_EQ(chain_storage::Prepare(chain_storage::ChainPoint::ThirdTotem, "TESTER"), "");
        edit(*Player());
        ASSERT_TRUE(GetGameData()->SaveProfiles());
        // The earlier victories' new-couple message was meant for an island
        // that is gone: it would cover the menu.
        for (CEntity* e : Manager()->screens)
            if (e != Find<CMenuScreen>()) e->Kill();
        Frames(2);
        ASSERT_NO_FATAL_FAILURE(PressPlay());
        ASSERT_TRUE(RunUntil([&] { return Find<CQuestionContScreen>() != nullptr; }, 5.0f));
        Frames(30);
        Click(ButtonOf(Find<CQuestionContScreen>(), "YES"));
        ASSERT_NO_FATAL_FAILURE(WaitForIsland());
    }

    // A window's or screen's button once its owner has faded in.
    void ClickWhenShown(const CEntity* owner, CMyButtonEntity* button) {
        ASSERT_NE(owner, nullptr);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(RunUntil([&] { return owner->GetAbsoluteAlpha() >= 1.0f; }, 5.0f));
        Click(button);
    }

    // The intro window of a level select, answered.
    void AnswerTheIntro() {
        ASSERT_TRUE(RunUntil([&] { return Find<CStartHintMiniGameScreen>() != nullptr; }, 5.0f));
        CStartHintMiniGameScreen* intro = Find<CStartHintMiniGameScreen>();
        ClickWhenShown(intro, intro->okButton);
        ASSERT_TRUE(RunUntil([&] { return !Find<CStartHintMiniGameScreen>(); }, 5.0f));
    }

    // No missing resource, sound or string line in the log so far.
    bool LogHasMissingLine() const {
        for (const std::string& line : hge_test::LogLines())
            if (line.find("not found") != std::string::npos || line.find("is missing") != std::string::npos ||
                line.find("-ERROR") != std::string::npos) {
                ADD_FAILURE() << line;
                return true;
            }
        return false;
    }
};

}  // namespace totem_games
