// The game as a player meets it, headless: the application object over the
// build's real data on the null backends, driven only by scripted mouse and
// keys through the engine's own loop. A new player plays, selects a member,
// sends it walking, takes every tool with the debug key, orders a palm
// chopped, leaves through the pause menu (the island is saved) and continues.
#include "app/IslandSessionTest.h"

namespace {

using namespace island_session;

using IslandEndToEndTest = IslandSessionTest;

TEST_F(IslandEndToEndTest, PlaySelectWalkTakeToolsOrderAChopSaveAndContinue) {
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    EXPECT_FALSE(GetGameData()->GetCurrentPlayer()->use_hint);

    CTerrainEntity* world = World();
    CHumanEntity* member = MemberInView();
    ASSERT_NE(member, nullptr) << "the tribe stands in the starting view";
    const int memberId = member->GetId();

    // Select: a click on its body.
    ClickAt(member->GetAbsoluteX(), member->GetAbsoluteY());
    ASSERT_TRUE(member->selected);

    // Walk: open ground a few cells away, in view, clear of every member's body.
    const hgeVector goal = OpenGroundNear(member);
    ASSERT_GE(goal.x, 0) << "open ground near the member";
    ClickAt(ScreenX(world, goal.x), ScreenY(world, goal.y));
    ASSERT_FALSE(member->commands.empty());
    EXPECT_EQ(member->commands.front()->state, WALK_STATE);
    ASSERT_TRUE(RunUntil([&] { return member->GetCell() == goal && member->commands.empty(); }, 15.0f))
        << "the member walks there and stands";

    // Every tool with the debug key while debug info is on.
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    EXPECT_FALSE(player->HasTool(TOOLS_AX));
    app->hge->Ini_SetInt("DEBUG", "DebugInfo", 1);
    Press(HGEK_F11);
    for (int tool = TOOLS_AX; tool <= TOOLS_LASSO; ++tool) EXPECT_TRUE(player->HasTool(tool)) << tool;

    // Chop: the nearest bare palm in view.
    CObject* palm = BarePalmInView(member);
    ASSERT_NE(palm, nullptr) << "a bare palm in view";
    ClickOnTrunk(palm);
    ASSERT_FALSE(member->commands.empty());
    EXPECT_EQ(member->commands.front()->state, CHOP_STATE);

    // On its way to the palm's stand cell the island is saved, through the
    // pause menu's way back to the main menu.
    const hgeVector from = member->GetCell();
    ASSERT_TRUE(RunUntil([&] { return member->GetCell() != from; }, 3.0f));
    ASSERT_FALSE(member->commands.empty());
    const hgeVector standCell = member->commands.front()->cell;
    ASSERT_NE(member->GetCell(), standCell) << "still walking when saved";
    Press(HGEK_ESCAPE);
    ASSERT_TRUE(RunUntil([&] { return Find<CEntity>("MENU") && Find<CEntity>("MENU")->GetAbsoluteAlpha() == 1.0f; },
                         5.0f));
    Click(ButtonOf(Find<CEntity>("MENU"), "4"));
    ASSERT_TRUE(RunUntil([&] { return !World(); }, 5.0f)) << "back at the menu";
    EXPECT_TRUE(GetGameData()->GetCurrentPlayer()->save);

    // Continue: the same member walks on to the same stand cell, tools kept.
    PressPlay();
    ASSERT_TRUE(RunUntil([&] { return Find<CQuestionContScreen>() != nullptr; }, 5.0f));
    Frames(30);
    Click(ButtonOf(Find<CQuestionContScreen>(), "YES"));
    WaitForIsland();
    world = World();
    member = nullptr;
    for (CHumanEntity* h : world->humans)
        if (h->GetId() == memberId) member = h;
    ASSERT_NE(member, nullptr);
    EXPECT_TRUE(GetGameData()->GetCurrentPlayer()->HasTool(TOOLS_AX));
    ASSERT_FALSE(member->commands.empty());
    EXPECT_EQ(member->commands.front()->state, CHOP_STATE);
    EXPECT_TRUE(RunUntil([&] { return member->GetCell() == standCell; }, 15.0f)) << "the saved walk goes on";
}

}  // namespace
