// A game session for tests that play the game as a player does: the
// application object over the build's real data, driven only by scripted
// mouse and keys through the engine's own loop, headless (null video and
// audio) or in a real window. Tests run from the build folder, where the
// generated data lies.
#pragma once

#include "app/CGameApp.h"
#include "app/CGameData.h"
#include "app/HumanState.h"
#include "app/ObjectType.h"
#include "app/SPlayerProfile.h"
#include "app/ToolType.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/gui/CMyButtonEntity.h"
#include "frontend/CMenuScreen.h"
#include "frontend/CPNameScreen.h"
#include "frontend/CQuestionContScreen.h"
#include "hud/CNewPairHumanScreen.h"
#include "hud/CQuestionHintScreen.h"
#include "hud/story/CHistoryScreen.h"
#include "hud/tasks/CHintScreenTotem.h"
#include "hud/tasks/CNewTaskScreen.h"
#include "hud/tasks/CTaskManager.h"
#include "hud/tasks/CVictoryTaskScreen.h"
#include "objects/CGrassEntity.h"
#include "platform/audio/AudioTest.h"
#include "platform/hge/HgeTest.h"
#include "support/ScratchFolder.h"
#include "tribe/CHumanEntity.h"
#include "world/CObject.h"
#include "world/CPlayScreen.h"
#include "world/CTerrainEntity.h"
#include "world/CTerrainScreen.h"
#include "world/SCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <typeinfo>

namespace island_session {

using namespace OrbinFramework;

// The game's own frame: 1.55 / 60 s.
constexpr float kDt = 1.55f / 60.0f;

class IslandSessionTest : public ::testing::Test {
protected:
    // The real window instead of the null backend; TARVELO_E2E_WINDOW set
    // shows any session there, for a person to watch.
    virtual bool RealWindow() const { return std::getenv("TARVELO_E2E_WINDOW") != nullptr; }

    void SetUp() override {
        ResetBackends();
        // TARVELO_E2E_STORAGE keeps the run's storage in a folder of one's
        // own, for a windowed game to continue what the run saved.
        const char* storage = std::getenv("TARVELO_E2E_STORAGE");
        ::setenv("XDG_DATA_HOME", storage ? storage : folder.Path().c_str(), 1);
        StartApplication();
    }
    // The real window or the null one; never a sound device.
    void ResetBackends() {
        hge_test::Reset();
        if (RealWindow())
            ::unsetenv("TARVELO_VIDEO");
        else
            hge_test::UseNullBackend();
        audio_test::UseNullDevice();
    }
    // The application on the chosen backend, over the storage folder.
    void StartApplication() {
        // Each frame lasts kDt, also in the real window, which then only draws.
        hge_test::SetFrameDelta(kDt);
        // The task list lives for the process; each application reads it anew.
        GetTaskManager()->taskPaths.clear();
        app = new CGameApp;
        ASSERT_TRUE(app->Init());
        app->hge->Random_Seed(0);
        // Other windows may take the focus: never pause.
        if (RealWindow()) app->hge->System_SetState(HGE_DONTSUSPEND, true);
    }
    // The window closed with the game open, then the game started again over
    // the same storage folder as a new process: no profiles in memory.
    // `beforeStart` sets what the new start is given (its launch options).
    void RestartApplication(const std::function<void()>& beforeStart = {}) {
        app->OnExit();
        for (int i = 0; i < 10 && hge_test::StepFrame(); ++i) {
        }
        delete app;
        app = nullptr;
        ResetBackends();
        GetGameData()->ClearProfiles();
        if (beforeStart) beforeStart();
        StartApplication();
    }
    void TearDown() override {
        delete app;
        audio_test::UseEnvironment();
        ::unsetenv("XDG_DATA_HOME");
        g_startupFinished = true;
    }

    CEntityManager* Manager() const { return app->entityManager; }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(hge_test::StepFrame());
    }
    // Frames until the condition holds, at most the given frame time. Every
    // frame lasts kDt, in the real window too: the test's clock is the game's.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0; t < seconds; t += kDt) {
            if (done()) return true;
            if (!hge_test::StepFrame()) {
                stepRefused = true;
                return false;
            }
        }
        return done();
    }

    // What a failed wait saw: the screen stack with each screen's alpha.
    std::string ScreensNow() const {
        std::string s = stepRefused ? "the engine stopped stepping; screens:" : "screens:";
        for (const CEntity* e : Manager()->screens)
            s += " " + (e->name.empty() ? std::string(typeid(*e).name()) : e->name) + "@" +
                 std::to_string(e->GetAbsoluteAlpha());
        return s;
    }
    bool stepRefused = false;

    // A live entity of type T with the name, when one is given.
    template <typename T>
    T* Find(const std::string& entityName = {}) const {
        for (auto* list : {&Manager()->entities, &Manager()->pending})
            for (CEntity* e : *list)
                if (T* t = dynamic_cast<T*>(e); t && !e->dead && (entityName.empty() || e->name == entityName))
                    return t;
        return nullptr;
    }
    // The live button of that name under the given parent entity.
    CMyButtonEntity* ButtonOf(const CEntity* owner, const std::string& buttonName) const {
        for (CEntity* e : Manager()->entities) {
            auto* b = dynamic_cast<CMyButtonEntity*>(e);
            if (!b || b->dead || b->name != buttonName) continue;
            for (const CEntity* p = b->parent; p; p = p->parent)
                if (p == owner) return b;
        }
        return nullptr;
    }
    // The window has faded in and its button is there.
    static bool Shown(const CEntity* owner, const CMyButtonEntity* button) {
        return owner->GetAbsoluteAlpha() >= 1.0f && button;
    }
    bool Shown(const CEntity* owner, const std::string& buttonName) const {
        return Shown(owner, ButtonOf(owner, buttonName));
    }

    void Press(int key) {
        hge_test::PushKey(key, true);
        Frames(1);
        hge_test::PushKey(key, false);
        Frames(1);
    }
    void ClickAt(float x, float y) {
        hge_test::SetMouse(x, y);
        Frames(1);
        Press(HGEK_LBUTTON);
    }
    void Click(const CEntity* e) {
        ASSERT_NE(e, nullptr);
        ClickAt(e->GetAbsoluteX(), e->GetAbsoluteY());
    }

    CTerrainEntity* World() const { return GetGameData()->GetTerrain(); }
    // The screen point of a cell's middle.
    float ScreenX(const CTerrainEntity* w, float i) const { return w->GetAbsoluteX() + i * 20 + 10; }
    float ScreenY(const CTerrainEntity* w, float j) const { return w->GetAbsoluteY() + j * 20 + 10; }
    bool OnScreen(const CTerrainEntity* w, const hgeVector& cell) const {
        const float x = ScreenX(w, cell.x), y = ScreenY(w, cell.y);
        return x > 40 && x < 760 && y > 40 && y < 440;
    }

    // No object's picture and no member's body at the cell's middle: a click
    // there is on the ground.
    bool NothingUnderTheMouseAt(CTerrainEntity* w, const hgeVector& cell) {
        hge_test::SetMouse(ScreenX(w, cell.x), ScreenY(w, cell.y));
        Frames(1);
        for (CObject* o : w->objects)
            if (o->IsMouseOver()) return false;
        for (CHumanEntity* h : w->humans)
            if (h->IsMouseOverBody()) return false;
        return true;
    }

    // From the start-up screens through the new player's name to the menu.
    void StartAsNewPlayer() {
        ASSERT_TRUE(RunUntil([&] { return Find<CPNameScreen>() && Find<CPNameScreen>()->GetAbsoluteAlpha() == 1.0f; },
                             40.0f))
            << "the name screen opens for a first player; " << ScreensNow();
        for (char c : std::string("TESTER")) {
            hge_test::PushChar(c);
            Frames(1);
        }
        Press(HGEK_ENTER);
        ASSERT_TRUE(RunUntil([&] { return !Find<CPNameScreen>() && GetGameData()->GetCurrentPlayer(); }, 5.0f));
        ASSERT_EQ(GetGameData()->GetCurrentPlayer()->name, "TESTER");
    }

    // "Play" from the menu once it is fully shown.
    void PressPlay() { PressMenuButton("Play"); }
    // The main menu's button of that name once the menu is on top and fully shown.
    void PressMenuButton(const std::string& buttonName) {
        CMenuScreen* menu = nullptr;
        ASSERT_TRUE(RunUntil(
            [&] {
                menu = Find<CMenuScreen>();
                return menu && !Manager()->screens.empty() && Manager()->screens.back() == menu &&
                       menu->GetAbsoluteAlpha() == 1.0f;
            },
            10.0f))
            << ScreensNow();
        Click(ButtonOf(menu, buttonName));
    }

    // A new game opens with the story: each of its three slides is left
    // with Escape once "Continue" takes it.
    void ThroughTheOpeningStory() {
        ASSERT_TRUE(RunUntil([&] { return Find<CHistoryScreen>() != nullptr; }, 10.0f)) << ScreensNow();
        for (size_t left = 3; left-- > 0;) {
            ASSERT_TRUE(RunUntil(
                [&] {
                    CHistoryScreen* story = Find<CHistoryScreen>();
                    return story && story->slide && story->slides.size() == left && !story->continueButton->paused;
                },
                10.0f))
                << "slide " << 3 - left;
            Press(HGEK_ESCAPE);
        }
        ASSERT_TRUE(RunUntil([&] { return !Find<CHistoryScreen>(); }, 5.0f));
    }

    // The island on top and faded in, its question and windows answered.
    // A new game's opening story, when it comes first, is gone through.
    void WaitForIsland() {
        ASSERT_TRUE(RunUntil(
            [&] { return Find<CHistoryScreen>() || (World() && World()->GetAbsoluteAlpha() == 1.0f); }, 10.0f))
            << ScreensNow();
        if (Find<CHistoryScreen>()) {
            ASSERT_NO_FATAL_FAILURE(ThroughTheOpeningStory());
        }
        ASSERT_TRUE(RunUntil([&] { return World() && World()->GetAbsoluteAlpha() == 1.0f; }, 10.0f)) << ScreensNow();
    }

    // From the start: a new player, "Play", no tutorial hints, the first
    // task window confirmed; the island on screen.
    void StartNewGame() {
        ASSERT_NO_FATAL_FAILURE(StartAsNewPlayer());
        ASSERT_NO_FATAL_FAILURE(PressPlay());
        ASSERT_NO_FATAL_FAILURE(ThroughTheOpeningStory());
        ASSERT_NO_FATAL_FAILURE(WaitForIsland());
        ASSERT_TRUE(RunUntil([&] { return Find<CQuestionHintScreen>() != nullptr; }, 5.0f));
        Frames(30);
        Click(ButtonOf(Find<CQuestionHintScreen>(), "NO"));
        ASSERT_TRUE(RunUntil([&] { return Find<CNewTaskScreen>() && Shown(Find<CNewTaskScreen>(), "OK"); }, 10.0f));
        Click(ButtonOf(Find<CNewTaskScreen>(), "OK"));
        ASSERT_TRUE(RunUntil([&] { return !Find<CNewTaskScreen>(); }, 5.0f));
        Frames(10);
    }

    // A new player, "Play", the opening story and "Help" for the tutorial.
    void StartWithHints() {
        ASSERT_NO_FATAL_FAILURE(StartAsNewPlayer());
        ASSERT_NO_FATAL_FAILURE(PressPlay());
        ASSERT_NO_FATAL_FAILURE(WaitForIsland());
        ASSERT_TRUE(RunUntil([&] { return Find<CQuestionHintScreen>() != nullptr; }, 5.0f));
        Frames(30);
        Click(ButtonOf(Find<CQuestionHintScreen>(), "YES"));
        ASSERT_TRUE(RunUntil([&] { return !Find<CQuestionHintScreen>(); }, 5.0f));
        ASSERT_TRUE(GetGameData()->GetCurrentPlayer()->use_hint);
    }

    // Confirms a victory or task window, or a task's new-couple message,
    // that shows fully; the island pauses under it.
    void ConfirmTaskWindow() {
        if (auto* victory = Find<CVictoryTaskScreen>(); victory && !victory->slideIn && !victory->slideOut)
            Click(ButtonOf(victory, "OK"));
        CNewTaskScreen* window = Find<CNewTaskScreen>();
        if (window && Shown(window, "OK")) Click(ButtonOf(window, "OK"));
        auto* couple = Find<CNewPairHumanScreen>();
        if (couple && Shown(couple, "OK")) Click(ButtonOf(couple, "OK"));
    }
    // No task window or message left over the island.
    bool NoTaskWindow() const {
        return !Find<CVictoryTaskScreen>() && !Find<CNewTaskScreen>() && !Find<CNewPairHumanScreen>();
    }
    // The game runs on for that long, each window confirmed as it shows.
    void ConfirmTaskWindows(float seconds) {
        RunUntil(
            [&] {
                ConfirmTaskWindow();
                return false;
            },
            seconds);
        ASSERT_FALSE(stepRefused) << ScreensNow();
    }

    // The first member the player can see (its feet stand lower, by the HUD).
    CHumanEntity* MemberInView() const {
        for (CHumanEntity* h : World()->humans)
            if (OnScreen(World(), h->GetCell() - hgeVector(0, 3))) return h;
        return nullptr;
    }

    // Open ground a few cells from the member, in view, that no picture or
    // body covers; (-1, -1) when there is none.
    hgeVector OpenGroundNear(const CHumanEntity* member) {
        CTerrainEntity* world = World();
        for (int d = 6; d < 14; ++d)
            for (const hgeVector& o : {hgeVector(-d, -d), hgeVector(d, -d), hgeVector(-d, -d / 2), hgeVector(d, -d / 2),
                                       hgeVector(0, -d), hgeVector(-d, 0), hgeVector(d, 0)}) {
                const hgeVector c = member->GetCell() + o;
                if (world->IsCellPassable(int(c.x), int(c.y)) && world->IsCellFree(int(c.x), int(c.y)) &&
                    OnScreen(world, c) && NothingUnderTheMouseAt(world, c))
                    return c;
            }
        return hgeVector(-1, -1);
    }

    // A click on the member's body selects it alone; false when every point
    // of its body lies under another member or it is not to be seen.
    bool TryClickOnBody(CHumanEntity* member) {
        World()->SetViewPosition(hgeVector(400.0f - member->GetCell().x * 20.0f, 300.0f - member->GetCell().y * 20.0f));
        Frames(2);
        for (float dy : {-30.0f, -10.0f, -50.0f, 10.0f})
            for (float dx : {0.0f, -8.0f, 8.0f}) {
                hge_test::SetMouse(member->GetAbsoluteX() + dx, member->GetAbsoluteY() + dy);
                Frames(1);
                int others = 0;
                for (CHumanEntity* h : World()->humans) others += h != member && h->IsMouseOverBody();
                if (member->IsMouseOverBody() && others == 0) {
                    Press(HGEK_LBUTTON);
                    return member->selected;
                }
            }
        return false;
    }
    // The object a click at the mouse aims at: of the pictures under it, the
    // last with the highest order.
    CObject* TopObjectUnderMouse() const {
        CObject* top = nullptr;
        for (CObject* o : World()->objects)
            if (o->IsMouseOver() && !(top && top->order > o->order)) top = o;
        return top;
    }
    // A click on the object's picture where it is the top picture and no
    // member stands in front, nearest its anchor; pictures rise above it.
    // Wide flat pictures are searched further out. A fern is taken before
    // the buildings round it.
    void ClickOnObject(CObject* object) {
        ASSERT_NE(object, nullptr);
        const bool fern = dynamic_cast<CGrassEntity*>(object) != nullptr;
        World()->SetViewPosition(hgeVector(400.0f - object->cell.x * 20.0f, 300.0f - object->cell.y * 20.0f));
        Frames(2);
        auto tryAt = [&](float dx, float dy) {
            const float x = object->GetAbsoluteX() + dx, y = object->GetAbsoluteY() + dy;
            // Off the edge arrows' zones: resting there would scroll the view
            // under the search.
            if (x < 30 || x >= 770 || y < 30 || y >= 420) return false;
            hge_test::SetMouse(x, y);
            Frames(1);
            bool body = false;
            for (CHumanEntity* h : World()->humans) body |= h->IsMouseOverBody();
            if (body || !(fern ? object->IsMouseOver() : TopObjectUnderMouse() == object)) return false;
            ClickAt(x, y);
            return true;
        };
        for (float dy = 10; dy >= -120; dy -= 10)
            for (float dx : {10.0f, 0.0f, 20.0f, -10.0f, 30.0f, -20.0f, 40.0f})
                if (tryAt(dx, dy)) return;
        for (float dy = 150; dy >= -150; dy -= 30)
            for (float dx = -400; dx <= 200; dx += 40)
                if (tryAt(dx, dy)) return;
        FAIL() << "no free point of the object's picture";
    }
    // The bare palm in view nearest to the member.
    CObject* BarePalmInView(const CHumanEntity* member) const {
        CObject* palm = nullptr;
        float best = 1e9f;
        for (CObject* o : World()->objects) {
            const int type = o->GetType();
            if (type != PALM_1_EMPTY && type != PALM_2_EMPTY && type != PALM_3_EMPTY) continue;
            const hgeVector d = o->cell - member->GetCell();
            if (OnScreen(World(), o->cell) && std::fabs(d.x) + std::fabs(d.y) < best) {
                best = std::fabs(d.x) + std::fabs(d.y);
                palm = o;
            }
        }
        return palm;
    }
    // The palm's picture stands above its anchor cell: a click on its trunk.
    void ClickOnTrunk(const CObject* palm) { ClickAt(palm->GetAbsoluteX() + 10, palm->GetAbsoluteY() - 20); }

    ScratchFolder folder;
    CGameApp* app = nullptr;
};

}  // namespace island_session
