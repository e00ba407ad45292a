// The new-task and victory windows, the island screen's task wiring and the
// world's goal test.
#include "hud/IslandGameFixture.h"

#include "app/HintId.h"
#include "app/ObjectType.h"
#include "framework/entity/CTimer.h"
#include "framework/entity/CTwigEntity.h"
#include "framework/gui/CMyButtonEntity.h"
#include "hud/story/CHintGlobalScreen.h"
#include "hud/tasks/CNewTaskScreen.h"
#include "hud/tasks/CTask.h"
#include "hud/tasks/CTaskButtonEntity.h"
#include "hud/tasks/CTaskManager.h"
#include "hud/tasks/CVictoryTaskScreen.h"

namespace hud_test {
namespace {

// Starts each test with a list of two tasks, the player at number 0 and no window shown yet. Tests
// that need a task at once load it themselves; the others leave that to ShowTaskScreen.
class TaskWindowsTest : public IslandGameTest {
protected:
    void SetUp() override {
        IslandGameTest::SetUp();
        saved = Tasks()->taskPaths;
        Tasks()->taskPaths.clear();
        // Task 0 opens HUT_1 at every start; its goal is 5 wood.
        AddTask("<task type='collection'><types><a>woods</a></types><value>5</value>"
                "<start><cell command='OPEN_BUILD' cell='HUT_1'/></start>"
                "<victory><cell command='FAST_HINT' hint='HINT_FAST_TOTEM_1'/></victory></task>");
        AddTask("<task type='build'><types><a>HUT_SHAMAN</a></types><value>1</value></task>");
        // Pending hints can hold windows and their buttons back, so hints are off unless a test
        // asks for them.
        Player()->use_hint = false;
        Player()->Cargo.Clear();  // the goal of task 0 is not met yet
        Player()->SetTask(0);
        Player()->SetShowTask(false);
    }
    void TearDown() override {
        Tasks()->DeleteCurrentTask();
        Tasks()->taskPaths = saved;
        IslandGameTest::TearDown();
    }

    static CTaskManager* Tasks() { return GetTaskManager(); }

    void AddTask(const std::string& xml) {
        const std::string file = "task_" + std::to_string(Tasks()->taskPaths.size()) + ".xml";
        folder.Write(file, xml);
        Tasks()->taskPaths.push_back(folder.File(file));
    }

    // Enter is the hot key of both the new-task window's OK and the victory band's cross, so this
    // closes either. Press and release take a frame each.
    void PressOk() {
        Frame(400, 300, {{HGEK_ENTER, true}});
        Frame(400, 300, {{HGEK_ENTER, false}});
    }

    std::vector<std::string> saved;

public:
    // Public because the free function QuitWith uses them, and it cannot reach the fixture's
    // protected members.
    void Step() { Frame(400, 300); }
    // Destroys the engine and with it the running game; the screen and world pointers must not be
    // used afterwards.
    void Quit() { engine.reset(); }
};

TEST_F(TaskWindowsTest, ShowTaskScreenRefusesAsTheIslandScreenSays) {
    // Forcing overrides a pending hint and the already-shown mark, but neither a paused island
    // screen nor a task that cannot be loaded. An open panel and pending hints matter only to a
    // player who has hints on.
    const struct {
        const char* what;
        bool hints;
        std::vector<int> pending;
        bool panel, showTask, forced, paused, taskFileBroken;
        bool opens;
    } cases[] = {
        {"a player without hints", false, {HINT_FAST_BTTN_TOOL, HINT_BTTN_TASK}, false, false, false, false, false, true},
        {"hints on, nothing pending", true, {}, false, false, false, false, false, true},
        {"hints on, tool hint pending", true, {HINT_FAST_BTTN_TOOL}, false, false, false, false, false, false},
        {"hints on, task hint pending", true, {HINT_BTTN_TASK}, false, false, false, false, false, false},
        {"hints on, a panel open", true, {}, true, false, false, false, false, false},
        {"hints on, task hint pending, forced", true, {HINT_BTTN_TASK}, false, false, true, false, false, true},
        {"already shown", false, {}, false, true, false, false, false, false},
        {"already shown, forced", false, {}, false, true, true, false, false, true},
        {"island screen paused", false, {}, false, false, true, true, false, false},
        {"no task loads", false, {}, false, false, true, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Tasks()->DeleteCurrentTask();
        Player()->use_hint = c.hints;
        Player()->SetShowTask(c.showTask);
        // The list has two entries, so number 5 is outside it and no task can be loaded.
        Player()->SetTask(c.taskFileBroken ? 5 : 0);
        world->pendingHints = c.pending;
        CHintGlobalScreen* panel = c.panel ? new CHintGlobalScreen : nullptr;
        if (panel) Manager()->Add(panel);
        screen->paused = c.paused;
        EXPECT_EQ(screen->ShowTaskScreen(false, c.forced), c.opens);
        EXPECT_EQ(CNewTaskScreen::OpenCount, c.opens ? 1 : 0);
        // The task is loaded before hints and the already-shown mark are looked at, so a refusal
        // for those reasons still leaves a current task. A paused screen refuses before loading.
        EXPECT_EQ(Tasks()->currentTask != nullptr, !c.paused && !c.taskFileBroken);
        if (c.opens) {
            auto* window = Find<CNewTaskScreen>();
            EXPECT_FLOAT_EQ(window->layer, 35.0f);
            EXPECT_FLOAT_EQ(window->x, 400.0f);
            // Opening the window stops the timer, which has nothing left to offer.
            EXPECT_EQ(screen->taskTimer, nullptr);
            EXPECT_FALSE(screen->ShowTaskScreen(false, true));  // one window at a time
            window->CloseImmediately();
            Tasks()->DeleteCurrentTask();  // its start commands are not under test here
        }
        screen->paused = false;
        if (panel) panel->CloseImmediately();
        // Frames for the closed window and panel to go. While the open count stayed at 1, the next
        // case would be refused for the wrong reason.
        Frame(400, 300);
        Frame(400, 300);
        EXPECT_EQ(CNewTaskScreen::OpenCount, 0);
        // An opened window has cleared the timer, so it is started anew; otherwise the null check
        // of the next case would prove nothing.
        screen->StartTaskTimer();
    }
    screen->Close();
    // A closed island screen refuses even a forced victory window.
    EXPECT_FALSE(screen->ShowTaskScreen(true, true));
}

TEST_F(TaskWindowsTest, TheTimerOffersTheWindowEveryNineSecondsUntilItOpens) {
    Player()->SetShowTask(true);
    screen->StartTaskTimer();
    // Twenty seconds hold two ticks, at 9 and 18. Both are refused because the task counts as
    // shown, yet the timer must live on.
    Run(20.0f, 0.5f);
    EXPECT_EQ(CNewTaskScreen::OpenCount, 0);
    ASSERT_NE(screen->taskTimer, nullptr);
    Player()->SetShowTask(false);
    // The next tick falls at 27 seconds, 7 seconds into this run, and now finds the mark cleared.
    Run(8.5f, 0.5f);
    EXPECT_EQ(CNewTaskScreen::OpenCount, 1);
    EXPECT_EQ(screen->taskTimer, nullptr);
    // Opening sets the mark, so the same task is not offered again by itself.
    EXPECT_TRUE(Player()->show_task);
}

TEST_F(TaskWindowsTest, NewTaskWindowRunsTheStartCommandsAtEveryClose) {
    // Forbidden beforehand, so that the permission found later can only come from the task's
    // OPEN_BUILD command.
    Player()->SetBuildPermission(HUT_1, false);
    ASSERT_TRUE(screen->ShowTaskScreen(false, true));
    auto* window = Find<CNewTaskScreen>();
    EXPECT_EQ(window->twigs.size(), 11u);
    EXPECT_TRUE(OnStack(window));
    EXPECT_TRUE(screen->paused);
    Run(1.0f);
    PressOk();
    // OK only starts the fade-out. The start commands run when the window has gone, so the hut is
    // still forbidden at this point and allowed a second later.
    EXPECT_TRUE(window->closeWhenFaded);
    EXPECT_FALSE(Player()->IsBuildAllowed(HUT_1));
    Run(1.0f);
    EXPECT_EQ(CNewTaskScreen::OpenCount, 0);
    EXPECT_TRUE(Player()->IsBuildAllowed(HUT_1));
    EXPECT_FALSE(OnStack(window));

    // "Task" reopens it; closing runs the commands again.
    Player()->SetBuildPermission(HUT_1, false);
    screen->OnButtonPressed("Task");
    EXPECT_EQ(CNewTaskScreen::OpenCount, 1);
    Run(1.0f);
    PressOk();
    Run(1.0f);
    EXPECT_TRUE(Player()->IsBuildAllowed(HUT_1));
}

TEST_F(TaskWindowsTest, OkWaitsForTheMaterialHintOnlyForAHintUser) {
    for (bool hints : {true, false}) {
        SCOPED_TRACE(hints ? "hint user" : "no hints");
        Player()->use_hint = hints;
        world->pendingHints = {HINT_FAST_CERTAIN_MATERAIL};
        ASSERT_TRUE(screen->ShowTaskScreen(false, true));
        auto* window = Find<CNewTaskScreen>();
        window->OnButtonPressed("OK");
        // With hints on, the pending material hint has to be shown first and OK does not close the
        // window. Without hints the same pending entry is ignored.
        EXPECT_EQ(window->closeWhenFaded, !hints);
        window->CloseImmediately();
        Frame(400, 300);
        Frame(400, 300);
        // The pass with hints can leave a hint panel open; it is closed so that the second pass
        // begins without one.
        if (CHintGlobalScreen* panel = Find<CHintGlobalScreen>()) panel->CloseImmediately();
        Frame(400, 300);
    }
}

TEST_F(TaskWindowsTest, NewTaskWindowAsksForItsHintsOnceFullyShown) {
    Player()->use_hint = true;
    Tasks()->LoadTask(1);  // a build task
    world->pendingHints = {HINT_FAST_NEW_TASK_SCREEN, HINT_FAST_CERTAIN_MATERAIL};
    ASSERT_TRUE(screen->ShowTaskScreen(false, true));
    auto* window = Find<CNewTaskScreen>();
    // After a tenth of a second the window is still fading in, and a hint asked for now would
    // point at a half-shown window.
    Frame(400, 300, {}, 0.1f);
    EXPECT_EQ(Count<CHintGlobalScreen>(), 0);  // still fading in
    Run(1.0f);
    auto* first = Find<CHintGlobalScreen>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->hintId, HINT_FAST_NEW_TASK_SCREEN);
    // One layer above the window it explains, wherever that window lies.
    EXPECT_FLOAT_EQ(first->layer, window->GetAbsoluteLayer() + 1);
    EXPECT_EQ(first->pointer, nullptr);
    Run(1.0f);
    // A click anywhere dismisses the first panel, and the second hint follows by itself. That one
    // has a pointer, the first has none.
    Frame(10, 10, {{HGEK_LBUTTON, true}});
    Run(1.0f);
    auto* second = Find<CHintGlobalScreen>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->hintId, HINT_FAST_CERTAIN_MATERAIL);
    EXPECT_NE(second->pointer, nullptr);
    window->OnButtonPressed("OK");
    // The second hint is still on the screen, so OK is refused; after the next click the same
    // press closes the window.
    EXPECT_FALSE(window->closeWhenFaded);
    Run(1.0f);
    Frame(10, 10, {{HGEK_LBUTTON, true}});
    Run(1.0f);
    window->OnButtonPressed("OK");
    EXPECT_TRUE(window->closeWhenFaded);
}

// Each window's control, once its window stands still: place on the screen,
// hit size and hot key.
TEST_F(TaskWindowsTest, EachWindowsControlStandsWhereItBelongs) {
    Tasks()->LoadTask(0);
    const struct {
        const char* what;
        bool victory;
        float x, y, w, h;
    } cases[] = {
        {"the new-task window's OK", false, 400, 550, 120, 50},
        {"the victory band's cross", true, 700, 130, 58, 52},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(screen->ShowTaskScreen(c.victory, true));
        // Long enough for the fade or the slide to end; positions measured during the slide would
        // depend on the time step.
        Run(1.5f);
        // Both branches are cast to the common base, because the conditional operator finds no
        // common type for two unrelated pointer classes.
        CEntity* window = c.victory ? static_cast<CEntity*>(Find<CVictoryTaskScreen>())
                                    : static_cast<CEntity*>(Find<CNewTaskScreen>());
        ASSERT_NE(window, nullptr);
        const CMyButtonEntity* button =
            c.victory ? Find<CVictoryTaskScreen>()->closeButton : Find<CNewTaskScreen>()->okButton;
        EXPECT_FLOAT_EQ(button->GetAbsoluteX(), c.x);
        EXPECT_FLOAT_EQ(button->GetAbsoluteY(), c.y);
        EXPECT_FLOAT_EQ(button->hitRect.x2 - button->hitRect.x1, c.w);
        EXPECT_FLOAT_EQ(button->hitRect.y2 - button->hitRect.y1, c.h);
        EXPECT_EQ(button->hotKeys, std::vector<int>{HGEK_ENTER});
        if (c.victory) {
            EXPECT_FLOAT_EQ(window->GetAbsoluteY(), 0.0f) << "the band rests at the screen's top";
        } else {
            // Only the new-task window is closed here. The victory band stays open, which works
            // because its case is the last one.
            Find<CNewTaskScreen>()->CloseImmediately();
        }
        Run(0.2f);
    }
}

TEST_F(TaskWindowsTest, TheWorldTestsTheGoalOnlyWhileNoTaskWindowIsOpen) {
    Tasks()->LoadTask(0);
    Player()->Cargo.Wood = 5;
    ASSERT_TRUE(screen->ShowTaskScreen(false, true));
    auto* window = Find<CNewTaskScreen>();
    // Opening the window paused the island. Both the screen and the world are set running again,
    // so that the open window alone can be what holds the goal test back.
    screen->paused = false;  // even with the island running
    world->Resume();
    Frame(400, 300);
    EXPECT_EQ(Count<CVictoryTaskScreen>(), 0);
    window->CloseImmediately();
    // With the window gone the world tests the goal again and finds the 5 wood that were there all
    // along.
    Run(0.5f);
    EXPECT_EQ(Count<CVictoryTaskScreen>(), 1);
    EXPECT_TRUE(Tasks()->currentTask->done);
}

TEST_F(TaskWindowsTest, VictoryWindowSlidesAndAdvancesTheChain) {
    Tasks()->LoadTask(0);
    Player()->Cargo.Wood = 5;
    Player()->experience = 10;
    // The timer is removed by hand, so the one found at the end must have been started by the
    // closing of the victory window.
    if (screen->taskTimer) screen->taskTimer->Kill();
    screen->taskTimer = nullptr;
    Run(0.3f);
    auto* window = Find<CVictoryTaskScreen>();
    ASSERT_NE(window, nullptr);
    EXPECT_FLOAT_EQ(window->layer, 35.0f);
    // The mark is cleared for the next task; if it stayed set, the timer would find that task
    // already shown.
    EXPECT_FALSE(Player()->show_task);
    EXPECT_TRUE(OnStack(window));
    // The band slides in from above the screen, so its y is negative until it rests at 0.
    EXPECT_LT(window->GetAbsoluteY(), 0.0f);
    Run(0.5f);
    // The press comes before the band has settled and must still count. The window is there 0.9
    // seconds later and gone within a further 0.5.
    PressOk();  // still sliding in
    const float from = window->GetAbsoluteY();
    Run(0.9f);
    EXPECT_EQ(Find<CVictoryTaskScreen>(), window);
    Run(0.5f);
    EXPECT_EQ(Count<CVictoryTaskScreen>(), 0);
    EXPECT_GT(from, -130.0f);
    EXPECT_FALSE(OnStack(window));
    EXPECT_EQ(Player()->task, 1);
    // A victory is worth 50 experience: 10 + 50 = 60.
    EXPECT_EQ(Player()->experience, 60);
    EXPECT_TRUE(world->IsHintPending(HINT_FAST_TOTEM_1));
    EXPECT_EQ(Tasks()->currentTask, nullptr);  // loaded again by the timer
    ASSERT_NE(screen->taskTimer, nullptr);
    // Just over one nine-second period, so the timer ticks once and loads and offers task 1.
    Run(9.5f, 0.5f);
    EXPECT_EQ(CNewTaskScreen::OpenCount, 1);
    ASSERT_NE(Tasks()->currentTask, nullptr);
    EXPECT_EQ(Tasks()->currentTask->kindName, "build");
}

TEST_F(TaskWindowsTest, TheLastVictoryOrABrokenNextFileLeavesTheTimerStopped) {
    for (bool broken : {false, true}) {
        SCOPED_TRACE(broken ? "next file broken" : "last task of the list");
        // In the first pass the list ends at number 1, so number 2 is outside it. In the second,
        // number 2 exists, but its XML is never closed and cannot be read.
        if (broken) AddTask("<task type='build'>");
        Player()->SetTask(1);
        Player()->experience = 0;
        Tasks()->LoadTask(1);
        if (screen->taskTimer) screen->taskTimer->Kill();
        screen->taskTimer = nullptr;
        ASSERT_TRUE(screen->ShowTaskScreen(true, false));
        Run(1.5f);
        PressOk();
        Run(1.5f);
        EXPECT_EQ(Count<CVictoryTaskScreen>(), 0);
        // The player's number moves on to 2 although nothing can be loaded there, and the
        // experience is given as usual.
        EXPECT_EQ(Player()->task, 2);
        EXPECT_EQ(Player()->experience, 50);
        EXPECT_EQ(Tasks()->currentTask, nullptr);
        EXPECT_EQ(screen->taskTimer, nullptr);
        // Longer than the timer's nine seconds, so a timer still running would have had its chance
        // to open a window.
        Run(10.0f, 0.5f);
        EXPECT_EQ(CNewTaskScreen::OpenCount, 0);
    }
}

TEST_F(TaskWindowsTest, AMetBuildGoalOpensOneVictoryWindow) {
    Describe(920, HUT_SHAMAN, {"X"});
    ASSERT_NE(world->CreateObject(920, hgeVector(20, 20), false), nullptr);
    Player()->SetTask(1);
    Tasks()->LoadTask(1);
    // A full second of frames with the goal met the whole time must still give a single window.
    Run(1.0f);
    EXPECT_EQ(Count<CVictoryTaskScreen>(), 1);
    PressOk();
    Run(3.0f);
    // The hut still stands, but the task it fulfilled is over, so no second victory follows.
    EXPECT_EQ(Count<CVictoryTaskScreen>(), 0);
    EXPECT_EQ(Player()->task, 2);
}

TEST_F(TaskWindowsTest, NumLockWinsTheTaskOnlyWithDebugInfo) {
    Tasks()->LoadTask(0);
    for (int debug : {0, 1}) {
        // The pass without debug info comes first, because the pass with it leaves a window open
        // and the expected count equals the setting, 0 and then 1.
        SCOPED_TRACE(debug);
        SetDebugInfo(debug);
        Frame(400, 300, {{HGEK_NUMLOCK, true}});
        Frame(400, 300, {{HGEK_NUMLOCK, false}});
        EXPECT_EQ(Count<CVictoryTaskScreen>(), debug);
    }
    SetDebugInfo(0);
}

TEST_F(TaskWindowsTest, TheTaskButtonAreaTakesNoIslandClick) {
    screen->taskButton->Show();
    // The island screen must give the same answer as the button's own area test for the mouse
    // position of the moment. The screen's centre lies outside that area.
    EXPECT_EQ(screen->IsMouseOverTaskButton(), screen->taskButton->IsOverBackground(engine->mouseX, engine->mouseY));
    EXPECT_FALSE(screen->taskButton->IsOverBackground(400, 300));
}

// The application's end deletes every entity in the manager's order: the
// island screen first deletes the task, so no window runs commands after it.
void QuitWith(TaskWindowsTest& t, CTerrainScreen* screen, bool victory) {
    // The window is open with a task loaded when the engine goes down. A start command run during
    // that would allow HUT_1, and a victory carried through would move the player's task on from
    // 0; neither may happen.
    GetTaskManager()->LoadTask(0);
    // Fetched before the engine is destroyed. The profile belongs to the game data, which is still
    // there for the checks after Quit.
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    player->SetBuildPermission(HUT_1, false);
    ASSERT_TRUE(screen->ShowTaskScreen(victory, true));
    t.Step();
    t.Quit();
    EXPECT_EQ(GetTaskManager()->currentTask, nullptr);
    EXPECT_FALSE(player->IsBuildAllowed(HUT_1));
    EXPECT_TRUE(GetGameData()->GetTerrain() == nullptr);
    EXPECT_EQ(player->task, 0);
}

TEST_F(TaskWindowsTest, QuittingWithTheNewTaskWindowOpenEndsCleanly) { QuitWith(*this, screen, false); }

TEST_F(TaskWindowsTest, QuittingWithTheVictoryWindowOpenEndsCleanly) { QuitWith(*this, screen, true); }

}  // namespace
}  // namespace hud_test
