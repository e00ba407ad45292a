// A game session that reaches a totem's mini-game the way a player does:
// the real application over the shipped data on the null backends, a new
// player at the menu, the storage prepared at the third-totem point of the
// task chain through the game's own profile store and island save, the
// saved game continued from the menu, then only scripted mouse and keys.
#pragma once

#include "app/IslandSessionTest.h"
#include "support/ChainStorage.h"

#include "app/SBuildState.h"
#include "app/SLevelProgress.h"
#include "app/ToolType.h"
#include "framework/gui/CQuestionScreen.h"
#include "framework/gui/CButtonMiniGameEntity.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "frontend/CMiniGameScreen.h"
#include "hud/tasks/CVictoryTaskScreen.h"
#include "minigames/kit/CSkipButtonEntity.h"
#include "minigames/kit/CStartHintMiniGameScreen.h"

#include "framework/hge/hgeRect.h"
#include "framework/hge/hgeSprite.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace totem_games {

using namespace island_session;

// The stored profile's experience and stock elements, as users.xml holds them.
inline std::string StoredStock() {
    std::ifstream in(GetGameData()->GetProfileStorePath());
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    std::string found;
    for (const std::string tag : {"experience", "Cargo"}) {
        const size_t from = all.find("<" + tag + ">"), to = all.find("</" + tag + ">");
        found += from == std::string::npos || to == std::string::npos ? "<" + tag + " missing>"
                                                                       : all.substr(from, to - from);
    }
    return found;
}

class TotemGameSession : public IslandSessionTest {
protected:
    static SPlayerProfile* Player() { return GetGameData()->GetCurrentPlayer(); }

    // The first totems finished and the third task current, saved; `edit`
    // changes the profile before the game continues from the menu.
    void ContinueAtTheThirdTotem(const std::function<void(SPlayerProfile&)>& edit) {
        ContinueAt(chain_storage::ChainPoint::ThirdTotem, edit);
    }
    // The same at another point of the chain.
    void ContinueAt(chain_storage::ChainPoint point, const std::function<void(SPlayerProfile&)>& edit) {
        ASSERT_NO_FATAL_FAILURE(StartAsNewPlayer());
        ASSERT_EQ(chain_storage::Prepare(point, "TESTER"), "");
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

    // The third-totem point with no task window, the hammer, the site's
    // building allowed, its game's record closed with the intro seen or not,
    // and stock enough to build.
    void ContinueReadyToBuild(int siteType, int gameId, bool introPending) {
        ASSERT_NO_FATAL_FAILURE(ContinueAtTheThirdTotem([&](SPlayerProfile& p) {
            p.SetTask(static_cast<int>(GetTaskManager()->taskPaths.size()));
            p.SetTool(TOOLS_MOLOT, true);
            p.SetBuildPermission(siteType, true);
            p.GetLevelProgress(gameId)->open = false;
            p.GetLevelProgress(gameId)->hint = introPending;
            p.Cargo.Wood = 200;
            p.Cargo.Stones = 200;
        }));
    }
    // A builder sent to the untouched site; its first work saves and closes
    // the island and opens the site's game, whose record opens.
    template <typename Game>
    void FirstWorkOpens(int siteType, int gameId, Game*& screen, hgeVector& siteCell) {
        CPlayScreen* root = GetGameData()->playScreen;
        CObject* site = SendBuilderTo(siteType);
        ASSERT_NE(site, nullptr);
        siteCell = site->cell;
        EXPECT_EQ(site->buildState->Building, 0.0f);
        ASSERT_TRUE(RunUntil([&] { return Find<Game>() != nullptr; }, 240.0f)) << "the builder's first work";
        EXPECT_EQ(root->gameScreen, nullptr);
        screen = Find<Game>();
        EXPECT_FLOAT_EQ(screen->GetAbsoluteLayer(), 47.0f);
        EXPECT_TRUE(Player()->GetLevelProgress(gameId)->open);
    }

    // The shown win window has paid 50 experience; its OK brings back the
    // island from the launch save, where the site holds its first progress.
    void TakeTheWinBackToTheSite(int experienceBefore, const hgeVector& siteCell, float& progress) {
        EXPECT_EQ(Player()->experience, experienceBefore + 50);
        CWinMiniGameScreen* win = Find<CWinMiniGameScreen>("WinScreen");
        ASSERT_NO_FATAL_FAILURE(ClickWhenShown(win, win->okButton));
        ASSERT_TRUE(RunUntil([&] { return GetGameData()->playScreen->gameScreen != nullptr; }, 5.0f));
        ASSERT_NO_FATAL_FAILURE(WaitForIsland());
        CObject* rebuilt = World()->GetObjectAt(static_cast<int>(siteCell.x), static_cast<int>(siteCell.y));
        ASSERT_NE(rebuilt, nullptr);
        ASSERT_NE(rebuilt->buildState, nullptr);
        progress = rebuilt->buildState->Building;
        EXPECT_GT(progress, 0.0f);
    }

    // A window's or screen's button once shown and taking presses.
    void ClickWhenShown(const CEntity* owner, CMyButtonEntity* button) {
        ASSERT_NE(owner, nullptr);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(RunUntil([&] { return Shown(owner, button); }, 5.0f));
        Click(button);
    }

    // Escape does nothing while Skip charges; once it is charged, Escape
    // opens the leaving question, which is returned when shown.
    CQuestionScreen* EscapeAsksOnceSkipIsCharged(const CSkipButtonEntity* skip) {
        Press(HGEK_ESCAPE);
        Frames(2);
        EXPECT_EQ(Find<CQuestionScreen>(), nullptr) << "Skip still charging";
        if (!RunUntil([&] { return skip->updatable; }, 100.0f)) {
            ADD_FAILURE() << "Skip never charged";
            return nullptr;
        }
        Frames(2);
        return AskToLeave();
    }
    // Escape with Skip charged: the question, once it has faded in.
    CQuestionScreen* AskToLeave() {
        Press(HGEK_ESCAPE);
        if (!RunUntil([&] { return Find<CQuestionScreen>() && Find<CQuestionScreen>()->GetAbsoluteAlpha() >= 1.0f; },
                      3.0f)) {
            ADD_FAILURE() << "no question; " << ScreensNow();
            return nullptr;
        }
        return Find<CQuestionScreen>();
    }

    // The intro window of a level select, answered.
    void AnswerTheIntro() {
        ASSERT_TRUE(RunUntil([&] { return Find<CStartHintMiniGameScreen>() != nullptr; }, 5.0f));
        CStartHintMiniGameScreen* intro = Find<CStartHintMiniGameScreen>();
        ClickWhenShown(intro, intro->okButton);
        ASSERT_TRUE(RunUntil([&] { return !Find<CStartHintMiniGameScreen>(); }, 5.0f));
    }

    // The grown member nearest the cell (or the farthest from it), brought
    // into view and clicked; null when there is none.
    CHumanEntity* ClickGrownMemberNearest(const hgeVector& cell, bool farthest = false) {
        CTerrainEntity* world = World();
        CHumanEntity* member = nullptr;
        auto better = [&](const CHumanEntity* h) {
            const float d = (h->GetCell() - cell).Length(), best = (member->GetCell() - cell).Length();
            return farthest ? d > best : d < best;
        };
        for (CHumanEntity* h : world->humans)
            if (h->GetAge() >= CHumanEntity::kChildAge && (!member || better(h))) member = h;
        if (!member) return nullptr;
        world->CenterViewOn(member->GetCell() * CTerrainEntity::kCellSize);
        Frames(2);
        ClickAt(member->GetAbsoluteX(), member->GetAbsoluteY());
        return member;
    }

    // The starting island's site of that type; the nearest grown member (or
    // the farthest) is selected and sent there by the mouse. Null when there
    // is no such site.
    CObject* SendBuilderTo(int siteType, bool farthest = false) {
        CTerrainEntity* world = World();
        CObject* site = nullptr;
        for (CObject* o : world->objects)
            if (!o->dead && o->GetType() == siteType) site = o;
        if (!site) {
            ADD_FAILURE() << "the starting island has no site " << siteType;
            return nullptr;
        }
        const hgeVector siteCell = site->cell;
        CHumanEntity* member = ClickGrownMemberNearest(siteCell, farthest);
        if (!member) {
            ADD_FAILURE() << "no grown member";
            return nullptr;
        }
        EXPECT_TRUE(member->selected);
        world->CenterViewOn(siteCell * CTerrainEntity::kCellSize);
        Frames(2);
        // A point of the site's own picture, searched over its box.
        hgeRect box;
        site->sprite->GetBoundingBoxEx(site->GetAbsoluteX(), site->GetAbsoluteY(), site->GetAbsoluteAngle(),
                                       site->hscale, site->vscale, &box);
        bool over = false;
        float px = 0, py = 0;
        // Nearest the anchor first: farther points of a large picture may lie
        // under something standing in front of it.
        std::vector<std::pair<float, float>> points;
        for (float y = box.y1 + 5; y < box.y2; y += 10)
            for (float x = box.x1 + 5; x < box.x2; x += 10)
                if (x > 0 && x < 800 && y > 0 && y < 560) points.emplace_back(x, y);
        const float ax = site->GetAbsoluteX(), ay = site->GetAbsoluteY();
        std::stable_sort(points.begin(), points.end(), [&](const auto& a, const auto& b) {
            return std::hypot(a.first - ax, a.second - ay) < std::hypot(b.first - ax, b.second - ay);
        });
        for (const auto& [x, y] : points) {
            if (over) break;
            px = x, py = y;
            hge_test::SetMouse(px, py);
            Frames(1);
            over = site->IsMouseOver();
        }
        EXPECT_TRUE(over) << "the site's picture under the mouse, box " << box.x1 << ", " << box.y1 << " - "
                          << box.x2 << ", " << box.y2;
        ClickAt(px, py);
        EXPECT_FALSE(member->commands.empty());
        return site;
    }

    // Frames for this much game time: the application scales the engine's
    // frame time by its time scale.
    void RunGameTime(float seconds) {
        RunUntil([] { return false; }, seconds / app->timeScale);
    }

    // Free play from the main menu: a new player with every game's record
    // open and its intro seen, some stock and experience, stored; "Mini-games"
    // pressed and its menu fully shown on top.
    void OpenTheMiniGameMenu() {
        ASSERT_NO_FATAL_FAILURE(StartAsNewPlayer());
        SPlayerProfile& p = *Player();
        for (int id : {MAGIC_PLACE_REPLACE, MAGIC_PLACE_PUZZLE, MAGIC_PLACE_GOMOKU, MAGIC_PLACE_SPROUT,
                       MAGIC_PLACE_ANIMALS, MAGIC_PLACE_TAILS, MAGIC_PLACE_COMPARE, MAGIC_PLACE_BRICK}) {
            ASSERT_NE(p.GetLevelProgress(id), nullptr) << id;
            p.GetLevelProgress(id)->open = true;
            p.GetLevelProgress(id)->hint = false;
        }
        p.experience = 120;
        p.Cargo.Wood = 7;
        p.Cargo.Stones = 9;
        ASSERT_TRUE(GetGameData()->SaveProfiles());
        storedStock = StoredStock();
        ASSERT_NO_FATAL_FAILURE(PressMenuButton("MiniGame"));
        ASSERT_TRUE(RunUntil(
            [&] {
                miniGames = Find<CMiniGameScreen>();
                return miniGames && Manager()->screens.back() == miniGames && miniGames->GetAbsoluteAlpha() == 1.0f;
            },
            5.0f))
            << ScreensNow();
        EXPECT_TRUE(Find<CWinMiniGameScreen>() == nullptr) << "no reminder with every game open";
    }
    // Back in the mini-game menu, active and unlocked; the profile store,
    // written as leaving the game writes it, holds the same experience and stock.
    void ExpectTheMenuBackHavingPaidNothing() {
        ASSERT_TRUE(RunUntil(
            [&] {
                return !Manager()->screens.empty() && Manager()->screens.back() == miniGames &&
                       !miniGames->okButton->paused;
            },
            10.0f))
            << ScreensNow();
        for (CButtonMiniGameEntity* b : {miniGames->gomokuButton, miniGames->match3Button, miniGames->puzzleButton,
                                         miniGames->sproutButton, miniGames->animalsButton, miniGames->compareButton,
                                         miniGames->tailsButton, miniGames->bricksButton})
            EXPECT_FALSE(b->IsLocked()) << b->name;
        EXPECT_EQ(GetGameData()->playScreen, nullptr) << "no island behind the menu";
        ASSERT_TRUE(GetGameData()->SaveProfiles());
        EXPECT_EQ(StoredStock(), storedStock);
        EXPECT_EQ(Player()->experience, 120);
        EXPECT_FALSE(LogHasMissingLine());
    }
    CMiniGameScreen* miniGames = nullptr;
    std::string storedStock;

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
