// Pictures of a new game on the island in the real window, for a person to
// look at: <build>/screens/island_<state>.png. The game is played as in the
// end-to-end test, by scripted mouse and keys. Runs only where a display is
// available (the test command provides one with Xvfb).
#include "RealWindowTest.h"

#include "hud/CNewPairHumanScreen.h"
#include "hud/story/CHintGlobalScreen.h"
#include "hud/tasks/CTaskButtonEntity.h"
#include "hud/tasks/CVictoryTaskScreen.h"
#include "tribe/CNoBuildEntity.h"


namespace {

using namespace island_session;
using IslandShotsTest = island_shots::RealWindowTest;

TEST_F(IslandShotsTest, ANewGameInTheRealWindow) {
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    // Palms sway and show their fruit, waves break now and then.
    Frames(200);
    Shoot("start");

    CTerrainEntity* world = World();
    CHumanEntity* member = MemberInView();
    ASSERT_NE(member, nullptr);
    ClickAt(member->GetAbsoluteX(), member->GetAbsoluteY());
    ASSERT_TRUE(member->selected);
    Frames(20);
    Shoot("selected");

    const hgeVector goal = OpenGroundNear(member);
    ASSERT_GE(goal.x, 0);
    ClickAt(ScreenX(world, goal.x), ScreenY(world, goal.y));
    Frames(25);
    Shoot("walk");
    ASSERT_TRUE(RunUntil([&] { return member->GetCell() == goal && member->commands.empty(); }, 15.0f));

    // The hut site in view: under the mouse its progress bar, clicked
    // without the hammer the no-tools idea and the no-build sign. Shot only
    // when the view shows its picture.
    for (CObject* o : world->objects) {
        if (o->GetType() != HUT_SHAMAN_BASIS_2 || !OnScreen(world, o->cell)) continue;
        hge_test::SetMouse(ScreenX(world, o->cell.x), ScreenY(world, o->cell.y));
        Frames(30);
        if (!o->IsMouseOver()) break;
        Shoot("site_progress");
        // The sign shows only while the site may not be built: the first
        // task's start has allowed it, so take the permission back a moment.
        SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
        player->SetBuildPermission(HUT_SHAMAN_BASIS_2, false);
        ClickAt(ScreenX(world, o->cell.x), ScreenY(world, o->cell.y));
        EXPECT_TRUE(RunUntil([&] { return o->noBuildMarker && o->noBuildMarker->GetAbsoluteAlpha() > 0.8f; }, 3.0f))
            << "the no-build sign blinks";
        Shoot("no_build");
        player->SetBuildPermission(HUT_SHAMAN_BASIS_2, true);
        ASSERT_TRUE(RunUntil([&] { return !world->GetScrollEffector(); }, 5.0f));
    }

    app->hge->Ini_SetInt("DEBUG", "DebugInfo", 1);
    Press(HGEK_F11);
    CObject* palm = BarePalmInView(member);
    if (!palm) return;
    ClickOnTrunk(palm);
    // The mouse rests mid-screen, away from the edges that scroll the view.
    hge_test::SetMouse(400, 300);
    Frames(20);
    Shoot("chop_order");
    ASSERT_TRUE(RunUntil([&] { return member->activity == CHOP_STATE; }, 15.0f)) << "the member chops";
    Frames(40);
    Shoot("chopping");
}

// The task window reopened with the task button, over the island.
TEST_F(IslandShotsTest, TheTaskWindowOverTheIsland) {
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    ASSERT_NO_FATAL_FAILURE(Click(Find<CTaskButtonEntity>()));
    ASSERT_TRUE(RunUntil(
        [&] { return Find<CNewTaskScreen>() && Shown(Find<CNewTaskScreen>(), "OK"); }, 5.0f));
    hge_test::SetMouse(400, 300);
    Frames(30);
    Shoot("task_window");
}

// The first task's windows as a player without hints meets them: the hint
// question, the victory window (the debug key wins the task), the two
// depots with a stock in them, and the new-couple message.
TEST_F(IslandShotsTest, TaskWindowsAndDepots) {
    ASSERT_NO_FATAL_FAILURE(StartAsNewPlayer());
    ASSERT_NO_FATAL_FAILURE(PressPlay());
    ASSERT_NO_FATAL_FAILURE(WaitForIsland());
    ASSERT_TRUE(RunUntil(
        [&] { return Find<CQuestionHintScreen>() && Find<CQuestionHintScreen>()->GetAbsoluteAlpha() == 1.0f; }, 5.0f));
    hge_test::SetMouse(400, 300);
    Frames(5);
    Shoot("hint_question");
    Click(ButtonOf(Find<CQuestionHintScreen>(), "NO"));
    ASSERT_TRUE(RunUntil(
        [&] { return Find<CNewTaskScreen>() && Shown(Find<CNewTaskScreen>(), "OK"); }, 10.0f));
    Press(HGEK_ENTER);
    ASSERT_TRUE(RunUntil([&] { return !Find<CNewTaskScreen>(); }, 5.0f));

    app->hge->Ini_SetInt("DEBUG", "DebugInfo", 1);
    Press(HGEK_NUMLOCK);
    ASSERT_TRUE(RunUntil([&] { return Find<CVictoryTaskScreen>() != nullptr; }, 5.0f)) << "NumLock wins the task";
    Frames(90);  // its slide down
    Shoot("victory");
    Press(HGEK_ENTER);
    ASSERT_TRUE(RunUntil([&] { return !Find<CVictoryTaskScreen>(); }, 5.0f));
    app->hge->Ini_SetInt("DEBUG", "DebugInfo", 0);

    // A stock for the depots to show: stacks of wood, stones and skins, a
    // basket of each fruit.
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    player->Cargo.Wood = 90;
    player->Cargo.Stones = 60;
    player->Cargo.Skines = 20;
    player->Cargo.AddBananas(5);
    player->Cargo.AddCoco(5);
    World()->CenterViewOn(hgeVector(72 * 20.0f, 50 * 20.0f));
    Frames(30);
    Shoot("depots");

    Manager()->Add(new CNewPairHumanScreen);
    ASSERT_TRUE(RunUntil(
        [&] { return Find<CNewPairHumanScreen>() && Shown(Find<CNewPairHumanScreen>(), "OK"); },
        5.0f));
    Shoot("new_couple");
}

// With tutorial hints: a bare palm clicked without the axe opens the
// no-tools hint panel with its pointer, and "Skip tutorial" shows.
TEST_F(IslandShotsTest, NoToolsHintWithSkipTutorial) {
    ASSERT_NO_FATAL_FAILURE(StartAsNewPlayer());
    ASSERT_NO_FATAL_FAILURE(PressPlay());
    ASSERT_NO_FATAL_FAILURE(WaitForIsland());
    ASSERT_TRUE(RunUntil(
        [&] { return Find<CQuestionHintScreen>() && Shown(Find<CQuestionHintScreen>(), "YES"); }, 5.0f));
    Click(ButtonOf(Find<CQuestionHintScreen>(), "YES"));
    // The tutorial's own first panels come and are clicked away.
    CTerrainEntity* world = World();
    for (int i = 0; i < 10; ++i) {
        if (!RunUntil([&] { return Find<CHintGlobalScreen>() && Find<CHintGlobalScreen>()->GetAbsoluteAlpha() == 1.0f; },
                      4.0f))
            break;
        ClickAt(400, 300);
        Frames(30);
    }
    CHumanEntity* member = MemberInView();
    ASSERT_NE(member, nullptr);
    ClickAt(member->GetAbsoluteX(), member->GetAbsoluteY());
    // The member window's hint comes with the selection; this picture wants
    // the no-tools hint alone.
    RunUntil([&] { return Find<CHintGlobalScreen>() != nullptr; }, 3.0f);
    world->CloseFastHint(HINT_FAST_HUMAN_PANEL);
    ASSERT_TRUE(RunUntil([&] { return !Find<CHintGlobalScreen>(); }, 3.0f)) << ScreensNow();
    ASSERT_TRUE(member->selected);
    // The hint panels just clicked away scrolled the view to what they
    // spoke of: bring the bare palms back into view.
    for (CObject* o : world->objects)
        if (o->GetType() == PALM_1_EMPTY) {
            world->CenterViewOn(o->cell * 20.0f);
            break;
        }
    Frames(5);
    CObject* palm = BarePalmInView(member);
    ASSERT_NE(palm, nullptr);
    ClickOnTrunk(palm);
    hge_test::SetMouse(400, 300);
    ASSERT_TRUE(RunUntil(
        [&] {
            CHintGlobalScreen* hint = Find<CHintGlobalScreen>();
            return hint && hint->GetHintId() == 46 && hint->GetAbsoluteAlpha() == 1.0f;
        },
        8.0f))
        << "the no-tools hint; " << ScreensNow();
    ASSERT_TRUE(RunUntil([&] { return !world->GetScrollEffector(); }, 5.0f));
    Frames(10);
    Shoot("no_tools_hint");
}

}  // namespace
